/*
 * Operates open dialogs as a user would, by posting mouse and keyboard messages to their windows,
 * and inspects their layout. An element is looked up by its layout name on each call, starting
 * from the dialog's window, so no pointer to it is kept between steps. FindUsable stands in front
 * of input and refuses what a user could not reach; PointAt then finds the window that would get
 * the mouse. Actions settle after posting, so the next step meets the dialog's reaction. A step
 * that cannot be done goes to FailScript, which must not return, as the code after it relies on
 * the check.
 */
#include "tests/support/dialog_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/toolkit/button.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/list_box.h"

namespace test {
namespace {

using TesselLib::BaseGUIObject;
using TesselLib::Point;
using TesselLib::Rect;

constexpr BYTE kKeyDown = 0x80;
constexpr LPARAM kPressData = 1;
// A repeat count of 1, with the two top bits that mark a key as previously down and now released.
constexpr LPARAM kReleaseData = 0xC0000001;

std::string Narrow(const std::wstring& text)
{
    return std::filesystem::path(text).string();
}

HWND FindDialogWindow(const std::wstring& layoutName)
{
    for (const HWND window : GetVisibleWindows()) {
        const BaseGUIObject* dialog = BaseGUIObject::FromWindow(window);
        if (dialog && dialog->GetName() == layoutName)
            return window;
    }
    return nullptr;
}

// The search does not go into an element that matches, so one nested in it under the same name is
// not found. Matches in other branches are collected, which lets Find notice an ambiguous name.
void CollectNamed(const BaseGUIObject& parent, const std::wstring& name,
                  std::vector<BaseGUIObject*>& found)
{
    for (BaseGUIObject* child : parent.GetChildren()) {
        if (child->GetName() == name)
            found.push_back(child);
        else
            CollectNamed(*child, name, found);
    }
}

struct MouseTarget {
    HWND window;
    POINT point;

    void Post(UINT message, WPARAM buttons) const
    {
        PostMessageW(window, message, buttons, MAKELPARAM(point.x, point.y));
    }

