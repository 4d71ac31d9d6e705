#include "tests/signing/placing_test.h"

#include "platform/sdk/cursor.h"
#include "platform/sdk/tool.h"
#include "plugin/app/app.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/exports.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"
#include "store/signature_item.h"
#include "store/store_loader.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"

PlacingTest::PlacingTest()
{
    test::StoreSignatures(Profile(), {{test::kRedInk}});
    // A returning user, so that no welcome stands in the way.
    Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
    m_window.emplace();
    StartLinkedPlugin(PlugInMain);
}

PlacingTest::~PlacingTest()
{
    m_window.reset();
}

HostDoc PlacingTest::OpenDocuments()
{
    m_second = test::WriteTextPdf(m_folder / L"second.pdf", {"Second"});
    m_first =
        test::WritePdf(m_folder / L"first.pdf",
                       {{test::TextContent("Upright")},
                        {test::TextContent("Turned"), "/Rotate 90"},
                        {test::TextContent("Moved", 172, 900), "/MediaBox [100 200 712 992]"}});
    m_window->Open(m_second);
    return m_window->Open(m_first);
}

std::vector<HostViewAnnot> PlacingTest::SignAnnots() const
{
    std::vector<HostViewAnnot> annots;
    const HostDoc doc = HostAppGetActiveDoc();
    for (int i = 0, count = HostDocCountAnnots(doc); i < count; ++i) {
        if (IsSignAnnot(HostDocGetAnnot(doc, i)))
            annots.push_back(HostDocGetAnnot(doc, i));
    }
    return annots;
}

HostPdfDict PlacingTest::Dict(HostViewAnnot annot)
{
    return GetAnnotDict(annot);
}

HostFloatRect PlacingTest::RectOf(HostViewAnnot annot)
{
    return GetAnnotPageRect(annot);
}

int PlacingTest::IntegerOf(HostViewAnnot annot, const char* key)
{
    return HostPdfDictGetInteger(Dict(annot), key);
}

int PlacingTest::AppearanceOf(HostViewAnnot annot)
{
    return GetAnnotAppearance(Dict(annot));
}

HostPdfDict PlacingTest::FormOf(HostViewAnnot annot) const
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(HostViewAnnotGetDoc(annot));
    return HostPdfObjGetDict(HostPdfDocGetIndirect(pdf, AppearanceOf(annot)));
}

std::vector<float> PlacingTest::MatrixOf(HostPdfDict form)
{
    std::vector<float> values;
    const HostPdfArray matrix = HostPdfDictGetArray(form, "Matrix");
    for (int i = 0, count = HostPdfArrayGetCount(matrix); i < count; ++i)
        values.push_back(HostPdfArrayGetNumber(matrix, i));
    return values;
}

RECT PlacingTest::DeviceRectOf(HostViewAnnot annot) const
{
    const HostPageView view = HostViewAnnotGetPageView(annot, 0);
    RECT device{};
    const HostFloatRect rect = RectOf(annot);
    HostPageViewPageToDeviceRect(view, &rect, &device);
    return device;
}

POINT PlacingTest::DeviceCenterOf(HostViewAnnot annot) const
{
    const RECT device = DeviceRectOf(annot);
    return {(device.left + device.right) / 2, (device.top + device.bottom) / 2};
}

namespace {

double ShareIn(const test::WindowPicture& picture, const RECT& device,
               bool (*matches)(COLORREF pixel))
{
    int found = 0, all = 0;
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

double PlacingTest::RedShareIn(HostViewAnnot annot) const
{
    UpdateWindow(m_window->View().Hwnd());
    return ShareIn(
        test::CaptureWindow(m_window->View().Hwnd()), DeviceRectOf(annot), [](COLORREF pixel) {
            return GetRValue(pixel) > 180 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
        });
}

double PlacingTest::GreenShareIn(HostViewAnnot annot) const
{
    UpdateWindow(m_window->View().Hwnd());
    return ShareIn(
        test::CaptureWindow(m_window->View().Hwnd()), DeviceRectOf(annot), [](COLORREF pixel) {
            return GetGValue(pixel) > 180 && GetRValue(pixel) < 90 && GetBValue(pixel) < 90;
        });
}

bool PlacingTest::IsRedAt(HostViewAnnot annot, double x, double y) const
{
    const HWND window = m_window->View().Hwnd();
    UpdateWindow(window);
    const RECT device = DeviceRectOf(annot);
    const HDC dc = GetDC(window);
    const COLORREF pixel =
        GetPixel(dc, device.left + static_cast<int>(x * (device.right - device.left)),
                 device.top + static_cast<int>(y * (device.bottom - device.top)));
    ReleaseDC(window, dc);
    return GetRValue(pixel) > 180 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
}

bool PlacingTest::LooksUpright(HostViewAnnot annot) const
{
    return IsRedAt(annot, 0.04, 0.35) && IsRedAt(annot, 0.6, 0.9) && !IsRedAt(annot, 0.7, 0.3) &&
           !IsRedAt(annot, 0.96, 0.35);
}

void PlacingTest::DragInWindow(POINT from, POINT to, UINT keys) const
{
    constexpr int kSteps = 6;
    m_window->SendMouse(WM_MOUSEMOVE, from, keys);
    m_window->SendMouse(WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
    for (int step = 1; step <= kSteps; ++step) {
        m_window->SendMouse(
            WM_MOUSEMOVE,
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps},
            keys | MK_LBUTTON);
        UpdateWindow(m_window->View().Hwnd());
    }
    m_window->SendMouse(WM_LBUTTONUP, to, keys);
    test::PumpMessages();
}

void PlacingTest::Undo() const
{
    m_window->Click("Home_Edit_Undo");
}

HostViewAnnot PlacingTest::Focused() const
{
    return HostDocGetFocusAnnot(HostAppGetActiveDoc());
}

namespace {

void CALLBACK PickFirstItem(HWND window, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(window, timer);
    for (const WPARAM key : {VK_DOWN, VK_RETURN}) {
        PostMessageW(window, WM_KEYDOWN, key, 1);
        PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    }
}

} // namespace

void PlacingTest::ChooseFirstMenuItemAt(POINT point) const
{
    const HWND window = m_window->View().Hwnd();
    SetTimer(window, 0x5157, 200, PickFirstItem);
    POINT screen = point;
    ClientToScreen(window, &screen);
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(screen.x, screen.y));
    test::PumpMessages();
}

void PlacingTest::ChooseSignature(size_t position) const
{
    m_window->ClickGalleryItem(kSignGalleryElement, 2 * position);
}

std::string PlacingTest::ActiveToolName() const
{
    HostByteStringGuard name;
    HostToolGetName(HostAppGetActiveTool(), name.put());
    return name.str();
}

void PlacingTest::UseHandTool() const
{
    HostAppSetActiveTool(HostAppGetToolByName("Hand"), 1);
}
