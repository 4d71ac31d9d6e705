/*
 * Plays a user who places, moves, resizes, turns and pastes signature annotations in the editor's
 * window, and checks what comes of it. Actions go in as window messages or clicks on the ribbon.
 * Results are read along two paths: the annotation's PDF objects, and the pixels that the window
 * shows. MoveAndUndo, ResizeFromCornerAndUndo and MoveToTurnedPageAndBack record a Placement, undo
 * their change and compare, while TurnByAThird and MakeGrownSizeTheDefault leave theirs in place.
 * The page numbers and the tab used here fit the documents that OpenDocuments makes.
 */
#include "tests/support/placing_driver.h"

#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/sdk/annot_handler.h"
#include "platform/sdk/document.h"
#include "platform/sdk/strings.h"
#include "platform/sdk/tool.h"
#include "platform/sdk/view.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"

#include <gmock/gmock.h>

#include <cmath>

namespace test {

PlacingDriver::PlacingDriver(editor::Profile& profile, Path folder) : m_files(std::move(folder))
{
    // The signature and the preference are in the profile before the window is made, so it can
    // start with them. The ink must be red, because most pixel checks look for red.
    StoreSignatures(profile, {{kRedInk}});
    profile.preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
    m_window.emplace();
}

HostDoc PlacingDriver::OpenDocuments()
{
    m_second = WriteTextPdf(m_files / L"second.pdf", {"Second"});
    // The third page is as large as the others, 612 by 792, but its box starts at 100, 200. Its
    // text moves along, from 72, 700 to 172, 900.
    m_first = WritePdf(m_files / L"first.pdf",
                       {{TextContent("Upright")},
                        {TextContent("Turned"), "/Rotate 90"},
                        {TextContent("Moved", 172, 900), "/MediaBox [100 200 712 992]"}});
    // Opened first, this document has the first tab, which PasteIntoOtherDocument clicks. The one
    // opened after it is returned.
    m_window->Open(m_second);
    return m_window->Open(m_first);
}

std::vector<HostViewAnnot> SignAnnotsOf(HostDoc doc)
{
    std::vector<HostViewAnnot> annots;
    // Without a document the count is 0 and the list stays empty.
    for (int i = 0, count = doc ? HostDocCountAnnots(doc) : 0; i < count; ++i) {
        const HostViewAnnot annot = HostDocGetAnnot(doc, i);
        HostByteStringGuard subtype;
        HostAnnotGetSubtype(HostViewAnnotGetAnnot(annot), subtype.put());
        if (subtype.view() == "VelmorSign")
            annots.push_back(annot);
    }
    return annots;
}

std::vector<HostViewAnnot> PlacingDriver::SignAnnots() const
{
    return SignAnnotsOf(HostAppGetActiveDoc());
}

HostPdfDict PlacingDriver::Dict(HostViewAnnot annot)
{
    return HostAnnotGetDict(HostViewAnnotGetAnnot(annot));
}

HostFloatRect PlacingDriver::RectOf(HostViewAnnot annot)
{
    return HostAnnotGetRect(HostViewAnnotGetAnnot(annot));
}

int PlacingDriver::IntegerOf(HostViewAnnot annot, const char* key)
{
    return HostPdfDictGetInteger(Dict(annot), key);
}

// Gives the object number of the normal appearance. Two annotations of a document with the same
// number share one form.
int PlacingDriver::AppearanceOf(HostViewAnnot annot)
{
    return HostPdfObjGetObjNum(HostPdfDictGetStream(HostPdfDictGetDict(Dict(annot), "AP"), "N"));
}

HostPdfDict PlacingDriver::FormOf(HostViewAnnot annot) const
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(HostViewAnnotGetDoc(annot));
    return HostPdfObjGetDict(HostPdfDocGetIndirect(pdf, AppearanceOf(annot)));
}

std::vector<float> PlacingDriver::MatrixOf(HostPdfDict form)
{
    std::vector<float> values;
    const HostPdfArray matrix = HostPdfDictGetArray(form, "Matrix");
    for (int i = 0, count = HostPdfArrayGetCount(matrix); i < count; ++i)
        values.push_back(HostPdfArrayGetNumber(matrix, i));
    return values;
}

std::string PlacingDriver::NameOf(HostPdfDict dict, const char* key)
{
    HostByteStringGuard name;
    HostPdfDictGetString(dict, key, name.put());
    return name.str();
}

