// Child windows that a plug-in fills, shown as tabs of the active frame.

#include "platform/editor/frame/frames.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/strings.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

namespace {

using testing::ElementsAre;
using ChildWindows = test::EditorTest;

// What the release callback saw.
struct Owner {
    // Set once creation has returned, so that Release can ask whether this handle still names a
    // window.
    HWND window = nullptr;
    int releases = 0;
    bool windowGoneFirst = false;
};

// The pointer is the one passed in the descriptor, so the Owner has to outlive its child window.
int Release(void* owner)
{
    auto& seen = *static_cast<Owner*>(owner);
    // A count instead of a flag, so that a second release would show up as 2.
    ++seen.releases;
    seen.windowGoneFirst = !IsWindow(seen.window);
    return 1;
}

HWND CreateChildWindow(const std::wstring& title, Owner& owner)
{
    const HostWideStringGuard text(title);
    const ChildWindowDesc desc{.owner = &owner, .release = Release};
    owner.window = HostAppCreateChildWindow(text.get(), 1, &desc);
    return owner.window;
}

TEST_F(ChildWindows, OpenAsTheFrontTabAndAreReleasedOnceWhenClosed)
{
    // No frame has been opened yet, so there is nothing to hold a tab and creation must give null.
    Owner noFrame;
    EXPECT_EQ(CreateChildWindow(L"Nowhere", noFrame), nullptr);

    const test::ShownFrame window;
    window.Open(test::WriteTextPdf(m_folder / L"letter.pdf", {"Letter"}));
    Owner owner;
    const HWND child = CreateChildWindow(L"Agreement status", owner);
    ASSERT_NE(child, nullptr);
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"letter.pdf", L"Agreement status"));
    EXPECT_EQ(window.Frame().FrontTab()->Content(), child);
    EXPECT_TRUE(IsWindowVisible(child));
    RECT place{};
    GetClientRect(child, &place);
    // Loose lower bounds in pixels: they show that the child was laid out to a usable size without
    // tying the test to one window size.
    EXPECT_GT(place.right, 200);
    EXPECT_GT(place.bottom, 100);

    // Tab 1 is the child window, since the letter was opened first and holds tab 0.
    window.CloseTab(1);
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"letter.pdf"));
    EXPECT_EQ(owner.releases, 1);
    EXPECT_TRUE(owner.windowGoneFirst);
}

TEST_F(ChildWindows, AreReleasedWhenTheEditorCloses)
{
    // Declared outside the block because the callback may still write to it after the frame is
    // gone, up to the end of StopEditor.
    Owner owner;
    {
        const test::ShownFrame window;
        ASSERT_NE(CreateChildWindow(L"Request signatures", owner), nullptr);
    }
    StopEditor();
    EXPECT_EQ(owner.releases, 1);
    EXPECT_TRUE(owner.windowGoneFirst);
}

} // namespace
