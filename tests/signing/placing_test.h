// A frame with two documents and the plug-in's code started, whose signature gallery holds the
// stored signatures.

#pragma once

#include "plugin/entry/exports.h"
#include "tests/support/editor_test.h"
#include "tests/support/placing_driver.h"

class PlacingTest : public test::EditorTest, protected test::PlacingDriver {
protected:
    PlacingTest() : PlacingDriver(Profile(), m_folder.path()) { StartLinkedPlugin(PlugInMain); }
};
