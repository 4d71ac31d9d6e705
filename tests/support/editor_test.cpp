/*
 * Runs a real editor for the length of a test and checks its ledger when it stops. Both ways of
 * starting a plug-in meet in Start, and the pumping functions keep the thread's messages moving
 * while a test waits.
 */
#include "tests/support/editor_test.h"

namespace test {

EditorTest::EditorTest()
{
    m_options.profileFolder = m_folder / L"profile";
    m_editor.emplace(m_options);
}

EditorTest::~EditorTest()
{
    StopEditor();
}

void EditorTest::StopEditor()
{
    EXPECT_THAT(StopEditorForAudit(), testing::IsEmpty()) << "in the ledger of host handles";
}

std::vector<std::string> EditorTest::StopEditorForAudit()
{
    // The editor goes first, so that handles released during its shutdown do not count as leaks.
    m_editor.reset();
    return editor::ledger::Audit();
}

void EditorTest::RestartEditor()
{
    StopEditor();
    m_editor.emplace(m_options);
}

editor::Plugin& EditorTest::StartBuiltPlugin()
{
    return Start(Editor().plugins.Load(BuiltPluginFile()));
}

editor::Plugin& EditorTest::StartLinkedPlugin(HostPluginMain main)
{
    return Start(Editor().plugins.Introduce(main));
}

editor::Plugin& EditorTest::Start(editor::Plugin* plugin)
{
    // Checked before the start, so a failed load ends the test with an exception instead of a null
    // reference.
    if (!plugin)
        throw std::runtime_error("the plug-in did not load");
    Editor().plugins.Start();
    return *plugin;
}

void PumpMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 30'000;
    for (PumpMessages(); !condition(); PumpMessages()) {
        if (GetTickCount64() > deadline)
            return false;
        // Sleeps until input arrives, but for 5 ms at most, so a condition that changes without a
        // message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

} // namespace test
