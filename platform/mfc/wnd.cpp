#include "platform/mfc/wnd.h"

#include "platform/mfc/win_app.h"

#include <commctrl.h>

#include <exception>
#include <utility>

namespace {

constexpr UINT_PTR kSubclassId = 1;
// WM_DRAWITEM as the parent hands it back to the control.
constexpr wchar_t kViewClass[] = L"VelmorView";

// The item that a parent hands back to its control at this moment. Anyone may post the reflected
// message, so a control draws only the item that its parent is handing it. The plug-in's windows
// all live on the UI thread.
const DRAWITEMSTRUCT* g_reflectedItem = nullptr;

POINT PointOf(LPARAM position)
{
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

} // namespace

CWnd::~CWnd()
{
    if (m_hWnd)
        ::DestroyWindow(Detach());
}

bool CWnd::SubclassWindow(HWND window)
{
    if (m_hWnd || !SetWindowSubclass(window, Dispatch, kSubclassId, DWORD_PTR(this)))
        return false;
    m_hWnd = window;
    return true;
}

HWND CWnd::Detach()
{
    RemoveWindowSubclass(m_hWnd, Dispatch, kSubclassId);
    return std::exchange(m_hWnd, nullptr);
}

void CWnd::DestroyWindow()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

std::wstring CWnd::GetText() const
{
    std::wstring text(GetWindowTextLengthW(m_hWnd), L'\0');
    text.resize(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

RECT CWnd::GetClientRect() const
{
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

void CWnd::MoveWindow(const RECT& rect)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CWnd::Invalidate()
{
    // A null window would stand for every window on the screen.
    if (m_hWnd)
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CWnd::AddStyle(DWORD style, DWORD extendedStyle)
{
    SetWindowLongW(m_hWnd, GWL_STYLE, GetWindowLongW(m_hWnd, GWL_STYLE) | style);
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, GetWindowLongW(m_hWnd, GWL_EXSTYLE) | extendedStyle);
}

LRESULT CWnd::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                       DWORD_PTR self)
{
    CWnd& object = *reinterpret_cast<CWnd*>(self);
    if (message == WM_NCDESTROY) {
        object.Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    try {
        return object.WindowProc(message, wParam, lParam);
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
        return 0;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may delete this object.
    const HWND window = m_hWnd;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        if (const HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_DRAWITEM:
        if (item->CtlType != ODT_MENU && Reflect(*item, wParam))
            return TRUE;
        break;
    case kReflectedDrawItem:
        if (!item || item != g_reflectedItem)
            break;
        DrawItem(*item);
        return TRUE;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool CWnd::Reflect(const DRAWITEMSTRUCT& item, WPARAM wParam)
{
    const DRAWITEMSTRUCT* const outer = std::exchange(g_reflectedItem, &item);
    const LRESULT drawn =
        SendMessageW(item.hwndItem, kReflectedDrawItem, wParam, reinterpret_cast<LPARAM>(&item));
    g_reflectedItem = outer;
    return drawn != 0;
}

void CWnd::OnPaint()
{
    DefSubclassProc(m_hWnd, WM_PAINT, 0, 0);
}

bool CView::Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent)
{
    // The class points to no code of this module, so it does no harm when the module is freed, and
    // serves again when it is loaded anew.
    const WNDCLASSW windowClass{.lpfnWndProc = DefWindowProcW,
                                .hInstance = AfxGetResourceHandle(),
                                .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                .lpszClassName = kViewClass};
    RegisterClassW(&windowClass);

    const HWND window =
        CreateWindowExW(0, kViewClass, name, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, nullptr, windowClass.hInstance, nullptr);
    if (SubclassWindow(window))
        return true;
    ::DestroyWindow(window);
    return false;
}
