/*
 * Formats an annotation's type, size and change date as a tip, and lets plug-ins control its
 * timing. StartDelay sets a timer on the view's window; when it fires, AnnotationMouse::OnTimer
 * calls Show. The host functions reach the tip through the active view, and do nothing without
 * one.
 */
#include "platform/editor/annotations/hover_tip.h"
#include "platform/editor/annotations/mouse.h"
#include "platform/editor/documents/documents.h"

namespace editor {
namespace {

// For 96 DPI.
constexpr int kBelowPointer = 22;

std::wstring Description(const Annotation& annotation)
{
    const RECT shown = annotation.DeviceRect();
    const HostFloatRect rect = annotation.Rect();
    LONG width = ToPixel(rect.Width());
    LONG height = ToPixel(rect.Height());
    // The tip states the size as the user sees it. An annotation of 200 by 50 that is displayed
    // upright has a tall device rectangle, so the two numbers are swapped to 50 × 200.
    if ((Width(shown) > Height(shown)) != (width > height))
        std::swap(width, height);
    std::wstring text = std::to_wstring(width) + L" \u00D7 " + std::to_wstring(height) + L" pt";
    if (const std::optional<DateTime> date = annotation.Modified())
        text += L"\nChanged " + Describe(*date);
    return text;
}

} // namespace

void HoverTip::StartDelay(int milliseconds) const
{
    SetTimer(m_window, kTimer, static_cast<UINT>(milliseconds), nullptr);
}

void HoverTip::Show(const Annotation& annotation, POINT pointer)
{
    m_shown.emplace(m_window, Tooltip::Showing::WhenTold);
    m_shown->Offer({}, annotation.Handler().TypeName(), Description(annotation));
    m_shown->ShowAt({pointer.x, pointer.y + Scaled(kBelowPointer)});
}

void HoverTip::Dismiss()
{
    // Hiding alone would leave a running delay to bring the tip back.
    StopDelay();
    Hide();
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerStartHoverTimer, (HostAnnotHandler, int milliseconds))
{
    if (const DocumentView* view = ActiveView())
        view->Mouse().Tip().StartDelay(milliseconds);
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerStopHoverTimer, (HostAnnotHandler))
{
    if (const DocumentView* view = ActiveView())
        view->Mouse().Tip().StopDelay();
}

HOST_IMPLEMENTATION(void, HostAnnotUiHideTip, ())
{
    if (const DocumentView* view = ActiveView())
        view->Mouse().Tip().Hide();
}

} // namespace editor
