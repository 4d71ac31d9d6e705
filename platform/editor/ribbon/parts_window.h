// What the ribbon and a gallery's drop-down share: a window of parts that light up under the
// pointer, show tips and are clicked. [UI thread]

#pragma once

#include "platform/editor/frame/tooltip.h"
#include "platform/editor/ribbon/ribbon_layout.h"

namespace editor {

class PartsWindow : public Window {
public:
    virtual RibbonLayout Layout() const = 0;

protected:
    explicit PartsWindow(const Creation& creation);

    virtual void Paint(const Canvas& canvas) const = 0;
    // The button went down and up on this part.
    virtual void OnClick(const RibbonPart& part) = 0;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::optional<RibbonPart>& Hovered() const { return m_hovered; }
    void Hover(const std::optional<RibbonPart>& part);

private:
    std::optional<RibbonPart> m_hovered;
    std::optional<RibbonPart> m_pressed;
    std::optional<Tooltip> m_tooltip;
};

} // namespace editor
