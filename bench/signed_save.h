// A frame with the plug-in started and signed in to a sandbox, and the plug-in's own signed save:
// what the editor's Save does with a document that holds placements. The time that the save spends
// waiting for the sandbox is left out of every stopwatch.

#pragma once

#include "bench/measure.h"
#include "tests/support/account_test.h"
#include "tests/support/placing_driver.h"

namespace bench {

class SignedSaveBench : public test::SignedInTest, protected test::PlacingDriver {
protected:
    SignedSaveBench();

    // Shown in the frame, with one signature placed by a click on each of the first `count`
    // pages, as a person places them, and then under the Hand tool.
    HostDoc OpenAndPlace(const test::Path& file, int count);

    // Signs the shown document into `target`, and returns once the save has also uploaded it.
    // `watch` runs from the call until the signed file is in place, which is when the save moves
    // on to the upload, less what the sandbox took to answer until then.
    bool SaveSigned(HostDoc doc, const test::Path& target, Stopwatch& watch);

private:
    size_t m_requestsBefore = 0;
};

} // namespace bench
