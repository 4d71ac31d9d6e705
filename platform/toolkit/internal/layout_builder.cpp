/*
 * Builds the element tree that a layout file describes. ParseLayout first turns the lines into
 * nodes; Builder then walks them recursively, setting attributes through kAttributes, creating
 * boxes for the types in kBoxTypes and elements for those in kElementTypes. Elements go into the
 * caller's list, while boxes belong to the layout tree. Lookups and casts that fail while an
 * attribute is applied throw, and ApplyAttributes reports them as a LayoutError with the node's
 * line.
 */
#include "platform/toolkit/internal/layout_builder.h"

#include <shellapi.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/toolkit/button.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/draw_element.h"
#include "platform/toolkit/edit.h"
#include "platform/toolkit/internal/box.h"
#include "platform/toolkit/internal/files.h"
#include "platform/toolkit/internal/layout_file.h"
#include "platform/toolkit/internal/style.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/list_box.h"
#include "platform/toolkit/rich_edit.h"
#include "platform/toolkit/scroll_bar.h"
#include "platform/toolkit/translator.h"

namespace TesselLib {
namespace {

using Elements = std::vector<std::unique_ptr<BaseGUIObject>>;

// One attribute, and the item that it is given to. Whatever does not fit throws.
struct Setting {
    // All three members are references, so a Setting is only good for the one attribute call it is
    // made for.
    LayoutItem& item;
    const std::wstring& value;
    const std::wstring& section;

    template <class Type>
    Type& As() const
    {
        // Casting to a reference throws std::bad_cast when the item has another type. That is how
        // an attribute on the wrong kind of item, such as "password" on a Label, gets rejected.
        return dynamic_cast<Type&>(item);
    }
    BaseGUIObject& Element() const { return As<BaseGUIObject>(); }
    Size& Minimum() const { return item.GetPlacement().minimum; }
    Size& Maximum() const { return item.GetPlacement().maximum; }

    // Box attributes written on a container element go to its content box; on a box node they go
    // to the box itself. Any other item makes the cast throw.
    Box& Content() const
    {
        auto* container = dynamic_cast<ChildDialog*>(&item);
        return container ? container->GetContent() : As<Box>();
    }

    // Lengths in the file are meant for 96 DPI: at 144 DPI the value 10 becomes 15. A value that
    // does not start with a number makes stoi throw.
    int Length() const { return Scaled(std::stoi(value)); }
    std::wstring Text() const
    {
        // A value with this prefix is a key to look up in the file's section; anything else is
        // shown literally.
        return value.starts_with(L"IDS_") ? TrString(section, value) : value;
    }

    RGBColor Color() const
    {
        // Skips the first character and reads the rest as hexadecimal. For #982E91 the shifts give
        // 0x98, 0x982E and 0x982E91, and RGB keeps the low byte of each: 0x98, 0x2E and 0x91.
        const unsigned long rrggbb = std::stoul(value.substr(1), nullptr, 16);
        return RGB(rrggbb >> 16, rrggbb >> 8, rrggbb);
    }

    // All sides; or horizontal and vertical; or left, top, right and bottom.
    Rect Sides() const
    {
        std::vector<int> sides;
        std::wistringstream list(value);
        for (std::wstring side; std::getline(list, side, L',');)
            sides.push_back(Scaled(std::stoi(side)));
        if (sides.empty())
            throw std::invalid_argument("no sides");
        // The remainder repeats a short list: "8" gives 8 on all sides, and "8,4" uses indices 0,
        // 1, 0, 1 for 8, 4, 8, 4.
        return {sides[0], sides[1 % sides.size()], sides[2 % sides.size()],
                sides[3 % sides.size()]};
    }

