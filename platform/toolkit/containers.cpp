/*
 * Supplies window-backed surfaces that leave measuring and arranging to a Box. ChildDialog
 * forwards the layout calls to it; the stack and the button row only configure that Box and look
 * up their children. A page's number is its position among the stack's children.
 */
#include "platform/toolkit/containers.h"

#include "platform/toolkit/button.h"
#include "platform/toolkit/internal/box.h"
#include "platform/toolkit/internal/files.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr int kButtonSpacing = 8;

} // namespace

ChildDialog::ChildDialog() : m_content(std::make_unique<Box>(Box::Kind::Column)) {}

ChildDialog::ChildDialog(BaseGUIObject& parent) : ChildDialog()
{
    CreateChildWindow(parent, GetWindowClass(), WS_CLIPCHILDREN);
}

ChildDialog::~ChildDialog() = default;

const wchar_t* ChildDialog::GetWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetToolkitModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"TesselLibWindow";
    // The static makes registration happen once, on the first call. The name is a literal, so the
    // returned pointer outlives windowClass.
    [[maybe_unused]] static const ATOM registered = RegisterClassW(&windowClass);
    return windowClass.lpszClassName;
}

int ChildDialog::ContentWidth() const
{
    return m_content->ContentWidth();
}

int ChildDialog::ContentHeight(int width) const
{
    return m_content->ContentHeight(width);
}

void ChildDialog::Place(const Rect& rect)
{
    BaseGUIObject::Place(rect);
    // The content lives in this window's own coordinates: {10, 20, 110, 70} becomes {0, 0, 100,
    // 50}.
    m_content->Place({0, 0, rect.Width(), rect.Height()});
}

class StackedDialog::Page : public ChildDialog {
public:
    // Without the cast, overload resolution would prefer ChildDialog's deleted copy constructor,
    // as the stack is itself a ChildDialog.
    explicit Page(StackedDialog& stack)
        : ChildDialog(static_cast<BaseGUIObject&>(stack)), m_stack(stack)
    {
        GetPlacement().keepSpace = true;
    }

protected:
    bool SendEvent(Event& event) override
    {
        const bool concernsStack =
            event.type == EventType::Paint || event.type == EventType::MousePress ||
            event.type == EventType::MouseMove || event.type == EventType::MouseRelease;
        return ChildDialog::SendEvent(event) || (concernsStack && m_stack.SendEvent(event));
    }

private:
    StackedDialog& m_stack;
};

StackedDialog::StackedDialog(BaseGUIObject& parent) : ChildDialog(parent)
{
    GetContent().SetKind(Box::Kind::Overlay);
}

std::unique_ptr<ChildDialog> StackedDialog::CreatePage()
{
    auto page = std::make_unique<Page>(*this);
    // The constructor has already added the page to the stack's children, so the first one finds
    // itself as page 0 and is shown, while later ones start hidden.
    page->Show(page.get() == GetPage(m_currentPage));
    return page;
}

ChildDialog* StackedDialog::GetPage(int index) const
{
    // The unchecked cast requires that a stack has no children other than ChildDialogs.
    return index >= 0 && index < std::ssize(GetChildren())
               ? static_cast<ChildDialog*>(GetChildren()[index])
               : nullptr;
}

void StackedDialog::SetCurrentPage(int index)
{
    if (index == m_currentPage || !GetPage(index))
        return;
    ChildDialog* previous = GetPage(std::exchange(m_currentPage, index));
    // A page is painted as it appears, so the one before must be gone by then.
    previous->Show(false);
    GetPage(index)->Show(true);
}

ButtonBox::ButtonBox(BaseGUIObject& parent) : ChildDialog(parent)
{
    GetContent().SetKind(Box::Kind::Row);
    GetContent().SetSpacing(Scaled(kButtonSpacing));
    GetContent().SetJustification(Alignment::End);
}

Button* ButtonBox::GetButton(StandardButton role) const
{
    // Direct children only. The first button with the role wins, and other kinds of element are
    // skipped.
    for (BaseGUIObject* child : GetChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button && button->GetRole() == role)
            return button;
    }
    return nullptr;
}

} // namespace TesselLib
