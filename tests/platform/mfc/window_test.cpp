/*
 * Checks how window objects and their Win32 windows end, and how handlers are called. Objects
 * create a window or attach to an existing one, and messages are then sent, posted or left to a
 * modal loop. The helper classes throw, delete themselves, or count what reaches them, so the
 * tests can read the outcome from plain members.
 */
#include "platform/mfc/dialog.h"
#include "resources/resource.h"
#include "tests/support/forged_posts.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Deletes itself with its window, and throws on WM_USER.
class SelfOwnedView : public CWnd {
public:
    explicit SelfOwnedView(std::unique_ptr<CWnd>& owner) : m_owner(owner) {}

private:
    // The exception leaves through the framework's window procedure, which has to stop it before
    // it reaches the system code that made the call.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER)
            throw std::runtime_error("a handler failed");
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Resetting the pointer deletes this object while its own handler runs. Nothing after it may
    // touch a member, and that holds for the caller too.
    void OnDestroy() override { m_owner.reset(); }

    std::unique_ptr<CWnd>& m_owner;
};

class ClosingDialog : public CDialogEx {
public:
    ClosingDialog() : CDialogEx(IDD_SIGN_ONLINE) {}

    int m_initialized = 0;
    int m_destroyed = 0;

private:
    BOOL OnInitDialog() override
    {
        ++m_initialized;
        // Posted and not sent, so the close waits in the queue until the dialog has finished its
        // initialization and its modal loop fetches it.
        PostMessageW(GetSafeHwnd(), WM_CLOSE, 0, 0);
        return CDialogEx::OnInitDialog();
    }
    void OnDestroy() override { ++m_destroyed; }
};

TEST(FrameworkWindow, TheObjectOrItsWindowMayGoFirst)
{
    auto owner = std::make_unique<CView>();
    CView owned;
    ASSERT_TRUE(owner->Create(L"owner", WS_THICKFRAME, {}, nullptr));
    ASSERT_TRUE(owned.Create(L"owned", WS_THICKFRAME, {}, owner->GetSafeHwnd()));
    // The handle is copied because the object that knows it is about to go.
    const HWND window = owner->GetSafeHwnd();

    // Here the object goes first and takes its window along. Windows then destroys the owned
    // window as well, whose object lives on and must drop its handle.
    owner.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(owned.GetSafeHwnd(), nullptr);
}

TEST(FrameworkWindow, AHandlerMayThrowOrDeleteItsObject)
{
    const HWND window =
        CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    // Declared before it is filled, since the view keeps a reference to the very pointer that will
    // own it.
    std::unique_ptr<CWnd> view;
    view = std::make_unique<SelfOwnedView>(view);
    ASSERT_TRUE(view->SubclassWindow(window));

    EXPECT_NO_THROW(SendMessageW(window, WM_USER, 0, 0));
    // Destroying the window leads to OnDestroy, which empties the pointer.
    DestroyWindow(window);
    EXPECT_EQ(view, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST(FrameworkWindow, ClosingAModalDialogCancelsIt)
{
    ClosingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_initialized, 1);
    EXPECT_EQ(dialog.m_destroyed, 1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// An owner-drawn control, which notes the identifier of each item that it draws.
class DrawnControl : public CWnd {
public:
    std::vector<UINT> drawn;

private:
    void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.push_back(item.CtlID); }
};

// The parent hands a drawing back to its control in a message of the user range, which any
// program can post too: the address that such a post carries is never read.
TEST(FrameworkWindow, AControlDrawsOnlyWhatItsParentHandsBack)
{
    CView parent;
    ASSERT_TRUE(parent.Create(L"parent", WS_POPUP | WS_VISIBLE, {0, 0, 120, 60}, nullptr));
    const HWND button =
        CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 100, 30,
                      parent.GetSafeHwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
    DrawnControl control;
    ASSERT_TRUE(control.SubclassWindow(button));
    // The immediate update paints before the call returns, so the genuine drawing is already
    // recorded when the next line looks.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(control.drawn, std::vector<UINT>{7});

    // The posts carry the right identifier, 7, so just the address tells them from the parent's
    // message. The loop below empties the queue, and the list must still hold the one genuine
    // entry.
    for (const LPARAM address : test::ForgedPayloads())
        ASSERT_TRUE(PostMessageW(button, CWnd::kReflectedDrawItem, 7, address));
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
    EXPECT_EQ(control.drawn, std::vector<UINT>{7});
}

} // namespace