int PlacingDriver::ImageOf(HostPdfDict form)
{
    const HostPdfDict images = HostPdfDictGetDict(HostPdfDictGetDict(form, "Resources"), "XObject");
    return HostPdfObjGetObjNum(HostPdfDictGetStream(images, "ImgSignature"));
}

RECT PlacingDriver::DeviceRectOf(HostViewAnnot annot) const
{
    const HostPageView view = HostViewAnnotGetPageView(annot, 0);
    RECT device{};
    const HostFloatRect rect = RectOf(annot);
    HostPageViewPageToDeviceRect(view, &rect, &device);
    return device;
}

POINT PlacingDriver::DeviceCenterOf(HostViewAnnot annot) const
{
    const RECT device = DeviceRectOf(annot);
    return {(device.left + device.right) / 2, (device.top + device.bottom) / 2};
}

POINT PlacingDriver::RotationGrip() const
{
    const editor::AnnotationRef focus = m_window->View().GetAnnotations().Focus();
    if (!focus)
        throw std::runtime_error("no annotation has the focus");
    return editor::GripPoint(*focus, kDragRotate);
}

POINT PlacingDriver::TurnedRotationGrip(double angle) const
{
    const POINT grip = RotationGrip();
    const POINT center = DeviceCenterOf(Focused());
    const double radius = std::hypot(grip.x - center.x, grip.y - center.y);
    // The angle runs clockwise from straight up, since y grows downwards on the screen. A grip 40
    // pixels above the center starts at 0; turned by 30 degrees it lands 20 to the right and 35
    // above.
    const double start = std::atan2(grip.x - center.x, center.y - grip.y);
    return {center.x + std::lround(radius * std::sin(start + angle)),
            center.y - std::lround(radius * std::cos(start + angle))};
}

namespace {

bool IsRedPixel(COLORREF pixel)
{
    return GetRValue(pixel) > 180 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
}

double ShareIn(const WindowPicture& picture, const RECT& device, bool (*matches)(COLORREF pixel))
{
    int found = 0, all = 0;
    // The rectangle is cut to the picture, so parts outside it do not count. When nothing is left
    // the share is 0.
    for (LONG y = std::max(0L, device.top); y < std::min<LONG>(picture.height, device.bottom);
         ++y) {
        for (LONG x = std::max(0L, device.left); x < std::min<LONG>(picture.width, device.right);
             ++x) {
            found += matches(picture.At(x, y));
            ++all;
        }
    }
    return all ? static_cast<double>(found) / all : 0;
}

} // namespace

double PlacingDriver::RedShareIn(HostViewAnnot annot) const
{
    return RedShareIn(DeviceRectOf(annot));
}

double PlacingDriver::RedShareIn(const RECT& device) const
{
    // Pending painting is done first, or the capture could show the window as it was before the
    // last change.
    UpdateWindow(m_window->View().Hwnd());
    return ShareIn(CaptureWindow(m_window->View().Hwnd()), device, IsRedPixel);
}

double PlacingDriver::GreenShareIn(HostViewAnnot annot) const
{
    UpdateWindow(m_window->View().Hwnd());
    return ShareIn(CaptureWindow(m_window->View().Hwnd()), DeviceRectOf(annot), [](COLORREF pixel) {
        return GetGValue(pixel) > 180 && GetRValue(pixel) < 90 && GetBValue(pixel) < 90;
    });
}

std::vector<bool> PlacingDriver::RedCellsIn(HostViewAnnot annot) const
{
    constexpr int kCells = 8;
    UpdateWindow(m_window->View().Hwnd());
    const WindowPicture picture = CaptureWindow(m_window->View().Hwnd());
    const RECT device = DeviceRectOf(annot);
    const LONG width = device.right - device.left, height = device.bottom - device.top;
    std::vector<bool> cells;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // Multiplying before dividing makes neighbours share an edge, without gaps. At a width
            // of 60, column 1 runs from 7 to 15 and column 2 from 15 to 22. Row r, column c ends
            // up at index 8 * r + c.
            const RECT cell{device.left + width * column / kCells,
                            device.top + height * row / kCells,
                            device.left + width * (column + 1) / kCells,
                            device.top + height * (row + 1) / kCells};
            cells.push_back(ShareIn(picture, cell, IsRedPixel) > 0.3);
        }
    }
    return cells;
}

