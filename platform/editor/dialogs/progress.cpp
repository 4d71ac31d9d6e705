#include "platform/sdk/progress.h"
#include "platform/editor/core/identity.h"
#include "platform/editor/frame/app_window.h"
#include "platform/editor/frame/canvas.h"

#include <commctrl.h>

#include <algorithm>

namespace editor {

class ProgressDialog : public Window {
public:
    explicit ProgressDialog(HWND parent) : m_owner(parent ? parent : MainWindow())
    {
        Create({L"VelmorEditorProgress", kStyle, WS_EX_DLGMODALFRAME | LayoutStyle(), m_owner});
        SetWindowTextW(Hwnd(), kEditorName);
        CentreOnOwner();
        m_disabledOwner = m_owner && !EnableWindow(m_owner, FALSE);
        ShowWindow(Hwnd(), SW_SHOW);
        UpdateWindow(Hwnd());
    }

    // The owner is enabled first, or another program's window would come to the front.
    ~ProgressDialog() override
    {
        if (m_disabledOwner)
            EnableWindow(m_owner, TRUE);
    }

    // The text and the range are painted with the next position, which callers set after them, or
    // at the next message, so that a step is painted once.
    void SetText(const wchar_t* text)
    {
        m_text = text ? text : L"";
        Repaint();
    }

    void SetRange(int low, int high)
    {
        m_low = low;
        m_high = high;
        Repaint();
    }

    void SetPosition(int position)
    {
        m_position = position;
        RepaintNow();
    }

private:
    static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;

    void CentreOnOwner() const
    {
        RECT size{0, 0, Scaled(420), Scaled(104)};
        AdjustWindowRectEx(&size, kStyle, FALSE, WS_EX_DLGMODALFRAME);
        RECT owner{};
        GetWindowRect(m_owner ? m_owner : GetDesktopWindow(), &owner);
        Place(Centred(owner, Width(size), Height(size)));
    }

    // The caller may be busy for a while before it dispatches messages again.
    void RepaintNow() const
    {
        Repaint();
        UpdateWindow(Hwnd());
    }

    void Paint() const
    {
        Canvas canvas(Hwnd());
        const RECT client = ClientRect();
        const int left = Scaled(24);
        const int right = client.right - left;
        canvas.Fill(client, colors::kSurface);
        canvas.Text(m_text, {left, Scaled(24), right, Scaled(62)}, colors::kText, DT_WORDBREAK);

        RECT bar{left, Scaled(66), right, Scaled(74)};
        canvas.FillRounded(bar, colors::kLine);
        if (m_high > m_low) {
            const int done = std::clamp(m_position, m_low, m_high) - m_low;
            bar.right = bar.left + MulDiv(Width(bar), done, m_high - m_low);
            canvas.FillRounded(bar, colors::Accent());
        }
    }

    // Its position can be asked for as a progress bar's is, by whatever watches the screen.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PBM_GETPOS)
            return m_position;
        if (message == WM_PAINT)
            Paint();
        else if (message != WM_CLOSE)
            return Window::OnMessage(message, wParam, lParam);
        return 0;
    }

    const HWND m_owner;
    bool m_disabledOwner = false;
    std::wstring m_text;
    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostProgress, editor::ProgressDialog);

namespace editor {

HOST_IMPLEMENTATION(HostProgress, HostProgressCreate, (HWND parent, int))
{
    return GiveNew<HostProgress>(parent);
}

HOST_IMPLEMENTATION(HostProgress, HostProgressCreateEx, (HWND parent, int, int))
{
    return GiveNew<HostProgress>(parent);
}

HOST_IMPLEMENTATION(void, HostProgressSetText, (HostProgress dialog, const wchar_t* text))
{
    Use(dialog).SetText(text);
}

HOST_IMPLEMENTATION(void, HostProgressSetRange, (HostProgress dialog, int low, int high))
{
    Use(dialog).SetRange(low, high);
}

HOST_IMPLEMENTATION(void, HostProgressSetPos, (HostProgress dialog, int position))
{
    Use(dialog).SetPosition(position);
}

HOST_IMPLEMENTATION(void, HostProgressDestroy, (HostProgress dialog))
{
    Release(dialog);
}

} // namespace editor
