// The focus, and the keys that steer a dialog. Keys are taken in the window procedure rather than
// in the modal loop, so that they work under anybody's message loop.
#include "platform/toolkit/button.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/edit.h"

namespace TesselLib {

void Dialog::SetDefaultButton(Button* button)
{
    m_defaultButton = button;
}

void Dialog::SetFocusToCtrl(BaseGUIObject* element)
{
    if (!element) {
        const std::vector<BaseGUIObject*> elements = GetDescendants(*this);
        const auto first = std::ranges::find_if(elements, CanTakeFocus);
        if (first == elements.end())
            return;
        element = *first;
    }
    Dialog& top = GetTopLevel();
    top.m_focusWindow = element->m_window;
    if (IsWindowVisible(top.m_window))
        SetFocus(element->m_window);
}

void Dialog::RestoreFocus()
{
    BaseGUIObject* last = FromWindow(m_focusWindow);
    if (CanTakeFocus(last))
        SetFocusToCtrl(last);
    else if (last)
        MoveFocus(last, false);
    else
        SetFocusToCtrl(CanTakeFocus(m_defaultButton) ? m_defaultButton : nullptr);
}

// Keys would go nowhere once the focused control is hidden or disabled.
void Dialog::KeepFocusUsable()
{
    if (m_ended || GetActiveWindow() != m_window || !IsEnabled())
        return;
    BaseGUIObject* last = FromWindow(m_focusWindow);
    if (last && !CanTakeFocus(last))
        MoveFocus(last, false);
    if (!GetFocus())
        SetFocus(m_window);
}

std::vector<BaseGUIObject*> Dialog::GetDescendants(const BaseGUIObject& element)
{
    std::vector<BaseGUIObject*> descendants;
    for (BaseGUIObject* child : element.m_children) {
        descendants.push_back(child);
        std::ranges::copy(GetDescendants(*child), std::back_inserter(descendants));
    }
    return descendants;
}

bool Dialog::CanTakeFocus(const BaseGUIObject* element)
{
    if (!element || !element->AcceptsFocus())
        return false;
    for (; element->m_parent; element = element->m_parent) {
        if (!element->m_shown || !element->IsEnabled())
            return false;
    }
    return true;
}

void Dialog::MoveFocus(BaseGUIObject* from, bool backwards)
{
    std::vector<BaseGUIObject*> order = GetDescendants(*this);
    if (backwards)
        std::ranges::reverse(order);
    if (const auto current = std::ranges::find(order, from); current != order.end())
        std::ranges::rotate(order, current + 1);

    const auto next = std::ranges::find_if(order, CanTakeFocus);
    if (next == order.end())
        return;
    SetFocusToCtrl(*next);
    if (auto* edit = dynamic_cast<Edit*>(*next))
        edit->SelectAll();
}

bool Dialog::SendKeyEvent(BaseGUIObject& focused, EventType type, Key key)
{
    BaseGUIObject* receiver = &focused;
    while (!receiver->m_procedure && receiver->m_parent)
        receiver = receiver->m_parent;
    KeyEvent event{{type}, key};
    return receiver->SendEvent(event);
}

bool Dialog::HandleKeyPress(BaseGUIObject& focused, Key key)
{
    m_keysDown.insert(key);
    if (SendKeyEvent(focused, EventType::KeyPress, key))
        return true;

    switch (key) {
    case Key::Tab:
        m_keyboardUsed = true;
        MoveFocus(&focused, GetKeyState(VK_SHIFT) < 0);
        return true;
    case Key::Enter:
        if (auto* button = dynamic_cast<Button*>(&focused))
            button->Click();
        else if (m_defaultButton)
            m_defaultButton->Click();
        // The click has used the key up, and may have opened a dialog that gets its release.
        m_keysDown.erase(key);
        return true;
    case Key::Escape:
        Cancel();
        return true;
    default:
        return false;
    }
}

// The Enter that closes one dialog is released over the dialog below, which must not act on it.
bool Dialog::HandleKeyRelease(BaseGUIObject& focused, Key key)
{
    return m_keysDown.erase(key) > 0 && SendKeyEvent(focused, EventType::KeyRelease, key);
}

} // namespace TesselLib