    template <class Change>
    void ChangeFont(Change change) const
    {
        // Starts from the element's current font, so "bold" and "fontsize" on one node add up
        // instead of replacing each other.
        FontData font = Element().GetFont();
        change(font);
        Element().SetFont(font);
    }
};

// Looked up with at(), so an unknown word throws and the attribute is refused.
const std::map<std::wstring, Alignment> kAlignments = {{L"fill", Alignment::Fill},
                                                       {L"start", Alignment::Start},
                                                       {L"center", Alignment::Center},
                                                       {L"end", Alignment::End}};

const std::map<std::wstring, StandardButton> kRoles = {{L"ok", StandardButton::Ok},
                                                       {L"cancel", StandardButton::Cancel}};

// clang-format off
const std::map<std::wstring, void (*)(const Setting&)> kAttributes = {
    {L"width",       [](const Setting& s) { s.Minimum().width = s.Maximum().width = s.Length(); }},
    {L"height",      [](const Setting& s) { s.Minimum().height = s.Maximum().height = s.Length(); }},
    {L"minwidth",    [](const Setting& s) { s.Minimum().width = s.Length(); }},
    {L"minheight",   [](const Setting& s) { s.Minimum().height = s.Length(); }},
    {L"maxwidth",    [](const Setting& s) { s.Maximum().width = s.Length(); }},
    {L"maxheight",   [](const Setting& s) { s.Maximum().height = s.Length(); }},
    {L"stretch",     [](const Setting& s) { s.item.GetPlacement().stretch = std::stoi(s.value); }},
    {L"align",       [](const Setting& s) { s.item.GetPlacement().alignment = kAlignments.at(s.value); }},
    {L"keepspace",   [](const Setting& s) { s.item.GetPlacement().keepSpace = true; }},
    {L"padding",     [](const Setting& s) { s.Content().SetPadding(s.Sides()); }},
    {L"spacing",     [](const Setting& s) { s.Content().SetSpacing(s.Length()); }},
    {L"justify",     [](const Setting& s) { s.Content().SetJustification(kAlignments.at(s.value)); }},
    {L"title",       [](const Setting& s) { s.As<Dialog>().SetWindowTitle(s.Text()); }},
    {L"text",        [](const Setting& s) { s.Element().SetText(s.Text()); }},
    {L"tooltip",     [](const Setting& s) { s.Element().SetToolTip(s.Text()); }},
    {L"hidden",      [](const Setting& s) { s.Element().Show(false); }},
    {L"color",       [](const Setting& s) { if (GetGlobalSkinMode() == SkinMode::Light) s.Element().SetTextColor(s.Color()); }},
    {L"background",  [](const Setting& s) { if (GetGlobalSkinMode() == SkinMode::Light) s.Element().SetBackgroundColor(s.Color()); }},
    {L"fontsize",    [](const Setting& s) { s.ChangeFont([&](FontData& font) { font.size = s.Length(); }); }},
    {L"bold",        [](const Setting& s) { s.ChangeFont([](FontData& font) { font.bold = 1; }); }},
    {L"acceptdrops", [](const Setting& s) { DragAcceptFiles(s.Element().GetPlatformWindow(), TRUE); }},
    {L"wrap",        [](const Setting& s) { s.As<Label>().SetWordWrap(true); }},
    {L"textalign",   [](const Setting& s) { s.As<Label>().SetTextAlignment(kAlignments.at(s.value)); }},
    {L"role",        [](const Setting& s) { s.As<Button>().SetRole(kRoles.at(s.value)); }},
    {L"password",    [](const Setting& s) { s.As<Edit>().SetPasswordMode(true); }},
    {L"placeholder", [](const Setting& s) { s.As<Edit>().SetPlaceholder(s.Text()); }},
};
// clang-format on

template <class Control>
std::unique_ptr<BaseGUIObject> Make(BaseGUIObject& parent)
{
    // Gives every constructor the same signature, so that kElementTypes can hold plain function
    // pointers.
    return std::make_unique<Control>(parent);
}

std::unique_ptr<BaseGUIObject> MakePage(BaseGUIObject& parent)
{
    // A page is made by its stack and not constructed here. CreateElement has already checked that
    // the parent is a StackedDialog.
    return dynamic_cast<StackedDialog&>(parent).CreatePage();
}

const std::map<std::wstring, std::unique_ptr<BaseGUIObject> (*)(BaseGUIObject&)> kElementTypes = {
    {L"Button", Make<Button>},
    {L"ButtonBox", Make<ButtonBox>},
    {L"CheckBox", Make<CheckBox>},
    {L"ChildDialog", Make<ChildDialog>},
    {L"ComboBox", Make<ComboBox>},
    {L"DrawElement", Make<DrawElement>},
    {L"Edit", Make<Edit>},
    {L"Label", Make<Label>},
    {L"ListBox", Make<ListBox>},
    {L"Page", MakePage},
    {L"RichEdit", Make<RichEdit>},
    {L"ScrollBar", Make<ScrollBar>},
    {L"StackedDialog", Make<StackedDialog>},
};

// "Space" makes an ordinary overlay box, so it takes attributes and children as the other boxes
// do.
const std::map<std::wstring, Box::Kind> kBoxTypes = {{L"Row", Box::Kind::Row},
                                                     {L"Column", Box::Kind::Column},
                                                     {L"Overlay", Box::Kind::Overlay},
                                                     {L"Space", Box::Kind::Overlay}};

LayoutError Misplaced(const LayoutNode& node, const std::wstring& word)
{
    // The path object serves only to convert the wide word to the narrow string that the exception
    // needs.
    return {node.line, "cannot use " + std::filesystem::path(word).string() + " here"};
}

// Carries the section and the output list through the recursion. Fill handles one element and
// AddChildren the nodes below it, and they call each other for nested elements.
class Builder {
public:
    Builder(std::wstring section, Elements& elements)
        : m_section(std::move(section)), m_elements(elements)
    {
    }

