/*
 * Builds a ribbon's categories, panels and elements, keeps their state up to date and runs their
 * commands. The ribbon owns the objects through unique pointers, so references to them stay good
 * while the lists grow; categories and panels merely point to what they show. Poll() asks the
 * commands of the active category and tells the display once if something changed. Poll() and
 * Active() need at least one category.
 */
#include "platform/editor/ribbon/ribbon.h"
#include "platform/editor/core/strings.h"

namespace editor {
namespace {

template <class Item>
void InsertAt(std::vector<Item*>& list, int position, Item& item)
{
    // A position equal to the size counts as outside, which appends just the same.
    const bool inside = position >= 0 && position < std::ssize(list);
    list.insert(inside ? list.begin() + position : list.end(), &item);
}

} // namespace

bool RibbonElement::Poll()
{
    const std::pair before(enabled, checked);
    // Without an execute procedure the element is disabled; without an isEnabled procedure it is
    // enabled.
    enabled = command.execute && (!command.isEnabled || command.isEnabled(clientData.get()));
    checked = command.isChecked && command.isChecked(clientData.get());
    return before != std::pair(enabled, checked);
}

void RibbonElement::Execute(std::optional<size_t> item)
{
    // Asks again, because the state from the last poll may be out of date.
    Poll();
    if (!enabled)
        return;
    // Selected before the command runs, so that the command can read the choice from the gallery.
    if (item)
        gallery->Select(&gallery->Items().at(*item));
    // The command may dispatch messages, and the frame may close meanwhile.
    const auto execute = command.execute;
    // The copies keep the procedure and its client data alive if ReleaseCommands() clears the
    // element during the call.
    const std::shared_ptr<void> data = clientData;
    execute(data.get());
}

RibbonCategory& Ribbon::AddCategory(std::string name, int number, std::wstring title,
                                    std::wstring keyTip)
{
    RibbonCategory& category = *m_categories.emplace_back(
        new RibbonCategory{*this, std::move(name), number, std::move(title), std::move(keyTip)});
    m_order.push_back(&category);
    // The first category becomes the active one, even though it has no panels yet.
    if (!m_active)
        m_active = &category;
    return category;
}

RibbonPanel& Ribbon::AddPanel(RibbonCategory& category, std::string name, std::wstring title,
                              int position)
{
    RibbonPanel& panel =
        *m_panels.emplace_back(new RibbonPanel{*this, std::move(name), std::move(title)});
    InsertAt(category.panels, position, panel);
    display.OnRibbonChanged();
    return panel;
}

RibbonElement& Ribbon::AddElement(std::vector<RibbonElement*>& list, int kind, std::string name,
                                  std::wstring title, int position)
{
    RibbonElement& element =
        *m_elements.emplace_back(new RibbonElement{*this, std::move(name), std::move(title)});
    // The name serves as both icon names until others are set.
    element.largeIcon = element.smallIcon = FromUtf8(element.name);
    if (kind == kRibbonGallery)
        element.gallery = std::make_unique<Gallery>([this] { display.OnRibbonChanged(); });
    InsertAt(list, position, element);
    display.OnRibbonChanged();
    return element;
}

bool Ribbon::Activate(int categoryNumber)
{
    const auto found = std::ranges::find(m_order, categoryNumber, &RibbonCategory::number);
    if (found == m_order.end() || (*found)->panels.empty())
        return false;
    // The new category is in place before Poll(), which asks the active one. Choosing the active
    // category again returns true without telling the display.
    if (std::exchange(m_active, *found) != *found) {
        Poll();
        display.OnCategoryChanged();
    }
    return true;
}

RibbonElement* Ribbon::FindElement(std::string_view name)
{
    const auto found = std::ranges::find(m_elements, name, &RibbonElement::name);
    return found == m_elements.end() ? nullptr : found->get();
}

void Ribbon::Poll()
{
    bool changed = false;
    for (const RibbonPanel* panel : m_active->panels) {
        for (RibbonElement* element : panel->elements) {
            // `|=` calls Poll() on every element; `||` would skip the rest after the first change.
            changed |= element->Poll();
            for (RibbonElement* entry : element->dropDownEntries)
                changed |= entry->Poll();
        }
    }
    if (changed)
        display.OnRibbonChanged();
}

void Ribbon::ReleaseCommands()
{
    // Goes through all owned elements, in the active category or not. Without an execute procedure
    // they become disabled at their next poll.
    for (const auto& element : m_elements) {
        element->command = {};
        element->clientData.reset();
    }
}

} // namespace editor
