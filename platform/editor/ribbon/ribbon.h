// What one frame's ribbon holds, apart from how it is shown. The ribbon owns its categories, panels
// and elements; a panel or an element may be shown in more than one place. [UI thread]

#pragma once

#include "platform/editor/ribbon/gallery.h"

#include <algorithm>

namespace editor {
class Ribbon;
struct RibbonCategory;
struct RibbonPanel;
struct RibbonElement;
} // namespace editor

HOST_HANDLE_OBJECT(HostRibbonBar, editor::Ribbon);
HOST_HANDLE_OBJECT(HostRibbonCategory, editor::RibbonCategory);
HOST_HANDLE_OBJECT(HostRibbonPanel, editor::RibbonPanel);
HOST_HANDLE_OBJECT(HostRibbonElement, editor::RibbonElement);

namespace editor {

// Each procedure gets the client data of its element.
struct RibbonCommand {
    std::function<void(void*)> execute{};
    std::function<int(void*)> isEnabled{};
    std::function<int(void*)> isChecked{};
};

struct RibbonElement {
    // Asks the procedures; true when `enabled` or `checked` has changed.
    bool Poll();
    // Nothing while the command is disabled. For a gallery, `item` becomes the selection first.
    void Execute(std::optional<size_t> item = {});

    Ribbon& ribbon;
    const std::string name;
    std::wstring title;
    std::wstring tipTitle{};
    std::wstring tipDescription{};
    std::wstring keyTip{};
    std::wstring largeIcon{};
    std::wstring smallIcon{};
    bool large = false;

    RibbonCommand command{};
    std::shared_ptr<void> clientData{};
    bool enabled = false;
    bool checked = false;

    // Null for a button.
    std::unique_ptr<Gallery> gallery{};
    std::vector<RibbonElement*> dropDownEntries{};
    Loan<HostRibbonElement> loan{*this};
};

struct RibbonPanel {
    Ribbon& ribbon;
    const std::string name;
    std::wstring title;
    bool visible = true;
    std::vector<RibbonElement*> elements{};
    Loan<HostRibbonPanel> loan{*this};
};

struct RibbonCategory {
    Ribbon& ribbon;
    const std::string name;
    const int number;
    std::wstring title;
    std::wstring keyTip;
    std::vector<RibbonPanel*> panels{};
    Loan<HostRibbonCategory> loan{*this};
};

// The element, panel or category of that name among the pointers; null when there is none.
template <class Named>
Named* FindNamed(const std::vector<Named*>& list, std::string_view name)
{
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? nullptr : *found;
}

class Ribbon {
public:
    // How the ribbon is shown.
    struct Display {
        virtual void OnRibbonChanged() = 0;
        virtual void OnCategoryChanged() = 0;
        // As HostRibbonElementGetRect gives it.
        virtual RECT PlaceInFrame(const RibbonElement& element) const = 0;

    protected:
        ~Display() = default;
    };

    explicit Ribbon(Display& shownBy) : display(shownBy) {}

    HostRibbonBar Handle() const { return m_loan.get(); }

    // A position outside the list appends.
    RibbonCategory& AddCategory(std::string name, int number, std::wstring title,
                                std::wstring keyTip);
    RibbonPanel& AddPanel(RibbonCategory& category, std::string name, std::wstring title,
                          int position = kRibbonAppend);
    RibbonElement& AddElement(std::vector<RibbonElement*>& list, int kind, std::string name,
                              std::wstring title, int position = kRibbonAppend);

    const std::vector<RibbonCategory*>& Categories() const { return m_order; }
    RibbonCategory& Active() const { return *m_active; }
    // False when there is no such category, or it has nothing to show.
    bool Activate(int categoryNumber);
    // Wherever it is shown; null when there is none.
    RibbonElement* FindElement(std::string_view name);

    // Brings the front category's elements up to date.
    void Poll();
    // Ends every call into the plug-ins, and hands their client data back.
    void ReleaseCommands();

    Display& display;

private:
    std::vector<std::unique_ptr<RibbonElement>> m_elements;
    std::vector<std::unique_ptr<RibbonPanel>> m_panels;
    std::vector<std::unique_ptr<RibbonCategory>> m_categories;
    std::vector<RibbonCategory*> m_order;
    RibbonCategory* m_active = nullptr;
    Loan<HostRibbonBar> m_loan{*this};
};

} // namespace editor
