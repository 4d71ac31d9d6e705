// The dashed outline that shows where a drag would end. It is painted with the rest of its view,
// and a change repaints only what it touches. [UI thread]

#pragma once

#include "platform/editor/frame/window.h"

#include <vector>

namespace editor {

inline constexpr COLORREF kSelectionColor = RGB(20, 146, 230);

// Points joined by lines.
using Figure = std::vector<POINT>;

Figure OutlineOf(const RECT& rect);
void PaintLines(HDC dc, const Figure& figure, int penStyle);

class DragFeedback {
public:
    explicit DragFeedback(const Window& window) : m_window(window) {}

    // In place of what was shown.
    void Show(std::vector<Figure> figures);
    void Erase() { Show({}); }
    void AddPoint(POINT point, bool beginsFigure);

    void Paint(HDC dc) const;

private:
    void Repaint() const;

    const Window& m_window;
    std::vector<Figure> m_figures;
};

} // namespace editor
