/*
 * Turns keys and context menu choices into work on the focused annotation. Both ways in end at
 * Run, which asks IsPossible again before it acts, so a key needs no menu and a menu entry may
 * have gone stale. The menu path settles the focus first, because building the menu and running
 * the choice both find their annotation through Subject. Pasting stands apart: it needs no focused
 * annotation, only a page and a point.
 */
#include "platform/editor/annotations/commands.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/changes.h"
#include "platform/editor/annotations/clipboard.h"
#include "platform/editor/annotations/geometry.h"
#include "platform/editor/annotations/mouse.h"

namespace editor {
namespace {

// For 96 DPI.
constexpr int kLongStep = 10;
constexpr int kPasteOffset = 16;

// Far from the numbers that plug-ins give their commands.
constexpr UINT kFirstOwnCommand = 0xEF00;

struct Command {
    HostAnnotOperation operation;
    const wchar_t* title;
    UINT key;
    bool control;
};

// In the order of the menu. The state of Ctrl has to match exactly, so Ctrl+Del is not a deletion
// here. The text after the tab is only shown; key and control decide.
constexpr Command kCommands[] = {
    {kAnnotOperationCut, L"Cu&t\tCtrl+X", 'X', true},
    {kAnnotOperationCopy, L"&Copy\tCtrl+C", 'C', true},
    {kAnnotOperationPaste, L"&Paste\tCtrl+V", 'V', true},
    {kAnnotOperationDelete, L"&Delete\tDel", VK_DELETE, false},
};

constexpr std::pair<UINT, POINT> kArrows[] = {
    {VK_LEFT, {-1, 0}}, {VK_RIGHT, {1, 0}}, {VK_UP, {0, -1}}, {VK_DOWN, {0, 1}}};

using Menu = std::unique_ptr<HMENU__, decltype(&DestroyMenu)>;

// The focused annotation, if it takes commands now.
AnnotationRef Subject(const DocumentView& view)
{
    const AnnotationRef& focus = view.GetAnnotations().Focus();
    return focus && focus->Handler().Call(&Slots::TakesCommands) ? focus : nullptr;
}

bool IsPossible(const DocumentView& view, HostAnnotOperation operation)
{
    // A focused handler can refuse any operation, pasting included. Without a subject nobody is
    // asked, and only pasting remains possible.
    const AnnotationRef subject = Subject(view);
    if (subject && !subject->Handler().Call(&Slots::CanOperate, subject->Handle(), operation))
        return false;
    // Copying changes nothing, so it alone is allowed where annotations are not editable.
    if (operation != kAnnotOperationCopy && !view.GetAnnotations().AreEditable())
        return false;
    return operation == kAnnotOperationPaste ? ClipboardHoldsAnnotation() : subject != nullptr;
}

// Between the pages it goes to the middle of the window; and never just over another annotation.
void Paste(const DocumentView& view, std::optional<POINT> point)
{
    PageView* page = point ? view.PageAt(*point) : nullptr;
    if (!page) {
        page = &view.CurrentPage();
        point = MiddleOf(Intersection(page->DeviceRect(), view.ClientRect()));
    }
    // Each round goes at least one pixel down, even if the annotation's bottom is not below the
    // point, so the same spot is not tried twice. At 96 DPI, (100, 200) over an annotation with
    // its bottom at 260 becomes (116, 260).
    while (const AnnotationRef under = view.GetAnnotations().At(*page, *point))
        point = {point->x + Scaled(kPasteOffset),
                 std::max(point->y + 1, under->DeviceRect().bottom)};
    PasteFromClipboard(*page, *point);
}

void Run(const DocumentView& view, HostAnnotOperation operation, std::optional<POINT> point)
{
    if (!IsPossible(view, operation))
        return;
    if (operation == kAnnotOperationPaste)
        return Paste(view, point);
    const AnnotationRef subject = Subject(view);
    // Cutting deletes only after the copy has succeeded; a failed copy beeps and leaves the
    // annotation in place. Deleting skips the clipboard altogether.
    if (operation != kAnnotOperationDelete && !CopyToClipboard(*subject))
        MessageBeep(MB_ICONWARNING);
    else if (operation != kAnnotOperationCopy)
        Delete(*subject);
}

void Nudge(Annotation& annotation, POINT direction)
{
    const int step = Scaled(GetKeyState(VK_SHIFT) < 0 ? kLongStep : 1);
    const RECT from = annotation.DeviceRect();
    // The move is taken from the rectangle after it was kept on the page, so a step is shortened
    // at the edge: 3 pixels from the left side, a step of 10 to the left moves by 3.
    const RECT to = KeptInside(Moved(from, direction.x * step, direction.y * step),
                               annotation.Page().DeviceRect());
    MoveWithinPage(annotation, {to.left - from.left, to.top - from.top});
}

bool IsSeparator(HMENU menu, int position)
{
    return GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR;
}

// What the handler offers, as a pop-up of its own.
Menu HandlerItems(const Annotation& annotation, uint32_t& withoutOwnItems)
{
    uint32_t count = 0;
    HMENU offered = nullptr;
    annotation.Handler().Call(&Slots::GetContextMenu, annotation.Handle(), &count, &offered,
                              &withoutOwnItems);
    // Owns the outer menu, whose destruction would take its submenus along.
    const Menu bar(offered, DestroyMenu);
    Menu items(GetSubMenu(offered, 0), DestroyMenu);
    if (!items)
        return Menu(CreatePopupMenu(), DestroyMenu);
    // Detaches the pop-up without destroying it. Otherwise both owners would destroy the same
    // menu.
    RemoveMenu(offered, 0, MF_BYPOSITION);
    // Drops whatever lies beyond the count. Later items move up into the freed position, so the
    // index stays: with 5 items and a count of 3, position 3 is deleted twice, and then the call
    // fails and ends the loop.
    while (DeleteMenu(items.get(), count, MF_BYPOSITION)) {
    }
    return items;
}

Menu BuildMenu(const DocumentView& view)
{
    uint32_t withoutOwnItems = 0;
    const AnnotationRef subject = Subject(view);
    Menu menu =
        subject ? HandlerItems(*subject, withoutOwnItems) : Menu(CreatePopupMenu(), DestroyMenu);
    if (withoutOwnItems)
        return menu;
    // Sets the handler's items apart from the editor's, unless there are none or they already end
    // in a separator.
    if (const int count = GetMenuItemCount(menu.get());
        count > 0 && !IsSeparator(menu.get(), count - 1))
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    for (const Command& command : kCommands) {
        AppendMenuW(menu.get(), IsPossible(view, command.operation) ? MF_ENABLED : MF_GRAYED,
                    kFirstOwnCommand + command.operation, command.title);
    }
    return menu;
}

UINT TrackMenu(const DocumentView& view, POINT point)
{
    ClientToScreen(view.Hwnd(), &point);
    // With TPM_RETURNCMD the choice comes back as the result, 0 if there was none, instead of as a
    // message to the window. The temporary menu lives until the call has returned.
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (LayoutStyle() ? TPM_LAYOUTRTL : 0);
    return static_cast<UINT>(
        TrackPopupMenuEx(BuildMenu(view).get(), flags, point.x, point.y, view.Hwnd(), nullptr));
}

// Returns where the menu opens.
POINT FocusForMenu(const DocumentView& view, std::optional<POINT> point)
{
    Annotations& annotations = view.GetAnnotations();
    if (!point) {
        const RECT client = view.ClientRect();
        // An annotation that is scrolled out of sight is first moved into the client area, so that
        // the menu still opens within the window.
        const RECT rect = annotations.Focus() ? annotations.Focus()->DeviceRect() : client;
        return MiddleOf(KeptInside(rect, client));
    }
    const PageView* page = view.PageAt(*point);
    if (const AnnotationRef under = page ? annotations.At(*page, *point) : nullptr)
        annotations.FocusAlone(*under);
    else
        annotations.ClearSelection();
    return *point;
}

} // namespace

bool RunAnnotationKey(DocumentView& view, UINT virtualKey)
{
    if (!AnnotationsAnswer(view))
        return false;
    // A matching key counts as handled even if Run then finds the operation impossible.
    for (const Command& command : kCommands) {
        if (command.key == virtualKey && command.control == (GetKeyState(VK_CONTROL) < 0)) {
            Run(view, command.operation, view.Mouse().Position());
            return true;
        }
    }
    const auto arrow = std::ranges::find(kArrows, virtualKey, &std::pair<UINT, POINT>::first);
    const AnnotationRef subject = Subject(view);
    if (!subject || arrow == std::end(kArrows))
        return false;
    Nudge(*subject, arrow->second);
    return true;
}

void ShowAnnotationMenu(DocumentView& view, std::optional<POINT> point)
{
    if (!AnnotationsAnswer(view))
        return;
    const POINT at = FocusForMenu(view, point);
    const UINT chosen = TrackMenu(view, at);
    // Messages are still dispatched while the menu is open, so the document may have been closed
    // in the meantime.
    if (chosen == 0 || view.GetDocument().IsClosed())
        return;
    // Numbers above the base carry the operation as their offset, as BuildMenu made them; others
    // go back to the handler.
    if (chosen > kFirstOwnCommand)
        Run(view, static_cast<HostAnnotOperation>(chosen - kFirstOwnCommand), at);
    else if (const AnnotationRef subject = Subject(view))
        subject->Handler().Call(&Slots::OnMenuCommand, subject->Handle(), chosen);
}

} // namespace editor
