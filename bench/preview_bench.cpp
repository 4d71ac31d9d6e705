// The placing preview: one move of the pointer, painted, against drawing a page of text.

#include "bench/documents.h"
#include "bench/measure.h"
#include "platform/editor/documents/document.h"
#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/pdf/render.h"
#include "tests/signing/placing_test.h"

namespace bench {
namespace {

class PlacingPreview : public PlacingTest {};

TEST_F(PlacingPreview, OneMoveAgainstRenderingAPageOfText)
{
    const HostDoc doc = m_window->Open(WriteTextPage(m_folder / L"text.pdf"));
    ChooseSignature();
    const HWND window = m_window->View().Hwnd();
    const POINT centre = m_window->Reach({0, 306, 396});
    constexpr int kMoves = 200;
    const double moves = Fastest(3, [&](Stopwatch& watch) {
        watch.Start();
        for (int i = 0; i < kMoves; ++i) {
            // The offset climbs by 3 pixels from -75 to 72 and then jumps back, with half of it
            // vertically (-37 to 36), so no two successive moves go to the same point.
            const LONG step = (i % 50) * 3 - 75;
            m_window->SendMouse(WM_MOUSEMOVE, {centre.x + step, centre.y + step / 2});
            // UpdateWindow has WM_PAINT handled at once if part of the window is invalid. Without
            // it the repaints of many moves could merge into one.
            UpdateWindow(window);
        }
        watch.Stop();
    });

    const HostPageView view = HostDocViewGetPageView(HostDocGetCurrentDocView(doc), 0);
    const HostPdfPage pdfPage = HostPageViewGetPage(view);
    const HostFloatRect whole{0, 0, HostPdfPageGetWidth(pdfPage), HostPdfPageGetHeight(pdfPage)};
    RECT device{};
    // The page is rendered below at the pixel size it has in the view, so both measurements are
    // taken at the same scale.
    HostPageViewPageToDeviceRect(view, &whole, &device);
    const editor::PdfPage page(m_window->Document().Pdf(), 0);
    const double render = Fastest(10, [&](Stopwatch& watch) {
        watch.Start();
        const editor::Bitmap bitmap =
            editor::RenderPage(page, device.right - device.left, device.bottom - device.top,
                               editor::Ground::White, editor::AllAnnotations);
        // Stopped while the bitmap still exists, so freeing it is not timed.
        watch.Stop();
    });

    std::printf("# one move %.2f ms, a page of text of %ld by %ld pixels %.2f ms\n",
                1000 * moves / kMoves, device.right - device.left, device.bottom - device.top,
                1000 * render);
    // `moves` is the time of all 200 moves: with 0.4 s for them and 0.01 s for a rendering, the
    // ratio is 0.002 / 0.01 = 0.2, within the limit.
    Report("pointer_move", moves / kMoves / render, 0.25);
}

} // namespace
} // namespace bench
