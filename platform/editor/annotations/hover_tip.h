// The tip that describes the annotation on which the pointer rests. [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"
#include "platform/editor/frame/tooltip.h"

namespace editor {

class HoverTip {
public:
    // The window gets this timer when the delay has ended.
    static constexpr UINT_PTR kTimer = 1;

    explicit HoverTip(HWND window) : m_window(window) {}

    void StartDelay(int milliseconds) const;
    void StopDelay() const { KillTimer(m_window, kTimer); }
    void Show(const Annotation& annotation, POINT pointer);
    void Hide() { m_shown.reset(); }
    void Dismiss();

private:
    const HWND m_window;
    std::optional<Tooltip> m_shown;
};

} // namespace editor
