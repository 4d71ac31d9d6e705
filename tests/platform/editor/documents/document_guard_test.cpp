/*
 * Checks that a guard taken on a document handle stays valid while that document is open and turns
 * invalid once it closes, for one document shown in a tab and one opened by path alone.
 */
#include "platform/sdk/document.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

namespace {

using namespace test;

class DocumentGuard : public EditorTest {};

TEST_F(DocumentGuard, TellsWhenItsDocumentHasClosed)
{
    ShownFrame window;
    const Path file = WriteTextPdf(m_folder / L"a.pdf", {"One"});
    const HostDoc shown = window.Open(file);
    const HostDocWatch shownWatch(HostDocGuardNew(shown));
    const HostDoc hidden = HostDocOpen(file.c_str(), "", 0, 0);
    const HostDocWatch hiddenWatch(HostDocGuardNew(hidden));
    EXPECT_TRUE(HostDocGuardIsValid(shownWatch.get()));
    EXPECT_TRUE(HostDocGuardIsValid(hiddenWatch.get()));

    // This window has opened a single file, so tab 0 is the shown document.
    window.CloseTab(0);
    EXPECT_FALSE(HostDocGuardIsValid(shownWatch.get()));
    EXPECT_TRUE(HostDocGuardIsValid(hiddenWatch.get()));
    HostDocClose(hidden, 0, 0, 0);
    EXPECT_FALSE(HostDocGuardIsValid(hiddenWatch.get()));
}

} // namespace
