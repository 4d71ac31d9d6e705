/*
 * Ties window handles to C++ objects and carries messages from one to the other. Create stores the
 * object's address with the window; Dispatch reads it back and calls OnMessage, or the default
 * handling where there is no object. It also counts how deeply handlers are nested, and objects
 * given to KeepWhileDispatching are let go when that count is back at zero.
 */
#include "platform/editor/frame/window.h"
#include "platform/editor/core/editor.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {
namespace {

int g_dispatchDepth = 0;
std::vector<std::shared_ptr<void>> g_kept;

struct DispatchScope {
    DispatchScope() { ++g_dispatchDepth; }
    // A click handler at depth 1 may cause a message handled at depth 2; leaving that one frees
    // nothing, and only the return to 0 does.
    ~DispatchScope()
    {
        // Destroying a window sends messages, so the list is emptied first.
        if (--g_dispatchDepth == 0)
            std::exchange(g_kept, {});
    }
};

} // namespace

// Outside any handler the pointer is just dropped, and the object goes with its other owners.
void KeepWhileDispatching(std::shared_ptr<void> object)
{
    if (g_dispatchDepth > 0)
        g_kept.push_back(std::move(object));
}

int ScreenDpi()
{
    // Read once, so all lengths keep to one scale for as long as the program runs.
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int pixels = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return pixels;
    }();
    return dpi;
}

int Scaled(int length)
{
    // MulDiv rounds to the nearest: at 144 DPI, 32 becomes 48 and 1 becomes 2.
    return MulDiv(length, ScreenDpi(), USER_DEFAULT_SCREEN_DPI);
}

DWORD LayoutStyle()
{
    return Editor::Current().options.rightToLeft ? WS_EX_LAYOUTRTL : 0;
}

Window::~Window()
{
    if (m_window) {
        // The derived part is already gone here, so the messages that DestroyWindow sends must no
        // longer reach OnMessage.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

RECT Window::ClientRect() const
{
    RECT rect{};
    GetClientRect(m_window, &rect);
    return rect;
}

void Window::Place(const RECT& rect) const
{
    MoveWindow(m_window, rect.left, rect.top, Width(rect), Height(rect), TRUE);
}

void Window::Create(const Creation& creation)
{
    WNDCLASSW windowClass{};
    windowClass.style = creation.classStyle;
    windowClass.lpfnWndProc = Dispatch;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = creation.className;
    // Fails, harmlessly, from the second window of a class on.
    RegisterClassW(&windowClass);

    // The failed registration may have left an error code behind; from 0, the code read below can
    // only come from the creation.
    SetLastError(0);
    m_window = CreateWindowExW(creation.extendedStyle, creation.className, L"", creation.style, 0,
                               0, 0, 0, creation.parent, nullptr, windowClass.hInstance, nullptr);
    if (!m_window) {
        const DWORD error = GetLastError();
        // On a busy machine Wine now and then refuses every window of a process, without a reason;
        // scripts/in-wine and ./run know this line and run such a program once more.
        if (error == 0)
            std::fprintf(stderr, "editor: Wine refused a window without a reason\n");
        throw std::runtime_error("a window could not be made (error " + std::to_string(error) +
                                 ")");
    }
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::TrackMouseLeave() const
{
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, m_window, 0};
    TrackMouseEvent(&request);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK Window::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The last message of a window that is destroyed from outside, for instance with its parent.
    // Clearing m_window keeps the destructor from destroying it again.
    if (self && message == WM_NCDESTROY)
        std::exchange(self, nullptr)->m_window = nullptr;
    if (self) {
        const DispatchScope scope;
        // An exception must not pass through the system code that called this. After one, the
        // message still gets its default handling.
        try {
            return self->OnMessage(message, wParam, lParam);
        } catch (const std::exception& error) {
            TraceFailure(error);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace editor
