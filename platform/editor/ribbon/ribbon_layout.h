// Where the parts of a ribbon and of a gallery's drop-down lie, in client pixels, and how they are
// painted. A layout is a snapshot: make a new one after anything may have changed.

#pragma once

#include "platform/editor/frame/canvas.h"
#include "platform/editor/ribbon/ribbon.h"

namespace editor {

struct RibbonPart {
    enum class Kind {
        Panel,
        GalleryBox,
        // The kinds from here on can be clicked.
        Category,
        Button,
        DropDownEntry,
        GalleryItem,
        RowUp,
        RowDown,
        DropDown,
        ScrollBack,
        ScrollForward,
    };

    Kind kind;
    RECT rect;
    RibbonElement* element = nullptr;
    // Of the gallery item; or of the category in the ribbon, or the panel in the category.
    size_t position = 0;

    bool IsSame(const RibbonPart& other) const
    {
        return kind == other.kind && element == other.element && position == other.position;
    }
    bool IsEnabled() const;
};

struct RibbonLayout {
    // The topmost one that can be clicked.
    std::optional<RibbonPart> PartAt(POINT point) const;
    std::optional<RibbonPart> Find(RibbonPart::Kind kind, const RibbonElement* element,
                                   size_t position = 0) const;

    // From back to front.
    std::vector<RibbonPart> parts;
    // All that there is to show, which may be more than the window has room for.
    SIZE size{};
};

int RibbonHeight();
int CategoryRowHeight();

// Panels that do not fit in `width` are moved back by `scroll` pixels.
RibbonLayout LayOutRibbon(const Ribbon& ribbon, int width, int scroll);
RibbonLayout LayOutDropDown(RibbonElement& element, int firstRow, int rowCount);

// A large button's title in two lines that are as even as its blanks allow.
std::pair<std::wstring, std::wstring> SplitTitle(const std::wstring& title);

void PaintParts(const Canvas& canvas, const Ribbon& ribbon, const RibbonLayout& layout,
                const std::optional<RibbonPart>& hovered);

// The tip's title and description.
std::pair<std::wstring, std::wstring> TipOf(const RibbonPart& part);

} // namespace editor