    void Fill(BaseGUIObject& element, const LayoutNode& node)
    {
        ApplyAttributes(element, node);
        // Only a ChildDialog can hold children. For other elements the first child is reported,
        // with its own line, instead of being ignored.
        if (auto* container = dynamic_cast<ChildDialog*>(&element))
            AddChildren(element, container->GetContent(), node);
        else if (!node.children.empty())
            throw Misplaced(node.children[0], node.children[0].type);
    }

private:
    void AddChildren(BaseGUIObject& parent, Box& box, const LayoutNode& node)
    {
        for (const LayoutNode& child : node.children) {
            if (kBoxTypes.contains(child.type)) {
                // A box is no window, so its children keep the same parent element; only the box
                // they are laid out in changes.
                Box& inner = box.AddBox(kBoxTypes.at(child.type));
                ApplyAttributes(inner, child);
                AddChildren(parent, inner, child);
            } else {
                // The element joins the list before Fill descends into it, which puts parents
                // ahead of their children. The reference stays valid as the list grows, because
                // the list holds pointers and the elements themselves do not move.
                BaseGUIObject& element = CreateElement(parent, child);
                box.Add(element);
                Fill(element, child);
            }
        }
    }

    BaseGUIObject& CreateElement(BaseGUIObject& parent, const LayoutNode& node)
    {
        const bool inStack = dynamic_cast<StackedDialog*>(&parent) != nullptr;
        // A Page is allowed only directly under a stack, and a stack accepts no other element. The
        // test throws when exactly one of the two holds, as for a Button in a StackedDialog or a
        // Page in a plain dialog.
        if (!kElementTypes.contains(node.type) || inStack != (node.type == L"Page"))
            throw Misplaced(node, node.type);
        BaseGUIObject& element = *m_elements.emplace_back(kElementTypes.at(node.type)(parent));
        element.SetName(node.name);
        return element;
    }

    void ApplyAttributes(LayoutItem& item, const LayoutNode& node) const
    {
        // Attributes take effect in the order written, and a later one overrides an earlier one:
        // "width=100 minwidth=50" leaves a minimum of 50 and a maximum of 100, while the reverse
        // order leaves both at 100.
        for (const LayoutAttribute& attribute : node.attributes) {
            try {
                kAttributes.at(attribute.key)({item, attribute.value, m_section});
            } catch (const std::exception&) {
                throw Misplaced(node, attribute.key + L'=' + attribute.value);
            }
        }
    }

    std::wstring m_section;
    // Belongs to the caller and must outlive the builder.
    Elements& m_elements;
};

} // namespace

void BuildLayout(const std::wstring& path, Dialog& dialog, Elements& elements)
{
    // The section is the name of the folder that holds the file: for ui\main\login.ui.qx it is
    // "main".
    const std::wstring section = std::filesystem::path(path).parent_path().filename().wstring();
    // The whole file is parsed before Fill starts, so a syntax error creates no element. An error
    // during Fill leaves the elements made so far in the list.
    Builder(section, elements).Fill(dialog, ParseLayout(ReadLines(path)));
}

} // namespace TesselLib