bool PlacingDriver::IsRedAt(HostViewAnnot annot, double x, double y) const
{
    const HWND window = m_window->View().Hwnd();
    UpdateWindow(window);
    const RECT device = DeviceRectOf(annot);
    const HDC dc = GetDC(window);
    // x and y are shares of the annotation's width and height from its upper left corner. Outside
    // the window GetPixel gives CLR_INVALID, whose green is 255, so such a point is not red.
    const COLORREF pixel =
        GetPixel(dc, device.left + static_cast<int>(x * (device.right - device.left)),
                 device.top + static_cast<int>(y * (device.bottom - device.top)));
    ReleaseDC(window, dc);
    return IsRedPixel(pixel);
}

bool PlacingDriver::LooksUpright(HostViewAnnot annot) const
{
    // The points fit the shape of the stored signature and are uneven on purpose of the test: the
    // first and the last mirror each other, and one must be red and the other not, so a picture
    // flipped left to right fails.
    return IsRedAt(annot, 0.04, 0.35) && IsRedAt(annot, 0.6, 0.9) && !IsRedAt(annot, 0.7, 0.3) &&
           !IsRedAt(annot, 0.96, 0.35);
}

void PlacingDriver::DragInWindow(POINT from, POINT to, UINT keys) const
{
    constexpr int kSteps = 6;
    m_window->SendMouse(WM_MOUSEMOVE, from, keys);
    m_window->SendMouse(WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
    for (int step = 1; step <= kSteps; ++step) {
        // From 0, 0 to 60, 30 the pointer stops at 10, 5, then 20, 10 and so on. The last step
        // lands exactly on the target, as multiplying comes before dividing.
        m_window->SendMouse(
            WM_MOUSEMOVE,
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps},
            keys | MK_LBUTTON);
        UpdateWindow(m_window->View().Hwnd());
    }
    m_window->SendMouse(WM_LBUTTONUP, to, keys);
    PumpMessages();
}

void PlacingDriver::Undo() const
{
    m_window->Click("Home_Edit_Undo");
}

HostViewAnnot PlacingDriver::Focused() const
{
    return HostDocGetFocusAnnot(HostAppGetActiveDoc());
}

namespace {

void CALLBACK PickFirstItem(HWND window, UINT, UINT_PTR timer, DWORD)
{
    // A window timer repeats until it is killed, and a second round of keys would go to whatever
    // is open by then.
    KillTimer(window, timer);
    for (const WPARAM key : {VK_DOWN, VK_RETURN}) {
        PostMessageW(window, WM_KEYDOWN, key, 1);
        PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    }
}

} // namespace

void PlacingDriver::ChooseFirstMenuItemAt(POINT point) const
{
    const HWND window = m_window->View().Hwnd();
    // The timer is set before the message is sent, because a menu opened inside SendMessageW holds
    // up this call until it closes. The menu's own message loop then runs the callback, which
    // posts the keys.
    SetTimer(window, 0x5157, 200, PickFirstItem);
    POINT screen = point;
    // WM_CONTEXTMENU carries screen coordinates, while `point` is in the window's.
    ClientToScreen(window, &screen);
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(screen.x, screen.y));
    PumpMessages();
}

bool PlacingDriver::ShowsRedAround(PagePoint point) const
{
    const POINT center = m_window->Reach(point);
    // The box of 50 by 16 points lies within a signature of 60 by 20 around the same center.
    const LONG across = std::lround(25 * m_window->View().PixelsPerPoint());
    const LONG down = std::lround(8 * m_window->View().PixelsPerPoint());
    return RedShareIn(
               RECT{center.x - across, center.y - down, center.x + across, center.y + down}) > 0.05;
}

void PlacingDriver::ChooseSignature(size_t position) const
{
    m_window->ClickGalleryItem("Velmor_Sign_Sign_Style", 2 * position);
}

std::string PlacingDriver::ActiveToolName() const
{
    HostByteStringGuard name;
    HostToolGetName(HostAppGetActiveTool(), name.put());
    return name.str();
}

void PlacingDriver::UseHandTool() const
{
    HostAppSetActiveTool(HostAppGetToolByName("Hand"), 1);
}

POINT PlacingDriver::Offset(POINT point, double right, double down) const
{
    // The distances are in points. At 1.5 pixels per point, 90 to the right becomes 135 pixels.
    const double pixels = m_window->View().PixelsPerPoint();
    return {point.x + std::lround(right * pixels), point.y + std::lround(down * pixels)};
}

