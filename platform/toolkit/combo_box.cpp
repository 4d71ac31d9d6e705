/*
 * Wraps a native drop-down box whose frame, arrow and rows are painted here, while the edit
 * control inside it shows the text. The selection is held by the native box and also in
 * m_selected, the last row chosen through Select, which is what rejected typing falls back to. A
 * pick from the list arrives in OnCommand; typed text is committed on Enter or when the focus
 * leaves. Both end in Select, which emits the signal.
 */
#include "platform/toolkit/combo_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr int kRowHeight = 28;
constexpr int kVisibleRows = 10;
constexpr int kTextIndent = 6;
constexpr int kArrowRoom = 24;
constexpr int kArrowHeight = 4;
constexpr int kFrameHeight = 6; // what the native box adds to its field, at any DPI
// CB_SETITEMHEIGHT takes this index for the field; 0 sets the height of the list's rows.
constexpr int kFieldItem = -1;

} // namespace

ComboBox::ComboBox(BaseGUIObject& parent)
{
    // CBS_DROPDOWN is needed even when typing is off, because only this style has the edit control
    // that SetEditable and FieldProcedure work on. CBS_HASSTRINGS makes the owner-drawn box keep
    // the texts, which GetItemText and SelectItem read back.
    CreateChildWindow(parent, WC_COMBOBOXW,
                      CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL |
                          WS_VSCROLL);
    const HWND window = GetPlatformWindow();
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(window, &parts);
    // Wine draws a mirrored list without its scroll bar. The rows are mirrored as they are drawn.
    SetWindowLongW(parts.hwndList, GWL_EXSTYLE,
                   GetWindowLongW(parts.hwndList, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL);
    m_field = parts.hwndItem;
    SetWindowSubclass(m_field, FieldProcedure, 0, 0);
    // The native box adds its frame to the field, so the frame is taken off first and the closed
    // box comes out as high as ContentHeight says.
    SendMessageW(window, CB_SETITEMHEIGHT, kFieldItem, Scaled(kControlHeight) - kFrameHeight);
    SendMessageW(window, CB_SETITEMHEIGHT, 0, Scaled(kRowHeight));
    SendMessageW(window, CB_SETMINVISIBLE, kVisibleRows, 0);
    SetEditable(false);
    GetPlacement().maximum.height = Scaled(kControlHeight);
}

void ComboBox::SetEditable(bool editable)
{
    Edit_SetReadOnly(m_field, !editable);
}

void ComboBox::SetEditSelection(int start, int end)
{
    if (HasFocus())
        Edit_SetSel(m_field, start, end);
    else
        Edit_SetSel(m_field, 0, 0);
}

void ComboBox::SetSkinColors(RGBColor field, RGBColor list, RGBColor highlight)
{
    m_fieldColor = field;
    m_listColor = list;
    m_highlightColor = highlight;
    Invalidate();
}

int ComboBox::AddItem(const std::wstring& text)
{
    return ComboBox_AddString(GetPlatformWindow(), text.c_str());
}

void ComboBox::SetItemFont(int index, const FontData& font)
{
    // Keyed by row index. This holds because the box is created without CBS_SORT: a new row goes
    // to the end and earlier ones keep their numbers.
    m_itemFonts[index] = font;
}

int ComboBox::GetItemCount() const
{
    return ComboBox_GetCount(GetPlatformWindow());
}

std::wstring ComboBox::GetItemText(int index) const
{
    // An index without a row yields a negative length, and so an empty text. HasTypedText counts
    // on this when nothing is selected.
    const int length = ComboBox_GetLBTextLen(GetPlatformWindow(), index);
    if (length <= 0)
        return {};
    std::wstring text(length, L'\0');
    ComboBox_GetLBText(GetPlatformWindow(), index, text.data());
    return text;
}

int ComboBox::GetSelectedIndex() const
{
    return m_selected;
}

bool ComboBox::SelectItem(const std::wstring& text)
{
    // Searches from the first row and ignores case, so typing "arial" picks a row "Arial". Of
    // several equal rows the first wins.
    const int index = ComboBox_FindStringExact(GetPlatformWindow(), -1, text.c_str());
    if (index < 0)
        return false;
    Select(index);
    return true;
}

void ComboBox::Select(int index)
{
    // Stored before the signal, so that handlers calling GetSelectedIndex get the new row.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come back through OnCommand. The
    // signal goes out even when the same row is chosen again.
    m_selected = index;
    ComboBox_SetCurSel(GetPlatformWindow(), index);
    SelectionChanged.Emit(index);
}

bool ComboBox::HasTypedText() const
{
    return GetText() != GetItemText(m_selected);
}

void ComboBox::CommitTypedText()
{
    // SelectItem does the work when a row matches. When none does, setting the old selection again
    // puts its text back into the field, or empties it at -1, and no signal is emitted.
    if (HasTypedText() && !SelectItem(GetText()))
        ComboBox_SetCurSel(GetPlatformWindow(), m_selected);
}

int ComboBox::ContentWidth() const
{
    return std::min(Scaled(kFieldWidth), GetPlacement().maximum.width);
}

int ComboBox::ContentHeight(int) const
{
    return Scaled(kControlHeight);
}

// The height given to the native box is that of its open list. Being resized, it also selects
// its text, so it is spared when nothing has changed.
void ComboBox::Place(const Rect& rect)
{
    // Remembers the rectangle as the caller gave it, without the list's height added below;
    // otherwise the comparison would never match.
    if (std::exchange(m_placed, rect) == rect)
        return;
    BaseGUIObject::Place(
        {rect.left, rect.top, rect.right, rect.bottom + Scaled(kRowHeight) * kVisibleRows});
    SetEditSelection(0, 0);
}

RGBColor ComboBox::GetBackgroundColor() const
{
    return IsEnabled() ? m_fieldColor.Or(GetPalette().field) : GetPalette().disabledField;
}

bool ComboBox::WantsKey(Key key) const
{
    // With the list open, both keys belong to it. With the list closed, Enter is still claimed
    // while typed text waits to be committed, and Escape is not.
    if (key == Key::Enter || key == Key::Escape)
        return ComboBox_GetDroppedState(GetPlatformWindow()) ||
               (key == Key::Enter && HasTypedText());
    return false;
}

LRESULT ComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A read-only or disabled edit control asks for its colours with WM_CTLCOLORSTATIC, an
    // editable one with WM_CTLCOLOREDIT.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
        return ColorNativeWindow(reinterpret_cast<HDC>(wParam), GetBackgroundColor());
    if (message != WM_PAINT)
        return BaseGUIObject::HandleMessage(message, wParam, lParam);
    OnPaintMessage();
    InvalidateRect(m_field, nullptr, TRUE); // it has just been painted over
    return 0;
}

