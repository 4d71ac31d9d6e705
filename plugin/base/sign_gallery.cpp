#include "plugin/base/sign_gallery.h"

HostGallery GetSignStyleGallery(HostFrame frame, bool fillSign)
{
    const HostRibbonCategory category = HostRibbonFindCategory(
        HostAppGetRibbonBar(frame), fillSign ? kFillSignCategory : kSignCategory);
    const HostRibbonPanel panel =
        HostRibbonFindPanel(category, fillSign ? kFillSignPanel : kSignPanel);
    const HostRibbonElement element =
        HostRibbonFindElement(panel, fillSign ? kFillSignGalleryElement : kSignGalleryElement);
    return element ? HostRibbonElementGetGallery(element) : nullptr;
}