void PlacingDriver::Select(HostViewAnnot annot) const
{
    const RECT client = m_window->View().ClientRect();
    if (!PtInRect(&client, DeviceCenterOf(annot)))
        m_window->View().CentreOn(DeviceCenterOf(annot));
    // Worked out again, because centring the view moves the annotation in the window.
    const POINT center = DeviceCenterOf(annot);
    m_window->SendMouse(WM_MOUSEMOVE, center);
    m_window->SendMouse(WM_LBUTTONDOWN, center, MK_LBUTTON);
    m_window->SendMouse(WM_LBUTTONUP, center);
    PumpMessages();
}

HostViewAnnot PlacingDriver::WithRect(const HostFloatRect& rect) const
{
    const std::vector<HostViewAnnot> annots = SignAnnots();
    // The rectangles must match exactly, and the first match wins.
    const auto found = std::ranges::find(annots, rect, &RectOf);
    return found == annots.end() ? nullptr : *found;
}

using testing::ElementsAre;

void PlacingDriver::PlaceOnEveryKindOfPage() const
{
    // The later steps build on the earlier annotations, which are taken by their place in the
    // list. A wrong count therefore ends the method at once.
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);
    const HostViewAnnot clicked = SignAnnots()[0];
    const HostFloatRect rect = RectOf(clicked);
    EXPECT_NEAR((rect.left + rect.right) / 2, 200, 1);
    // The click is measured from the top of the page and the rectangle from its bottom, so 300
    // down is 492 up.
    EXPECT_NEAR((rect.bottom + rect.top) / 2, 792 - 300, 1);
    EXPECT_NEAR(rect.Width(), 60, 1);
    EXPECT_NEAR(rect.Height(), 20, 1);
    EXPECT_EQ(IntegerOf(clicked, "Rotate"), 0);
    EXPECT_EQ(IntegerOf(clicked, "Index"), 0);
    EXPECT_TRUE(HostPdfDictGetBoolean(Dict(clicked), "FullName"));
    const HostPdfDict form = FormOf(clicked);
    EXPECT_EQ(NameOf(form, "Type"), "XObject");
    EXPECT_EQ(NameOf(form, "Subtype"), "Form");
    EXPECT_THAT(MatrixOf(form), ElementsAre(1, 0, 0, 1, 0, 0));
    EXPECT_EQ(HostPdfDictGetRect(form, "BBox"), (HostFloatRect{0, 0, 300, 100}));
    EXPECT_GT(ImageOf(form), 0);
    EXPECT_TRUE(LooksUpright(clicked));

    m_window->Drag({0, 100, 380}, {0, 250, 400});
    ASSERT_EQ(SignAnnots().size(), 2u);
    const HostViewAnnot dragged = SignAnnots()[1];
    // The drag spans 150 by 20, and the width decides: at 3 to 1, the proportions of the 300 by
    // 100 form, the height becomes 50.
    EXPECT_NEAR(RectOf(dragged).Width(), 150, 2);
    EXPECT_NEAR(RectOf(dragged).Height(), 50, 2);
    EXPECT_EQ(AppearanceOf(dragged), AppearanceOf(clicked));
    // The preview follows the pointer.
    m_window->MoveMouse({0, 400, 390});
    EXPECT_TRUE(ShowsRedAround({0, 400, 390}));
    EXPECT_TRUE(LooksUpright(dragged));

    // On the turned page the form turns back, so that the signature stands upright on the screen.
    m_window->ClickPage({1, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 3u);
    const HostViewAnnot turned = SignAnnots()[2];
    EXPECT_EQ(IntegerOf(turned, "Rotate"), 90);
    // The rectangle is in the page's unturned space, so 60 by 20 on the screen is 20 by 60 here.
    EXPECT_NEAR(RectOf(turned).Width(), 20, 1);
    EXPECT_NEAR(RectOf(turned).Height(), 60, 1);
    EXPECT_NE(AppearanceOf(turned), AppearanceOf(clicked));
    EXPECT_THAT(MatrixOf(FormOf(turned)), ElementsAre(0, 1, -1, 0, 0, 0));
    // The preview follows the pointer, so it is led away before the pixels under it are read.
    m_window->MoveMouse({1, 400, 300});
    EXPECT_TRUE(LooksUpright(turned));

    // Where the page's box starts elsewhere it lands under the pointer all the same.
    m_window->ClickPage({2, 50, 50});
    ASSERT_EQ(SignAnnots().size(), 4u);
    const HostViewAnnot offset = SignAnnots()[3];
    // The box runs from 100, 200 to 712, 992, so a click 50 in and 50 down lands at 100 + 50 = 150
    // and 992 - 50 = 942.
    EXPECT_NEAR((RectOf(offset).left + RectOf(offset).right) / 2, 150, 1);
    EXPECT_NEAR((RectOf(offset).bottom + RectOf(offset).top) / 2, 942, 1);
    EXPECT_EQ(AppearanceOf(offset), AppearanceOf(clicked));
    m_window->MoveMouse({2, 300, 50});
    EXPECT_TRUE(LooksUpright(offset));
}

