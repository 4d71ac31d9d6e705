#include "platform/editor/core/operations.h"
#include "platform/editor/ribbon/ribbon.h"

namespace editor {
namespace {

auto HandleOf(const auto* object)
{
    return object ? object->loan.get() : nullptr;
}

// The element, for a change that shows.
RibbonElement& Change(HostRibbonElement element)
{
    Use(element).ribbon.display.OnRibbonChanged();
    return Use(element);
}

template <class Item>
void ShowHereToo(Ribbon& ribbon, std::vector<Item*>& list, Item& item)
{
    if (&item.ribbon != &ribbon)
        throw std::invalid_argument("it belongs to another frame's ribbon");
    list.push_back(&item);
    ribbon.display.OnRibbonChanged();
}

} // namespace

HOST_IMPLEMENTATION(HostRibbonCategory, HostRibbonFindCategory,
                    (HostRibbonBar bar, const char* name))
{
    return HandleOf(FindNamed(Use(bar).Categories(), name));
}

HOST_IMPLEMENTATION(HostRibbonCategory, HostRibbonGetActiveCategory, (HostRibbonBar bar))
{
    return HandleOf(&Use(bar).Active());
}

HOST_IMPLEMENTATION(int, HostRibbonActivateCategory, (HostRibbonBar bar, int number))
{
    return Use(bar).Activate(number);
}

// The layout is worked out whenever it is needed, so only the painting is left to do.
HOST_IMPLEMENTATION(void, HostRibbonCategoryRecalcLayout,
                    (HostRibbonCategory category, int repaint))
{
    if (repaint)
        Use(category).ribbon.display.OnRibbonChanged();
}

HOST_IMPLEMENTATION(HostRibbonPanel, HostRibbonFindPanel,
                    (HostRibbonCategory category, const char* name))
{
    return HandleOf(FindNamed(Use(category).panels, name));
}

HOST_IMPLEMENTATION(HostRibbonPanel, HostRibbonAddPanel,
                    (HostRibbonCategory category, const char* name, const wchar_t* title, int))
{
    return HandleOf(&Use(category).ribbon.AddPanel(Use(category), name, title));
}

HOST_IMPLEMENTATION(HostRibbonPanel, HostRibbonInsertPanel,
                    (HostRibbonCategory category, const char* name, const wchar_t* title, int,
                     int position))
{
    return HandleOf(&Use(category).ribbon.AddPanel(Use(category), name, title, position));
}

HOST_IMPLEMENTATION(void, HostRibbonAddExistingPanel,
                    (HostRibbonCategory category, HostRibbonPanel panel))
{
    ShowHereToo(Use(category).ribbon, Use(category).panels, Use(panel));
}

HOST_IMPLEMENTATION(int, HostRibbonPanelIsVisible, (HostRibbonPanel panel))
{
    return Use(panel).visible;
}

HOST_IMPLEMENTATION(void, HostRibbonPanelSetVisible, (HostRibbonPanel panel, int visible))
{
    Use(panel).visible = visible;
    Use(panel).ribbon.display.OnRibbonChanged();
}

HOST_IMPLEMENTATION(HostRibbonElement, HostRibbonFindElement,
                    (HostRibbonPanel panel, const char* name))
{
    return HandleOf(FindNamed(Use(panel).elements, name));
}

HOST_IMPLEMENTATION(HostRibbonElement, HostRibbonAddElement,
                    (HostRibbonPanel panel, int kind, const char* name, const wchar_t* title,
                     int position))
{
    return HandleOf(
        &Use(panel).ribbon.AddElement(Use(panel).elements, kind, name, title, position));
}

HOST_IMPLEMENTATION(void, HostRibbonAddExistingElement,
                    (HostRibbonPanel panel, HostRibbonElement element))
{
    ShowHereToo(Use(panel).ribbon, Use(panel).elements, Use(element));
}

HOST_IMPLEMENTATION(HostRibbonElement, HostRibbonAddSubElement,
                    (HostRibbonElement parent, int kind, const char* name, const wchar_t* title,
                     int position, int, int, int))
{
    RibbonElement& owner = Use(parent);
    return HandleOf(&owner.ribbon.AddElement(owner.dropDownEntries, kind, name, title, position));
}

HOST_IMPLEMENTATION(HostRibbonElement, HostRibbonElementGetButton, (HostRibbonElement element))
{
    return HandleOf(&Use(element));
}

HOST_IMPLEMENTATION(HostGallery, HostRibbonElementGetGallery, (HostRibbonElement element))
{
    return Use(element).gallery ? Use(element).gallery->Handle() : nullptr;
}

HOST_IMPLEMENTATION(void, HostRibbonElementGetRect, (HostRibbonElement element, RECT* rect))
{
    *rect = Use(element).ribbon.display.PlaceInFrame(Use(element));
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetTipTitle,
                    (HostRibbonElement element, const wchar_t* title))
{
    Use(element).tipTitle = title;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetTipDescription,
                    (HostRibbonElement element, const wchar_t* description))
{
    Use(element).tipDescription = description;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetKeyTip,
                    (HostRibbonElement element, const wchar_t* keys))
{
    Use(element).keyTip = keys;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetIconNames,
                    (HostRibbonElement element, const wchar_t* largeName, const wchar_t* smallName))
{
    RibbonElement& changed = Change(element);
    changed.largeIcon = largeName;
    changed.smallIcon = smallName;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetLargeMode, (HostRibbonElement element, int large))
{
    Change(element).large = large;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetExecuteProc,
                    (HostRibbonElement element, HostRibbonExecuteProc execute))
{
    Use(element).command.execute = execute;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetEnableProc,
                    (HostRibbonElement element, HostRibbonStateProc isEnabled))
{
    Use(element).command.isEnabled = isEnabled;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetCheckProc,
                    (HostRibbonElement element, HostRibbonStateProc isChecked))
{
    Use(element).command.isChecked = isChecked;
}

HOST_IMPLEMENTATION(void, HostRibbonElementSetClientData,
                    (HostRibbonElement element, void* clientData, HostRibbonReleaseProc release))
{
    // Made first, so that the data is released even when there is no such element.
    std::shared_ptr<void> data(
        clientData, release ? release : [](void*) {});
    Use(element).clientData = std::move(data);
}

} // namespace editor
