#include "plugin/base/image_to_pdf.h"

#include "platform/sdk/image_page.h"

HostPdfDocGuard ImageFileToPdf(const std::wstring& path)
{
    const HostFileStreamGuard stream(HostFileStreamOpen(path.c_str()));
    if (!stream)
        return {};
    HostPdfDocGuard document(HostPdfDocNew());
    const HostImagePageGuard converter(HostImagePageNew());
    const HostImagePageImage image = HostImagePageLoadImage(converter.get(), stream.get());
    const bool inserted = image && HostImagePageInsertPage(document.get(), 0, image, 0, -1, 1);
    HostImagePageReleaseImage(converter.get(), image);
    return inserted ? std::move(document) : HostPdfDocGuard();
}
