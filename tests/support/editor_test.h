// The fixture of every test that needs a host: the real editor, in a new profile. The test fails
// if the editor's ledger shows a leaked or misused handle once the editor has stopped.

#pragma once

#include "platform/editor/core/editor.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace test {

class EditorTest : public testing::Test {
protected:
    // The editor runs from here on, with no plug-in and no window.
    EditorTest();
    ~EditorTest() override;

    editor::Editor& Editor() { return m_editor.value(); }
    editor::Profile& Profile() { return Editor().profile; }

    // Unloads the plug-ins, ends the editor and audits the ledger.
    void StopEditor();
    // The same for a test that expects handles to remain: gives what the ledger reports.
    [[nodiscard]] std::vector<std::string> StopEditorForAudit();
    // Stops the editor and starts a new one on the same profile, with `m_options`.
    void RestartEditor();

    // Takes the built .vpi through init. Its statics start afresh after every restart.
    editor::Plugin& StartBuiltPlugin();
    // The same for a plug-in in this program: pass PlugInMain to reach `theApp` from the test.
    editor::Plugin& StartLinkedPlugin(HostPluginMain main);

    // For the test's own files; the profile is a folder in it.
    ScratchFolder m_folder;
    editor::EditorOptions m_options;

private:
    editor::Plugin& Start(editor::Plugin* plugin);

    std::optional<editor::Editor> m_editor;
};

// Dispatches this thread's waiting messages.
void PumpMessages();

// Dispatches messages until the condition holds; false when it has not within half a minute.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);

} // namespace test
