// A page view's conversions and repaints, on values. [UI thread]

#pragma once

#include "platform/sdk/view.h"

RECT GetPageDeviceRect(HostPageView view);
RECT ToDeviceRect(HostPageView view, const HostFloatRect& rect);
HostFloatRect ToPageRect(HostPageView view, const RECT& rect);
HostFloatPoint ToPagePoint(HostPageView view, POINT point);

// Both are 0, 90, 180 or 270: the page's own /Rotate, and that with the view's rotation on top.
int GetPageRotation(HostPageView view);
int GetDisplayedRotation(HostPageView view);

// The outline of a drag, which the host draws until the next step of it.
void AddTrackingOutline(HostPageView view, const RECT& rect);

// In the view's window, with erasing.
void InvalidateDeviceRect(HostPageView view, const RECT& rect);
// Through the host, as a region of the page.
void InvalidatePageRect(HostPageView view, const HostFloatRect& rect);
