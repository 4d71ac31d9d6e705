// A page of a PDF document: its geometry, and the parsing of its content. [any thread]
//
// Page space is the PDF's own: y grows upwards, and the page's /Rotate is not applied. Operations
// on a page fail once its document has closed.

#pragma once

#include "platform/sdk/pdf_objects.h"

HOST_HANDLE(HostPdfPage);
HOST_HANDLE(HostParseOptions);

HOST_FAMILY(ParseOptions, 40);
// With `textOnly`, parsing lists text objects alone. The host always reads marked content, keeps
// a form as one object and decodes inline images.
HOST_OPERATION(ParseOptions, 0, HostParseOptions, HostParseOptionsNew,
               (int textOnly, int markedContent, int separateForms, int decodeInlineImages));
HOST_OPERATION(ParseOptions, 1, void, HostParseOptionsDestroy, (HostParseOptions options));

HOST_FAMILY(PdfPage, 41);
HOST_OPERATION(PdfPage, 0, HostPdfPage, HostPdfPageNew, ());
HOST_OPERATION(PdfPage, 1, void, HostPdfPageDestroy, (HostPdfPage page));
// Makes the object stand for that page. The host caches images whatever `cacheImages` asks.
HOST_OPERATION(PdfPage, 2, int, HostPdfPageLoad,
               (HostPdfPage page, HostPdfDoc doc, HostPdfDict pageDict, int cacheImages));
// Lists the page's content objects, as far as the content can be read. `options` may be null.
HOST_OPERATION(PdfPage, 3, int, HostPdfPageParseContent,
               (HostPdfPage page, HostParseOptions options));
HOST_OPERATION(PdfPage, 4, HostPdfDict, HostPdfPageGetDict, (HostPdfPage page));
// The page's entry, or that of the nearest page tree node above it; null when none has one.
HOST_OPERATION(PdfPage, 5, HostPdfObj, HostPdfPageGetInheritedAttr,
               (HostPdfPage page, const char* key));
// What is shown of the page, in page space: the crop box within the media box. All zero when
// the media box encloses nothing.
HOST_OPERATION(PdfPage, 6, HostFloatRect, HostPdfPageGetBBox, (HostPdfPage page));
// The size of that box after the page's /Rotate.
HOST_OPERATION(PdfPage, 7, float, HostPdfPageGetWidth, (HostPdfPage page));
HOST_OPERATION(PdfPage, 8, float, HostPdfPageGetHeight, (HostPdfPage page));
// Applies /Rotate and takes the box to (0, 0, width, height), y still upwards.
HOST_OPERATION(PdfPage, 9, HostMatrix, HostPdfPageGetPageMatrix, (HostPdfPage page));
// Takes the box to that device rectangle, turned clockwise by `quarterTurns` beyond its /Rotate.
HOST_OPERATION(PdfPage, 10, HostMatrix, HostPdfPageGetDisplayMatrix,
               (HostPdfPage page, int left, int top, int width, int height, int quarterTurns));

using HostParseOptionsGuard = HostGuard<HostParseOptions, HostParseOptionsDestroy>;
using HostPdfPageGuard = HostGuard<HostPdfPage, HostPdfPageDestroy>;
