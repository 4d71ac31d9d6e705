// The row of a frame's tabs, with the front tab's status at its far end. [UI thread]

#pragma once

#include "platform/editor/frame/window.h"

#include <optional>

namespace editor {

class Frame;

class TabStrip : public Window {
public:
    explicit TabStrip(Frame& frame);

    static int StripHeight() { return Scaled(32); }
    RECT TabRect(size_t index) const;
    RECT CloseBoxRect(size_t index) const;

private:
    struct Hit {
        size_t index;
        bool onCloseBox;
        bool operator==(const Hit&) const = default;
    };

    std::optional<Hit> HitAt(POINT point) const;
    void Hover(std::optional<Hit> hit);
    void Paint() const;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    Frame& m_frame;
    std::optional<Hit> m_hovered;
    std::optional<Hit> m_pressed;
};

} // namespace editor
