/*
 * Plays a user at one editor frame by sending window messages straight to its windows, at points
 * taken from their current layout. Actions go through Use, which refuses a frame blocked by a
 * dialog and activates the right one; Frame alone only checks that it is still open. Ribbon clicks
 * first bring up the element's category and then look for the part, while page clicks first scroll
 * the point into view. Key and button state is set by hand next to the messages, and most actions
 * end by pumping what they caused to be posted.
 */
#include "tests/support/window_driver.h"
#include "platform/editor/documents/opening.h"
#include "tests/support/editor_test.h"

namespace test {
namespace {

using namespace editor;
using Kind = RibbonPart::Kind;

void Require(bool condition, const std::string& failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

// Sent messages leave the thread's key table untouched, so code that asks GetKeyState needs it set
// here. The high bit, 0x80, means down; reading the table first preserves the other keys.
void SetKeyDown(UINT virtualKey, bool down)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    state[virtualKey] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

void Send(HWND window, UINT message, POINT point, UINT keys)
{
    SetKeyDown(VK_LBUTTON, keys & MK_LBUTTON);
    SendMessageW(window, message, keys, MAKELPARAM(point.x, point.y));
}

void ClickAt(HWND window, POINT point)
{
    Send(window, WM_MOUSEMOVE, point, 0);
    Send(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
    Send(window, WM_LBUTTONUP, point, 0);
    PumpMessages();
}

void ClickAt(HWND window, const RECT& rect)
{
    ClickAt(window, MiddleOf(rect));
}

bool Shows(const RibbonCategory& category, RibbonElement& element)
{
    return std::ranges::any_of(category.panels, [&](const RibbonPanel* panel) {
        return panel->visible && std::ranges::count(panel->elements, &element);
    });
}

} // namespace

ShownFrame::ShownFrame(editor::Frame& frame)
{
    // Only a weak reference is kept, so the test does not hold a closed frame alive.
    for (const auto& each : The<Frames>().All()) {
        if (each.get() == &frame)
            m_frame = each;
    }
}

editor::Frame& ShownFrame::Frame() const
{
    Require(IsOpen(), "the frame has closed");
    return *m_frame.lock();
}

editor::Frame& ShownFrame::Use() const
{
    // SendMessageW reaches a disabled window too, so without this check a test could click where a
    // user cannot.
    Require(IsWindowEnabled(Frame().Hwnd()), "a dialog blocks the frame");
    if (The<Frames>().Active() != &Frame()) {
        SetActiveWindow(Frame().Hwnd());
        The<Frames>().Activate(Frame());
    }
    return Frame();
}

DocumentView& ShownFrame::View() const
{
    Require(FrontView(Frame()) != nullptr, "the front tab is no document");
    return *FrontView(Frame());
}

std::vector<std::wstring> ShownFrame::TabTitles() const
{
    std::vector<std::wstring> titles;
    for (const auto& tab : Frame().Tabs())
        titles.push_back(tab->Title());
    return titles;
}

HostDoc ShownFrame::Open(const Path& file) const
{
    // OpenDocument is not told a frame, so this one is made the active one first.
    Use();
    const auto document = OpenDocument(file);
    PumpMessages();
    return document ? document->Handle() : nullptr;
}

void ShownFrame::Close() const
{
    SendMessageW(Use().Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
}

void ShownFrame::ClickTab(size_t index) const
{
    const TabStrip& strip = Use().GetTabStrip();
    ClickAt(strip.Hwnd(), strip.TabRect(index));
}

void ShownFrame::CloseTab(size_t index) const
{
    const TabStrip& strip = Use().GetTabStrip();
    ClickAt(strip.Hwnd(), strip.CloseBoxRect(index));
}

RibbonElement& ShownFrame::Element(const std::string& name) const
{
    RibbonElement* element = Frame().GetRibbon().FindElement(name);
    Require(element, "the ribbon has no " + name);
    return *element;
}

bool ShownFrame::IsEnabled(const std::string& element) const
{
    Use();
    // Polling brings the flag up to date; enabled on its own may date from an earlier state.
    Element(element).Poll();
    return Element(element).enabled;
}

void ShownFrame::ShowCategoryOf(RibbonElement& element) const
{
    const Ribbon& ribbon = Use().GetRibbon();
    // Clicks nothing when the active category already shows the element. If the third category
    // holds it, only i = 2 clicks, and the condition then ends the loop. If none shows it, the
    // loop runs out and the caller's ClickPart reports the failure.
    for (size_t i = 0; i < ribbon.Categories().size() && !Shows(ribbon.Active(), element); ++i) {
        if (Shows(*ribbon.Categories()[i], element))
            ClickPart(Kind::Category, nullptr, i);
    }
}

void ShownFrame::ClickPart(Kind kind, const RibbonElement* element, size_t position) const
{
    const RibbonWindow& ribbon = Frame().GetRibbonWindow();
    // While a drop-down is open, parts are looked for in it alone. That is how a click on
    // Kind::DropDown can be followed directly by one on an item inside.
    const PartsWindow* dropDown = ribbon.OpenDropDown();
    const PartsWindow& window = dropDown ? *dropDown : ribbon;
    const auto part = window.Layout().Find(kind, element, position);
    Require(part.has_value(), "the ribbon does not show that of " + (element ? element->name : ""));
    ClickAt(window.Hwnd(), part->rect);
}

void ShownFrame::Click(const std::string& element) const
{
    ShowCategoryOf(Element(element));
    ClickPart(Kind::Button, &Element(element));
}

void ShownFrame::ClickGalleryItem(const std::string& gallery, size_t position) const
{
    RibbonElement& element = Element(gallery);
    ShowCategoryOf(element);
    // An item already visible in the ribbon is clicked there; the drop-down is opened only for one
    // that is not.
    if (!Frame().GetRibbonWindow().Layout().Find(Kind::GalleryItem, &element, position))
        ClickPart(Kind::DropDown, &element);
    ClickPart(Kind::GalleryItem, &element, position);
}

void ShownFrame::ClickDropDownEntry(const std::string& gallery, const std::string& entry) const
{
    ShowCategoryOf(Element(gallery));
    ClickPart(Kind::DropDown, &Element(gallery));
    // The entry is a ribbon element of its own, found by its own name rather than through the
    // gallery.
    ClickPart(Kind::DropDownEntry, &Element(entry));
}

POINT ShownFrame::Locate(PagePoint point) const
{
    // Page points become client pixels: with the page's left edge at 20 and 1.5 pixels per point,
    // x = 100 gives 170. The result can lie outside the window, which Reach takes care of.
    const RECT page = View().Page(point.page).DeviceRect();
    return {page.left + ToPixel(point.x * View().PixelsPerPoint()),
            page.top + ToPixel(point.y * View().PixelsPerPoint())};
}

POINT ShownFrame::Reach(PagePoint point) const
{
    Use();
    const RECT client = View().ClientRect();
    if (!PtInRect(&client, Locate(point)))
        View().CentreOn(Locate(point));
    // Located again, because centring moves the page under the window.
    return Locate(point);
}

void ShownFrame::SendMouse(UINT message, POINT point, UINT keys) const
{
    Send(View().Hwnd(), message, point, keys);
}

void ShownFrame::MoveMouse(PagePoint point) const
{
    SendMouse(WM_MOUSEMOVE, Reach(point));
    UpdateWindow(View().Hwnd());
}

void ShownFrame::ClickPage(PagePoint point) const
{
    ClickAt(View().Hwnd(), Reach(point));
}

void ShownFrame::Drag(PagePoint from, PagePoint to) const
{
    constexpr int kSteps = 4;
    const POINT start = Reach(from);
    // Not Reach, since scrolling to the end point would make the start pixel stale.
    const POINT end = Locate(to);
    SendMouse(WM_MOUSEMOVE, start);
    SendMouse(WM_LBUTTONDOWN, start, MK_LBUTTON);
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the end: from 10 to 50
        // the moves go to 20, 30, 40 and 50.
        SendMouse(WM_MOUSEMOVE,
                  {start.x + (end.x - start.x) * step / kSteps,
                   start.y + (end.y - start.y) * step / kSteps},
                  MK_LBUTTON);
        // Paints at once, so that each step of the drag is drawn instead of only the final state.
        UpdateWindow(View().Hwnd());
    }
    SendMouse(WM_LBUTTONUP, end);
    PumpMessages();
}

void ShownFrame::PressKey(UINT virtualKey, UINT modifier) const
{
    const editor::Frame& frame = Use();
    SetKeyDown(modifier, true);
    // The key goes to the front tab's content, or to the frame when there is no tab. Sent
    // directly, it skips TranslateMessage, so no WM_CHAR follows.
    SendMessageW(frame.FrontTab() ? frame.FrontTab()->Content() : frame.Hwnd(), WM_KEYDOWN,
                 virtualKey, 1);
    SetKeyDown(modifier, false);
    PumpMessages();
}

COLORREF ShownFrame::PixelAt(PagePoint point) const
{
    const POINT pixel = Reach(point);
    // Pending painting has to be done first, or the pixel read would be an old one. A COLORREF
    // keeps red in the low byte, so pure red reads as 0x000000FF.
    UpdateWindow(View().Hwnd());
    const HDC dc = GetDC(View().Hwnd());
    const COLORREF color = GetPixel(dc, pixel.x, pixel.y);
    ReleaseDC(View().Hwnd(), dc);
    return color;
}

WindowPicture ShownFrame::CaptureView() const
{
    UpdateWindow(View().Hwnd());
    return CaptureWindow(View().Hwnd());
}

void ShownFrame::SaveScreenshot(const std::wstring& name) const
{
    RedrawWindow(Frame().Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Needs the qualifier, because inside the class the plain name finds this method.
    test::SaveScreenshot(Frame().Hwnd(), name);
}

} // namespace test