// In place of the native frame and button, so as to match the other fields.
void ComboBox::Paint(Canvas& canvas)
{
    PaintFieldFrame(canvas);
    const Rect bounds = canvas.GetBounds();
    const Point tip =
        ClientToPaint({bounds.right - Scaled(kArrowRoom), 0, bounds.right, bounds.bottom}).Center();
    // At 100 % scaling half is 2, so the arrow runs from (-4, -2) through (0, 2) to (4, -2) about
    // the centre, drawn 1.5 wide.
    const int half = Scaled(kArrowHeight) / 2;
    const Point arrow[] = {
        {tip.x - 2 * half, tip.y - half}, {tip.x, tip.y + half}, {tip.x + 2 * half, tip.y - half}};
    canvas.StrokePolyline(arrow, Scaled(3) / 2.0, GetTextColor());
}

void ComboBox::OnCommand(int code)
{
    if (code == CBN_SELCHANGE)
        Select(ComboBox_GetCurSel(GetPlatformWindow()));
    else if (code == CBN_KILLFOCUS)
        CommitTypedText();
}

void ComboBox::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    // An empty box may ask for item -1 as an unsigned number. The cast restores the -1, for which
    // GetItemText gives an empty text.
    const int index = static_cast<int>(item.itemID);
    const bool highlighted = item.itemState & ODS_SELECTED;
    const Palette& palette = GetPalette();
    const auto ownFont = m_itemFonts.find(index);
    const auto font = MakeFont(ownFont == m_itemFonts.end() ? GetFont() : ownFont->second);

    const Rect row = Rect::From(item.rcItem);
    // The row is drawn on a canvas of its own, whose coordinates start at 0, and then copied to
    // its place in the list.
    Canvas canvas(row.GetSize(), highlighted ? m_highlightColor.Or(palette.selection)
                                             : m_listColor.Or(palette.field));
    canvas.WriteText(GetItemText(index), canvas.GetBounds().Deflated(Scaled(kFieldPadding), 0),
                     font.get(), highlighted ? palette.selectionText : palette.text,
                     DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS |
                         LeadingEdgeFormat(IsMirrored()));
    canvas.CopyTo(item.hDC, row.TopLeft());
}

// The field inside the box has the focus, and so gets the keys.
LRESULT ComboBox::FieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR)
{
    auto* box = static_cast<ComboBox*>(FromWindow(::GetParent(field)));
    if (!box)
        return DefSubclassProc(field, message, wParam, lParam);
    if (message == WM_NCCALCSIZE) {
        // With either value of wParam, lParam points to a RECT or to a structure that begins with
        // one. Shrinking it leaves a client area of one centred line of text.
        auto& rect = *reinterpret_cast<RECT*>(lParam);
        rect =
            CenteredTextLine(Rect::From(rect), box->GetFontHandle(), Scaled(kTextIndent)).ToRECT();
        return 0;
    }
    // The strip around the shrunken client area would otherwise count as non-client, and clicks
    // there would not reach the text.
    if (message == WM_NCHITTEST)
        return HTCLIENT;
    if (message != WM_MOUSEWHEEL && box->FilterInput(field, message, wParam, lParam))
        return 0;
    const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
    // The native handling of the key has run by now, so the text is compared as it stands
    // afterwards.
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        box->CommitTypedText();
    if (message == WM_KILLFOCUS)
        Edit_SetSel(field, 0, 0);
    return result;
}

} // namespace TesselLib
