// A surface to write on with the mouse. It keeps the pointer from the left button's press to its
// release and meanwhile shows the stroke, on top of whatever the Paint event draws. Finished
// strokes are not kept: its owner collects them from the mouse events and paints them.

#pragma once

#include <memory>
#include <vector>

#include "platform/toolkit/element.h"

namespace TesselLib {

class TESSEL_API DrawElement : public BaseGUIObject {
public:
    explicit DrawElement(BaseGUIObject& parent);

    void SetBorder(bool border);
    void SetLineColor(RGBColor color);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintOverlay(Canvas& canvas) override;

private:
    void ExtendStroke(LPARAM position);

    bool m_border = true;
    RGBColor m_lineColor;
    std::vector<Point> m_stroke; // in paint coordinates
};

} // namespace TesselLib