    void Click() const
    {
        // Press and release are both queued before anything is handled. A control that runs its
        // own loop on the press then finds the release waiting.
        Post(WM_LBUTTONDOWN, MK_LBUTTON);
        Post(WM_LBUTTONUP, 0);
        Settle();
    }
};

// Moves the real pointer there too, for code that asks where it is.
MouseTarget PointAt(HWND window, Point point)
{
    MouseTarget target{window, {point.x, point.y}};
    POINT screen = target.point;
    MapWindowPoints(window, nullptr, &screen, 1);
    SetCursorPos(screen.x, screen.y);
    Settle();
    // Goes down to the innermost visible, enabled child under the point, since a posted message is
    // not routed there by the system. The point is converted at each level to stay in the client
    // coordinates of the target window.
    for (;;) {
        const HWND child = ChildWindowFromPointEx(target.window, target.point,
                                                  CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!child || child == target.window)
            break;
        MapWindowPoints(std::exchange(target.window, child), child, &target.point, 1);
    }
    target.Post(WM_MOUSEMOVE, 0);
    return target;
}

void ChooseInComboBox(const TesselLib::ComboBox& box, const std::wstring& rowText)
{
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(box.GetPlatformWindow(), &parts);
    int index = 0;
    while (index < box.GetItemCount() && box.GetItemText(index) != rowText)
        ++index;
    if (index == box.GetItemCount())
        FailScript("no row " + Narrow(rowText));

    SetFocus(box.GetPlatformWindow());
    // The list is a window of its own and has to be open before it can take a click. The row is
    // then scrolled to the top, so that its rectangle lies in the visible part.
    SendMessageW(box.GetPlatformWindow(), CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(parts.hwndList, LB_SETTOPINDEX, index, 0);
    RECT row{};
    SendMessageW(parts.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
    const Point center = Rect::From(row).Center();
    MouseTarget{parts.hwndList, {center.x, center.y}}.Click();
}

void ChooseInList(const TesselLib::ListBox& list, const std::wstring& rowText)
{
    int index = 0;
    while (index < list.GetRowCount() && list.GetCellText(index, 0) != rowText)
        ++index;
    if (index == list.GetRowCount())
        FailScript("no row " + Narrow(rowText));

    // The row must be in view before its rectangle is read, or the click would land outside the
    // list.
    ListView_EnsureVisible(list.GetPlatformWindow(), index, FALSE);
    RECT row{};
    ListView_GetItemRect(list.GetPlatformWindow(), index, &row, LVIR_LABEL);
    PointAt(list.GetPlatformWindow(), Rect::From(row).Center()).Click();
}

Rect Intersection(const Rect& first, const Rect& second)
{
    const RECT a = first.ToRECT();
    const RECT b = second.ToRECT();
    RECT common{};
    // Without a common area the result is all zero, which is what the overlap check compares with.
    // Rectangles that merely share an edge count as separate.
    IntersectRect(&common, &a, &b);
    return Rect::From(common);
}

void CollectLayoutFaults(const BaseGUIObject& parent, std::vector<std::wstring>& faults)
{
    std::vector<const BaseGUIObject*> earlier;
    for (const BaseGUIObject* child : parent.GetChildren()) {
        // A hidden element is skipped with everything inside it.
        if (!child->IsVisible())
            continue;
        const Rect rect = parent.ScreenToClient(child->GetWindowRect());
        // An element without area cannot stick out. With a parent 100 wide, a child from 90 to 110
        // is cut to 90 to 100, differs from its own rectangle and is reported.
        if (rect.Width() > 0 && rect.Height() > 0 &&
            Intersection(rect, parent.GetClientRect()) != rect)
            faults.push_back(child->GetName() + L" sticks out of " + parent.GetName());
        if (child->ContentWidth() > rect.Width() ||
            child->ContentHeight(rect.Width()) > rect.Height())
            faults.push_back(child->GetName() + L" is too small for its content");
        // Comparing only with the siblings already seen reports each pair once.
        for (const BaseGUIObject* other : earlier) {
            if (Intersection(child->GetWindowRect(), other->GetWindowRect()) != Rect{})
                faults.push_back(child->GetName() + L" overlaps " + other->GetName());
        }
        earlier.push_back(child);
        CollectLayoutFaults(*child, faults);
    }
}

} // namespace

void PressKeyAtFocus(UINT virtualKey, UINT modifier)
{
    std::array<BYTE, 256> keys{};
    if (modifier)
        keys[modifier] = kKeyDown;
    // The state is set for the calling thread, so the dialog has to run on it too. It must last
    // until the key press has been handled, which is why it is cleared only after Settle.
    SetKeyboardState(keys.data());
    PostMessageW(GetFocus(), WM_KEYDOWN, virtualKey, kPressData);
    Settle();
    keys.fill(0);
    SetKeyboardState(keys.data());
    // As on a keyboard, the release goes to whatever has the focus by now.
    PostMessageW(GetFocus(), WM_KEYUP, virtualKey, kReleaseData);
    Settle();
}

BaseGUIObject& ShownDialog::Find(const std::wstring& name) const
{
    BaseGUIObject* element = BaseGUIObject::FromWindow(m_window);
    if (!element)
        FailScript("the dialog is gone; wanted " + Narrow(name));
    // The name may be a path: each step is searched below the element found by the one before. An
    // empty name has no steps and yields the dialog itself, which PressKey, Close and
    // SaveScreenshot rely on.
    for (const std::filesystem::path& step : std::filesystem::path(name)) {
        std::vector<BaseGUIObject*> found;
        CollectNamed(*element, step.wstring(), found);
        // Exactly one match is required, so a script cannot act on the wrong one of two elements
        // with the same name.
        if (found.size() != 1)
            FailScript(std::to_string(found.size()) + " elements are named " + Narrow(name));
        element = found[0];
    }
    return *element;
}

HWND ShownDialog::FindUsable(const std::wstring& name) const
{
    const BaseGUIObject& element = Find(name);
    if (!IsWindowVisible(element.GetPlatformWindow()))
        FailScript(Narrow(name) + " is hidden");
    // The walk starts at the element and goes up, because a disabled parent blocks its children as
    // well.
    for (const BaseGUIObject* link = &element; link; link = link->GetParent()) {
        if (!link->IsEnabled())
            FailScript(Narrow(name) + " cannot be used: " + Narrow(link->GetName()) +
                       " is disabled");
    }
    return element.GetPlatformWindow();
}

void ShownDialog::Click(const std::wstring& name) const
{
    ClickAt(name, Find(name).GetClientRect().Center());
}

void ShownDialog::ClickAt(const std::wstring& name, Point point) const
{
    PointAt(FindUsable(name), point).Click();
}

void ShownDialog::MoveMouse(const std::wstring& name, Point point) const
{
    PointAt(FindUsable(name), point);
    Settle();
}

void ShownDialog::Draw(const std::wstring& name, const std::vector<Point>& points) const
{
    const HWND window = FindUsable(name);
    // The first point decides the target, and at(0) throws if there is none. The whole stroke goes
    // to this one window, as it would while the mouse is held.
    MouseTarget target = PointAt(window, points.at(0));
    target.Post(WM_LBUTTONDOWN, MK_LBUTTON);
    for (size_t i = 1; i < points.size(); ++i) {
        target.point = {points[i].x, points[i].y};
        // The points are relative to the named element, so they are converted when one of its
        // children takes the input.
        if (target.window != window)
            MapWindowPoints(window, target.window, &target.point, 1);
        target.Post(WM_MOUSEMOVE, MK_LBUTTON);
    }
    target.Post(WM_LBUTTONUP, 0);
    Settle();
}

void ShownDialog::TurnWheel(const std::wstring& name, Point point, int notches) const
{
    const HWND window = PointAt(FindUsable(name), point).window;
    const Point screen = Find(name).ClientToScreen(point);
    // The distance goes in the high word: -3 notches become three messages with one negative step
    // each. Unlike the other mouse messages, this one carries screen coordinates.
    const WPARAM notch = MAKEWPARAM(0, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
    for (int i = 0; i < std::abs(notches); ++i)
        PostMessageW(window, WM_MOUSEWHEEL, notch, MAKELPARAM(screen.x, screen.y));
    Settle();
}

void ShownDialog::Type(const std::wstring& name, const std::wstring& text) const
{
    SetFocus(FindUsable(name));
    const HWND field = GetFocus(); // a combo box passes the focus on
    // Selecting the old text makes the first character replace it. For an empty text a backspace
    // deletes the selection instead.
    PostMessageW(field, EM_SETSEL, 0, -1);
    for (const wchar_t character : text.empty() ? L"\b" : text)
        PostMessageW(field, WM_CHAR, character, kPressData);
    Settle();
}

void ShownDialog::PressKey(UINT virtualKey, bool shift) const
{
    // If another top-level window has the focus, the key would go there, so the dialog takes it
    // first. A focus already inside the dialog is left alone, since the key is meant for that
    // element.
    if (GetAncestor(GetFocus(), GA_ROOT) != m_window)
        SetFocus(FindUsable({}));
    PressKeyAtFocus(virtualKey, shift ? VK_SHIFT : 0);
}

void ShownDialog::Choose(const std::wstring& name, const std::wstring& rowText) const
{
    FindUsable(name);
    if (const auto* box = dynamic_cast<TesselLib::ComboBox*>(&Find(name)))
        ChooseInComboBox(*box, rowText);
    else
        ChooseInList(Get<TesselLib::ListBox>(name), rowText);
}

void ShownDialog::Scroll(const std::wstring& name, int request) const
{
    const HWND bar = FindUsable(name);
    // A scroll bar reports to its parent, so the request is sent there, with the bar's handle to
    // say which one it was.
    PostMessageW(GetParent(bar), WM_VSCROLL, request, reinterpret_cast<LPARAM>(bar));
    Settle();
}

void ShownDialog::Close() const
{
    // The same command as the title bar's close button, so the dialog can still handle or refuse
    // it. A dialog that is disabled, such as one below another modal dialog, fails in FindUsable.
    PostMessageW(FindUsable({}), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
}

void ShownDialog::WaitUntilClosed() const
{
    WaitUntil([this] { return !IsOpen(); }, "the dialog to close");
}

bool ShownDialog::IsChecked(const std::wstring& name) const
{
    return Get<TesselLib::CheckBox>(name).IsChecked();
}

std::wstring ShownDialog::FocusedName() const
{
    // The focus may be in an inner window that is no element itself, so the nearest parent that is
    // one gives the name.
    for (HWND window = GetFocus(); window; window = GetParent(window)) {
        if (const BaseGUIObject* element = BaseGUIObject::FromWindow(window))
            return element->GetName();
    }
    return {};
}

WindowPicture ShownDialog::Capture(const std::wstring& name) const
{
    Settle();
    return CaptureWindow(Find(name).GetPlatformWindow());
}

void ShownDialog::SaveScreenshot(const std::wstring& fileName) const
{
    Settle();
    // The qualifier is needed, because the member of the same name hides the free function.
    test::SaveScreenshot(Find({}).GetPlatformWindow(), fileName);
}

std::vector<std::wstring> ShownDialog::FindLayoutFaults() const
{
    std::vector<std::wstring> faults;
    CollectLayoutFaults(Find({}), faults);
    return faults;
}

void ShownDialog::ExpectTidy() const
{
    EXPECT_EQ(FindLayoutFaults(), std::vector<std::wstring>());
}

ShownDialog WaitForDialog(const std::wstring& layoutName)
{
    // The condition only says that the dialog is there; its window is looked up once more after
    // the wait.
    WaitUntil([&] { return IsDialogOpen(layoutName); }, "the dialog " + Narrow(layoutName));
    return ShownDialog(FindDialogWindow(layoutName));
}

bool IsDialogOpen(const std::wstring& layoutName)
{
    return FindDialogWindow(layoutName) != nullptr;
}

} // namespace test
