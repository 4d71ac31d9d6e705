/*
 * Renders a signature's page afresh from its PDF, out of a document already open or out of the
 * object's own file.
 */
#include "store/signature_pictures.h"

#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_utils.h"
#include "plugin/base/sign_objects.h"

#include <algorithm>

HostBitmapGuard RenderSignObjPage(HostSignObj object, HostPdfDoc doc)
{
    constexpr int kLongestSide = 2400;
    const HostBitmap own = HostSignObjGetBitmap(object);
    // A picture of 1500 by 500 asks for 2400 by 1000, as each side is capped by itself.
    const int width = own ? std::min(2 * HostBitmapGetWidth(own), kLongestSide) : 0;
    const int height = own ? std::min(2 * HostBitmapGetHeight(own), kLongestSide) : 0;
    return RenderPdfPageToBitmap(doc, HostSignObjGetPageIndex(object), width, height);
}

HostSignObjGuard RenderSignObjFromFile(HostSignObj object, const std::string& password)
{
    const PdfFile file(GetSignObjPath(object), password);
    return file ? BitmapToSignObj(RenderSignObjPage(object, file.doc())) : HostSignObjGuard();
}
