// A stored signature: one page of a PDF file with the properties that the host keeps for it, or
// only a picture in memory. [any thread, one thread to an object]
//
// The setters change the object alone; HostSignObjCommit writes its properties into its page.
// After that the host keeps changes of order and size by itself.

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/pdf_page.h"
#include "platform/sdk/strings.h"

HOST_HANDLE(HostSignObj);

// The size mode in which width and height, not the percentages, give the placing size.
inline constexpr int kSignSizeFixed = 4;
// What HostSignObjImportPdf answers for a file that it accepts.
inline constexpr int kSignImportAccepted = 2;

HOST_FAMILY(SignObj, 200);
HOST_OPERATION(SignObj, 0, HostSignObj, HostSignObjNew, ());
// Releases the object; its page stays.
HOST_OPERATION(SignObj, 1, void, HostSignObjDestroy, (HostSignObj object));
// Reads the natural size from the object's page.
HOST_OPERATION(SignObj, 3, int, HostSignObjPrepare, (HostSignObj object));
// Writes the properties into the page, which has a /PieceInfo afterwards. The file is replaced
// whole and keeps its protection.
HOST_OPERATION(SignObj, 4, int, HostSignObjCommit, (HostSignObj object));
// Removes the object's page, and its name, from its file; the file goes with its last page.
// The object must still be released.
HOST_OPERATION(SignObj, 5, int, HostSignObjDelete, (HostSignObj object));
// Accepts a PDF with at least one page that opens without a password. A damaged or encrypted one
// is written in plain form to `*preparedPath`.
HOST_OPERATION(SignObj, 6, int, HostSignObjImportPdf,
               (HostSignObj object, const wchar_t* sourcePath, HostWideString* preparedPath,
                int pageIndex, bool showMessages));

// The picture, which belongs to the object: the one that was set, or its page rendered on a
// transparent ground. Null when there is neither.
HOST_OPERATION(SignObj, 10, HostBitmap, HostSignObjGetBitmap, (HostSignObj object));
// The object takes the bitmap over.
HOST_OPERATION(SignObj, 11, void, HostSignObjSetBitmap, (HostSignObj object, HostBitmap bitmap));
// Takes the picture and the stored properties from a page that is already open.
HOST_OPERATION(SignObj, 12, void, HostSignObjSetPage, (HostSignObj object, HostPdfPage page));
// An object in memory never reads its picture from its file.
HOST_OPERATION(SignObj, 13, void, HostSignObjSetInMemory, (HostSignObj object, int inMemory));

HOST_OPERATION(SignObj, 20, void, HostSignObjGetFilePath,
               (HostSignObj object, HostWideString* path));
HOST_OPERATION(SignObj, 21, void, HostSignObjSetFilePath,
               (HostSignObj object, HostWideString* path));
HOST_OPERATION(SignObj, 22, int, HostSignObjGetPageIndex, (HostSignObj object));
HOST_OPERATION(SignObj, 23, void, HostSignObjSetPageIndex, (HostSignObj object, int index));
// The password is UTF-8; the result is its length.
HOST_OPERATION(SignObj, 24, int, HostSignObjGetPassword,
               (HostSignObj object, HostByteString* password));
HOST_OPERATION(SignObj, 25, void, HostSignObjSetPassword,
               (HostSignObj object, const char* const* password));
HOST_OPERATION(SignObj, 26, void, HostSignObjGetGuid, (HostSignObj object, HostWideString* guid));
HOST_OPERATION(SignObj, 27, void, HostSignObjSetGuid, (HostSignObj object, HostWideString* guid));
HOST_OPERATION(SignObj, 28, void, HostSignObjSetName, (HostSignObj object, HostWideString* name));
HOST_OPERATION(SignObj, 29, void, HostSignObjSetCreator,
               (HostSignObj object, HostByteString* creator));
HOST_OPERATION(SignObj, 30, void, HostSignObjSetKind, (HostSignObj object, int kind));
// Committed as "CloseDel" in the page's private data.
HOST_OPERATION(SignObj, 31, void, HostSignObjSetDeleteOnClose, (HostSignObj object, int deleted));
HOST_OPERATION(SignObj, 32, int, HostSignObjGetOrder, (HostSignObj object));
HOST_OPERATION(SignObj, 33, void, HostSignObjSetOrder, (HostSignObj object, int order));

// The natural size, before the page's /Rotate.
HOST_OPERATION(SignObj, 40, float, HostSignObjGetImageWidth, (HostSignObj object));
HOST_OPERATION(SignObj, 41, float, HostSignObjGetImageHeight, (HostSignObj object));
HOST_OPERATION(SignObj, 42, void, HostSignObjSetImageWidth, (HostSignObj object, float width));
HOST_OPERATION(SignObj, 43, void, HostSignObjSetImageHeight, (HostSignObj object, float height));
// Whether the page is shown with its width and height exchanged.
HOST_OPERATION(SignObj, 44, int, HostSignObjIsRotated, (HostSignObj object));

// The placing size in page units; 0 until it is set.
HOST_OPERATION(SignObj, 50, int, HostSignObjGetWidth, (HostSignObj object));
HOST_OPERATION(SignObj, 51, int, HostSignObjGetHeight, (HostSignObj object));
HOST_OPERATION(SignObj, 52, void, HostSignObjSetWidth, (HostSignObj object, int width));
HOST_OPERATION(SignObj, 53, void, HostSignObjSetHeight, (HostSignObj object, int height));
HOST_OPERATION(SignObj, 54, void, HostSignObjSetSizeMode, (HostSignObj object, int mode));
HOST_OPERATION(SignObj, 55, void, HostSignObjSetWidthPercent, (HostSignObj object, int percent));
HOST_OPERATION(SignObj, 56, void, HostSignObjSetHeightPercent, (HostSignObj object, int percent));

// The host's private dictionary in a page; null when there is none and `create` is 0.
HOST_OPERATION(SignObj, 60, HostPdfDict, HostSignObjGetPageDataDict,
               (HostPdfDict page, int create));
// Enters the page in the flat array /Names /Pages /Names of the document's catalog.
HOST_OPERATION(SignObj, 61, int, HostSignObjSetPageName,
               (HostPdfDoc doc, HostPdfDict page, const wchar_t* name));
// The index of the page of that name, or -1.
HOST_OPERATION(SignObj, 62, int, HostSignObjFindNamedPage, (HostPdfDoc doc, const wchar_t* name));

// Stores a new bitmap, the caller's, in `result`: the picture with its paper made transparent.
// The ink's alpha is multiplied by `opacity`, which may be null.
HOST_OPERATION(SignObj, 100, int, HostSignObjMakeTransparent,
               (HostBitmap picture, HostBitmap* result, int, int, int, const float* opacity));

using HostSignObjGuard = HostGuard<HostSignObj, HostSignObjDestroy>;
