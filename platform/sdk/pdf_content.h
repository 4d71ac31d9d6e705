// Images of a PDF document, and the objects that a parsed page draws. [any thread]
//
// A content object belongs to its page, until that is parsed again or destroyed. The document
// shows a changed image once a generator has written the page's content anew.

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/sdk/pdf_page.h"

HOST_HANDLE(HostPdfImage);
HOST_HANDLE(HostPageObj);
HOST_HANDLE(HostColorState);
HOST_HANDLE(HostPdfColor);
HOST_HANDLE(HostPdfPageGenerator);

inline constexpr uint32_t kPdfNoMatte = 0xFFFFFFFF;

HOST_FAMILY(PdfImage, 46);
HOST_OPERATION(PdfImage, 0, HostPdfImage, HostPdfImageNew, (HostPdfDoc doc));
// Its stream stays in the document.
HOST_OPERATION(PdfImage, 1, void, HostPdfImageDestroy, (HostPdfImage image));
// Copies the pixels into a new indirect image XObject, always compressed without loss. Its soft
// mask is `mask` or, when that is null, the bitmap's alpha.
HOST_OPERATION(PdfImage, 2, int, HostPdfImageSetBitmap,
               (HostPdfImage image, HostBitmap bitmap, int compress, HostBitmap mask));
// That XObject, owned by the document; null before a bitmap was set.
HOST_OPERATION(PdfImage, 3, HostPdfStream, HostPdfImageGetStream, (HostPdfImage image));
// The decoded picture, or null. When it has a mask, that is stored in `*mask`. The caller owns
// both. A stencil comes as an alpha mask. A matte is already taken out, and reported as none.
HOST_OPERATION(PdfImage, 4, HostBitmapSource, HostPdfImageLoadDib,
               (HostPdfImage image, HostBitmapSource* mask, uint32_t* matte, int, int, int));

enum HostPageObjType : int {
    kPageObjInvalid = 0,
    kPageObjText = 1,
    kPageObjPath = 2,
    kPageObjImage = 3,
    kPageObjShading = 4,
    kPageObjForm = 5,
};

using HostPagePosition = size_t;
inline constexpr HostPagePosition kPagePositionEnd = 0;

HOST_OPERATION(PdfPage, 20, HostPagePosition, HostPdfPageGetFirstObjectPosition,
               (HostPdfPage page));
HOST_OPERATION(PdfPage, 21, HostPagePosition, HostPdfPageGetNextObjectPosition,
               (HostPdfPage page, HostPagePosition position));
HOST_OPERATION(PdfPage, 22, HostPageObj, HostPdfPageGetObjectAt,
               (HostPdfPage page, HostPagePosition position));

HOST_FAMILY(PageObj, 47);
HOST_OPERATION(PageObj, 0, HostPageObjType, HostPageObjGetType, (HostPageObj object));
// Fills a state that the caller made.
HOST_OPERATION(PageObj, 1, void, HostPageObjGetColorState,
               (HostPageObj object, HostColorState* state));

HOST_FAMILY(ImageObj, 48);
// Owned by the object, until it gets another image.
HOST_OPERATION(ImageObj, 0, HostPdfImage, HostImageObjGetImage, (HostPageObj object));
// The image must have been given a bitmap. The caller still destroys it.
HOST_OPERATION(ImageObj, 1, int, HostImageObjSetImage, (HostPageObj object, HostPdfImage image));

HOST_FAMILY(ColorState, 49);
HOST_OPERATION(ColorState, 0, HostColorState, HostColorStateNew, ());
HOST_OPERATION(ColorState, 1, void, HostColorStateDestroy, (HostColorState state));
// Owned by the state.
HOST_OPERATION(ColorState, 2, HostPdfColor, HostColorStateGetFillColor, (HostColorState state));

HOST_FAMILY(PdfColor, 50);
// Each from 0 to 255.
HOST_OPERATION(PdfColor, 0, int, HostPdfColorGetRgb,
               (HostPdfColor color, int* red, int* green, int* blue));

HOST_FAMILY(PdfPageGenerator, 51);
// The page must outlive the generator.
HOST_OPERATION(PdfPageGenerator, 0, HostPdfPageGenerator, HostPdfPageGeneratorNew,
               (HostPdfPage page));
HOST_OPERATION(PdfPageGenerator, 1, void, HostPdfPageGeneratorDestroy,
               (HostPdfPageGenerator generator));
// Fails for a page that was not parsed.
HOST_OPERATION(PdfPageGenerator, 2, int, HostPdfPageGeneratorStart,
               (HostPdfPageGenerator generator, void* reserved));
// Does all the work. When it fails, the page is as it was.
HOST_OPERATION(PdfPageGenerator, 3, int, HostPdfPageGeneratorContinue,
               (HostPdfPageGenerator generator, void* reserved));

using HostPdfImageGuard = HostGuard<HostPdfImage, HostPdfImageDestroy>;
using HostColorStateGuard = HostGuard<HostColorState, HostColorStateDestroy>;
using HostPdfPageGeneratorGuard = HostGuard<HostPdfPageGenerator, HostPdfPageGeneratorDestroy>;