PlacingDriver::Placement PlacingDriver::PlacementOf(HostViewAnnot annot) const
{
    return {HostPageViewGetPageIndex(HostViewAnnotGetPageView(annot, 0)), RectOf(annot),
            IntegerOf(annot, "Rotate"), AppearanceOf(annot), MatrixOf(FormOf(annot))};
}

void PlacingDriver::ExpectAsBefore(HostViewAnnot annot, const Placement& before) const
{
    // The comparison is exact, so an undo must bring back the same form object, not just an equal
    // one.
    const Placement now = PlacementOf(annot);
    EXPECT_EQ(now.page, before.page);
    EXPECT_EQ(now.rect, before.rect);
    EXPECT_EQ(now.rotate, before.rotate);
    EXPECT_EQ(now.appearance, before.appearance);
    EXPECT_EQ(now.matrix, before.matrix);
    EXPECT_TRUE(LooksUpright(annot));
}

void PlacingDriver::MoveAndUndo(HostViewAnnot annot) const
{
    const Placement before = PlacementOf(annot);
    const RECT device = DeviceRectOf(annot);
    const POINT center = DeviceCenterOf(annot);
    // The distance must clear the annotation's width or height, since the last check wants no red
    // left where it had moved to. 90 by 45 points clears one of 60 by 20.
    DragInWindow(center, Offset(center, 90, 45));
    const RECT moved = DeviceRectOf(annot);
    const double pixels = m_window->View().PixelsPerPoint();
    EXPECT_NEAR((moved.left - device.left) / pixels, 90, 2);
    EXPECT_NEAR((moved.bottom - device.bottom) / pixels, 45, 2);
    EXPECT_NEAR(RectOf(annot).Width(), before.rect.Width(), 0.5);
    EXPECT_EQ(AppearanceOf(annot), before.appearance);
    EXPECT_TRUE(LooksUpright(annot));
    Undo();
    ExpectAsBefore(annot, before);
    EXPECT_LT(RedShareIn(moved), 0.01);
}

void PlacingDriver::ResizeFromCornerAndUndo(HostViewAnnot annot) const
{
    const Placement before = PlacementOf(annot);
    const RECT device = DeviceRectOf(annot);
    // The press lands two pixels inside the corner, to catch its grip.
    DragInWindow({device.right - 2, device.bottom - 2},
                 Offset({device.right, device.bottom}, 90, 30));
    // It keeps its proportions and the corner across, as the screen shows them.
    const HostFloatRect grown = RectOf(annot);
    // A drag of 90 by 30 points takes 60 by 20 to about 150 by 50, which is 2.5 times the width.
    EXPECT_GT(grown.Width(), before.rect.Width() * 2);
    EXPECT_NEAR(grown.Width() / grown.Height(), before.rect.Width() / before.rect.Height(), 0.1);
    const RECT shown = DeviceRectOf(annot);
    EXPECT_NEAR(shown.left, device.left, 2);
    EXPECT_NEAR(shown.top, device.top, 2);
    EXPECT_EQ(AppearanceOf(annot), before.appearance);
    EXPECT_TRUE(LooksUpright(annot));
    Undo();
    ExpectAsBefore(annot, before);
}

