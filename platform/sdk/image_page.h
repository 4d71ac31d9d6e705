// Turning an image file into a page of a PDF document. [any thread, one thread to a converter]

#pragma once

#include "platform/sdk/file_stream.h"
#include "platform/sdk/pdf_document.h"

HOST_HANDLE(HostImagePage);
HOST_HANDLE(HostImagePageImage);

HOST_FAMILY(ImagePage, 92);
HOST_OPERATION(ImagePage, 0, HostImagePage, HostImagePageNew, ());
// Also releases the images that the converter still has.
HOST_OPERATION(ImagePage, 1, void, HostImagePageDestroy, (HostImagePage converter));
// Reads what HostBitmapLoadFromStream reads; null for anything else. The converter owns the image.
HOST_OPERATION(ImagePage, 2, HostImagePageImage, HostImagePageLoadImage,
               (HostImagePage converter, HostFileStream stream));
HOST_OPERATION(ImagePage, 3, void, HostImagePageReleaseImage,
               (HostImagePage converter, HostImagePageImage image));
// The page is the picture alone, one point to a pixel, with its transparency as a soft mask. The
// last three name the frames of a file, of which the host has only the first. Fails for no image.
HOST_OPERATION(ImagePage, 4, int, HostImagePageInsertPage,
               (HostPdfDoc doc, int pageIndex, HostImagePageImage image, int, int, int));

using HostImagePageGuard = HostGuard<HostImagePage, HostImagePageDestroy>;
