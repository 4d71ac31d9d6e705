/*
 * Keeps the main window's handle in one atomic, which dialogs, the host's window call and the
 * placing of the hidden window read. The hidden window is moved over the main one whenever a
 * caller asks for it. The cursor calls hold no state and go to Windows.
 */
#include "platform/editor/frame/app_window.h"
#include "platform/sdk/cursor.h"
#include "platform/sdk/frame.h"

#include <atomic>

namespace editor {
namespace {

std::atomic<HWND> g_mainWindow;

} // namespace

HWND MainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(HWND window)
{
    g_mainWindow = window;
}

HWND OwnerForDialog(HWND parent)
{
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : MainWindow();
    if (!owner || IsWindowEnabled(owner))
        return owner;
    // A disabled owner is already blocked by a dialog. If that dialog is active and owned by it,
    // the new one stacks on top; otherwise the disabled owner itself is the answer.
    const HWND active = GetActiveWindow();
    return active && GetWindow(active, GW_OWNER) == owner ? active : owner;
}

AppWindow::AppWindow()
{
    Create({L"VelmorEditorApp", WS_POPUP, WS_EX_TOOLWINDOW});
}

HOST_IMPLEMENTATION(HWND, HostAppGetMainWindow, ())
{
    return MainWindow();
}

HOST_IMPLEMENTATION(HWND, HostAppGetAppWindow, ())
{
    // Dialogs centre themselves on their parent.
    RECT place{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (const HWND main = MainWindow())
        GetWindowRect(main, &place);
    The<AppWindow>().Place(place);
    return The<AppWindow>().Hwnd();
}

HOST_IMPLEMENTATION(HCURSOR, HostAppGetCursor, (int kind))
{
    if (kind == kCursorNormal)
        return LoadCursorW(nullptr, IDC_ARROW);
    return kind == kCursorResizeDiagonal ? LoadCursorW(nullptr, IDC_SIZENWSE) : nullptr;
}

HOST_IMPLEMENTATION(HCURSOR, HostSysGetCursor, ())
{
    return GetCursor();
}

HOST_IMPLEMENTATION(void, HostSysSetCursor, (HCURSOR cursor))
{
    SetCursor(cursor);
}

} // namespace editor
