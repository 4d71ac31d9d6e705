// A vertical scroll bar whose value runs over the whole of its range.

#pragma once

#include "platform/toolkit/element.h"
#include "platform/toolkit/signal.h"

namespace TesselLib {

class TESSEL_API ScrollBar : public BaseGUIObject {
public:
    // When the user moves the bar, and after every SetValue, even to the value it had.
    Signal<int> ValueChanged;

    explicit ScrollBar(BaseGUIObject& parent);

    void SetRange(int minimum, int maximum);
    void SetLineStep(int step);
    void SetPageStep(int step);
    void SetValue(int value); // limited to the range
    int GetValue() const { return m_value; }

    int ContentWidth() const override;

protected:
    void OnScroll(int request) override;
    bool IsNative() const override { return true; }

private:
    int RequestedValue(int request) const;
    void UpdateThumb();

    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    int m_lineStep = 1;
    int m_pageStep = 1;
};

} // namespace TesselLib