// Turns the annotation clockwise by 30 degrees and leaves it so. `other` may be null; if given, it
// must share the annotation's form and still have it afterwards.
void PlacingDriver::TurnByAThird(HostViewAnnot annot, HostViewAnnot other) const
{
    const Placement before = PlacementOf(annot);
    const int image = ImageOf(FormOf(annot));
    const RECT device = DeviceRectOf(annot);
    DragInWindow(RotationGrip(), TurnedRotationGrip(M_PI / 6));
    const int rotate = IntegerOf(annot, "Rotate");
    // A clockwise turn lowers the value: from 0 it goes to about -30, and the matrix then starts
    // with 0.866 and -0.5.
    EXPECT_NEAR(rotate, before.rotate - 30, 1);
    // A form of its own, over the same image.
    EXPECT_NE(AppearanceOf(annot), before.appearance);
    const std::vector<float> matrix = MatrixOf(FormOf(annot));
    ASSERT_EQ(matrix.size(), 6u);
    EXPECT_NEAR(matrix[0], std::cos(rotate * M_PI / 180), 0.001);
    EXPECT_NEAR(matrix[1], std::sin(rotate * M_PI / 180), 0.001);
    EXPECT_EQ(ImageOf(FormOf(annot)), image);
    const RECT turned = DeviceRectOf(annot);
    // The rectangle encloses the turned signature. For 60 by 20 its height becomes 60 * 0.5 + 20 *
    // 0.866, about 47, which is more than twice 20.
    EXPECT_GT(turned.bottom - turned.top, (device.bottom - device.top) * 2);
    EXPECT_GT(RedShareIn(annot), 0.05);
    if (other) {
        EXPECT_EQ(AppearanceOf(other), before.appearance);
        EXPECT_EQ(MatrixOf(FormOf(other)), before.matrix);
        EXPECT_TRUE(LooksUpright(other));
    }
}

HostViewAnnot PlacingDriver::MoveToTurnedPageAndBack(HostViewAnnot annot) const
{
    m_window->Click("Home_View_ZoomOut");
    m_window->Click("Home_View_ZoomOut");
    const Placement before = PlacementOf(annot);
    const size_t count = SignAnnots().size();
    // Device coordinates change with the zoom, so they are read after the two clicks.
    const RECT page = m_window->View().Page(1).DeviceRect();
    DragInWindow(DeviceCenterOf(annot), {(page.left + page.right) / 2, page.top + 60});

    // The moved annotation is found by the focus and not through the handle passed in. The checks
    // are EXPECT with an if, because ASSERT cannot be used in a method that returns a value.
    const HostViewAnnot moved = Focused();
    EXPECT_TRUE(moved);
    if (moved) {
        EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(moved, 0)), 1);
        EXPECT_EQ(IntegerOf(moved, "Rotate"), 90);
        EXPECT_THAT(MatrixOf(FormOf(moved)), ElementsAre(0, 1, -1, 0, 0, 0));
        EXPECT_TRUE(LooksUpright(moved));
    }
    Undo();
    EXPECT_EQ(SignAnnots().size(), count);
    // It is back in its page's list, behind the others.
    const HostViewAnnot back = WithRect(before.rect);
    EXPECT_TRUE(back);
    if (back)
        ExpectAsBefore(back, before);
    return back;
}

HostFloatRect PlacingDriver::MakeGrownSizeTheDefault(HostViewAnnot annot) const
{
    const RECT device = DeviceRectOf(annot);
    // From two pixels inside the corner, this is a drag of 60 by 20 pixels.
    DragInWindow({device.right - 2, device.bottom - 2}, {device.right + 58, device.bottom + 18});
    const HostFloatRect grown = RectOf(annot);
    ChooseFirstMenuItemAt(DeviceCenterOf(annot));
    return grown;
}

void PlacingDriver::ExpectSizeOf(HostViewAnnot annot, const HostFloatRect& grown)
{
    // The size is expected in whole points, with the fraction cut off: a grown width of 83.7 must
    // give 83, within 0.5.
    EXPECT_NEAR(RectOf(annot).Width(), std::trunc(grown.Width()), 0.5);
    EXPECT_NEAR(RectOf(annot).Height(), std::trunc(grown.Height()), 0.5);
}

HostViewAnnot PlacingDriver::PasteIntoOtherDocument() const
{
    // An annotation must have been copied before, and this document must not hold one yet, as
    // exactly one is expected after the paste.
    m_window->ClickTab(0);
    m_window->MoveMouse({0, 300, 300});
    m_window->PressKey('V', VK_CONTROL);
    EXPECT_EQ(SignAnnots().size(), 1u);
    // EXPECT_EQ does not stop the method, so this keeps the index below within the list.
    if (SignAnnots().size() != 1)
        return nullptr;
    const HostViewAnnot pasted = SignAnnots()[0];
    EXPECT_GT(AppearanceOf(pasted), 0);
    EXPECT_EQ(HostPdfDictGetRect(FormOf(pasted), "BBox"), (HostFloatRect{0, 0, 300, 100}));
    EXPECT_GT(ImageOf(FormOf(pasted)), 0);
    EXPECT_TRUE(LooksUpright(pasted));
    return pasted;
}

} // namespace test
