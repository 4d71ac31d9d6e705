#include "platform/editor/ribbon/ribbon_window.h"

#include <cwctype>

namespace editor {

using Kind = RibbonPart::Kind;

RibbonWindow::RibbonWindow(HWND frame, std::function<void()> onCategoryChanged)
    : PartsWindow({L"VelmorEditorRibbon", WS_CHILD | WS_VISIBLE, LayoutStyle(), frame, CS_HREDRAW}),
      m_onCategoryChanged(std::move(onCategoryChanged))
{
}

RibbonLayout RibbonWindow::Layout() const
{
    return LayOutRibbon(ribbon, ClientRect().right, m_scroll);
}

DropDown* RibbonWindow::OpenDropDown() const
{
    return m_dropDown && IsWindowVisible(m_dropDown->Hwnd()) ? m_dropDown.get() : nullptr;
}

void RibbonWindow::OnRibbonChanged()
{
    Repaint();
    if (m_dropDown)
        m_dropDown->Repaint();
}

void RibbonWindow::OnCategoryChanged()
{
    m_scroll = 0;
    Repaint();
    m_onCategoryChanged();
}

RECT RibbonWindow::PlaceInFrame(const RibbonElement& element) const
{
    const auto part = Layout().Find(element.gallery ? Kind::GalleryBox : Kind::Button, &element);
    if (!part)
        return {};
    RECT frame{};
    RECT own{};
    GetWindowRect(GetParent(Hwnd()), &frame);
    GetWindowRect(Hwnd(), &own);
    RECT rect = part->rect;
    OffsetRect(&rect, LayoutStyle() ? frame.right - own.right : own.left - frame.left,
               own.top - frame.top);
    return rect;
}

void RibbonWindow::Paint(const Canvas& canvas) const
{
    const RECT client = ClientRect();
    canvas.Fill(client, colors::kSurface);
    canvas.Fill({0, 0, client.right, CategoryRowHeight()}, colors::kChrome);
    canvas.Fill({0, client.bottom - Scaled(1), client.right, client.bottom}, colors::kLine);
    const RibbonLayout layout = Layout();
    PaintParts(canvas, ribbon, layout, Hovered());

    for (const RibbonPart& part : layout.parts) {
        const std::wstring keys = KeyTipOf(part);
        if (keys.empty())
            continue;
        const RECT edge{part.rect.left, part.rect.bottom, part.rect.right, part.rect.bottom};
        const RECT label = Centred(edge, TextWidth(keys) + Scaled(10), Scaled(16));
        canvas.FillRounded(label, colors::kText);
        canvas.Text(keys, label, colors::kSurface, Canvas::kLineOfText | DT_CENTER);
    }
}

void RibbonWindow::OnClick(const RibbonPart& part)
{
    GiveFocusBack();
    switch (part.kind) {
    case Kind::Category:
        ribbon.Activate(ribbon.Categories()[part.position]->number);
        break;
    case Kind::GalleryItem:
        part.element->Execute(part.position);
        break;
    case Kind::RowUp:
    case Kind::RowDown: {
        Gallery& gallery = *part.element->gallery;
        gallery.ShowRow(gallery.ShownRow() + (part.kind == Kind::RowUp ? -1 : 1));
        break;
    }
    case Kind::DropDown:
        ShowDropDown(*part.element);
        break;
    case Kind::ScrollBack:
    case Kind::ScrollForward:
        Scroll(part.kind == Kind::ScrollBack ? -1 : 1);
        break;
    default:
        part.element->Execute();
    }
    ribbon.Poll();
}

void RibbonWindow::ShowDropDown(RibbonElement& element)
{
    const RECT box = Layout().Find(Kind::GalleryBox, &element).value().rect;
    SetFocus(Hwnd());
    KeepWhileDispatching(
        std::exchange(m_dropDown, std::make_shared<DropDown>(element, Hwnd(), box)));
}

void RibbonWindow::Scroll(int direction)
{
    const int width = ClientRect().right;
    const int excess = std::max(0, static_cast<int>(Layout().size.cx) - width);
    m_scroll = std::clamp(std::min(m_scroll, excess) + direction * width / 2, 0, excess);
    Repaint();
}

void RibbonWindow::ToggleKeyTips()
{
    if (m_keyTips != KeyTips::None)
        return GiveFocusBack();
    SetFocus(Hwnd());
    m_keyTips = KeyTips::Categories;
    Repaint();
}

std::wstring RibbonWindow::KeyTipOf(const RibbonPart& part) const
{
    std::wstring keys;
    if (m_keyTips == KeyTips::Categories && part.kind == Kind::Category)
        keys = ribbon.Categories()[part.position]->keyTip;
    else if (m_keyTips == KeyTips::Elements &&
             (part.kind == Kind::Button || part.kind == Kind::DropDown))
        keys = part.element->keyTip;
    return keys.starts_with(m_typed) ? keys : L"";
}

void RibbonWindow::OnKey(wchar_t key)
{
    m_typed += static_cast<wchar_t>(std::towupper(key));
    bool mayGoOn = false;
    for (const RibbonPart& part : Layout().parts) {
        const std::wstring keys = KeyTipOf(part);
        mayGoOn |= !keys.empty();
        if (keys != m_typed)
            continue;
        if (part.kind != Kind::Category)
            return OnClick(part);
        ribbon.Activate(ribbon.Categories()[part.position]->number);
        m_keyTips = KeyTips::Elements;
        m_typed.clear();
        break;
    }
    if (!mayGoOn)
        GiveFocusBack();
    Repaint();
}

// The frame passes the focus on to its front tab.
void RibbonWindow::GiveFocusBack()
{
    if (GetFocus() == Hwnd())
        SetFocus(GetParent(Hwnd()));
}

LRESULT RibbonWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        OnKey(static_cast<wchar_t>(wParam));
        return 0;
    case WM_KILLFOCUS:
        m_keyTips = KeyTips::None;
        m_typed.clear();
        if (DropDown* dropDown = OpenDropDown())
            dropDown->Hide();
        Repaint();
        return 0;
    case WM_MOUSEWHEEL:
        if (const DropDown* dropDown = OpenDropDown())
            return SendMessageW(dropDown->Hwnd(), message, wParam, lParam);
        Scroll(GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1);
        return 0;
    default:
        return PartsWindow::OnMessage(message, wParam, lParam);
    }
}

} // namespace editor
