// Making a stored signature the account's default.

#include "service/signature_upload.h"

#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/messages.h"
#include "plugin/base/signature_appearance.h"
#include "service/esign_api.h"
#include "store/signature_item.h"

namespace {

// The part's picture as Base64 PNG, cropped to its ink; empty when it has none.
std::wstring PictureToSend(const SignatureItem& item, SignaturePart part)
{
    const auto members = PartOf(item, part);
    if (!members.signObj || !members.image.empty())
        return members.image.empty() ? std::wstring() : NormalizeSignatureImage(members.image);
    const HostSignObj source = item.m_nCreateMethod == CreateMethod::Imported && members.imageObj
                                   ? members.imageObj.get()
                                   : members.signObj.get();
    const HostBitmap picture = HostSignObjGetBitmap(source);
    if (!picture)
        return {};
    const HostBitmapGuard cropped = CropBitmapToContent(picture);
    return cropped ? BitmapToPngBase64(cropped.get()) : std::wstring();
}

// False, and a message with `showErrors`, when there is nothing to send or the service refuses.
bool SendPart(const SignatureItem& item, SignaturePart part, bool showErrors, HWND parent)
{
    const auto members = PartOf(item, part);
    const SignatureAppearance appearance{
        .kind = SignatureAppearance::KindOf(part == SignaturePart::Initials),
        .imageBase64 = PictureToSend(item, part),
        .createMethod = item.m_nCreateMethod,
        .fontName = members.font,
        .text = members.text,
    };
    if (appearance.imageBase64.empty())
        return false;
    ESignNimbraAPI& api = *ESignNimbraAPI::GetInstance();
    if (api.CreateSignature(appearance))
        return true;
    if (showErrors && !theApp.m_bShuttingDown)
        ShowMessageBoxText(api.GetErrorMessageOrUnknown(), kButtonsOk, kIconInformation, parent);
    return false;
}

} // namespace

bool UploadSignature(const SignatureItem& item, bool showErrors, HWND parent)
{
    if (theApp.m_bShuttingDown || !SendPart(item, SignaturePart::Full, showErrors, parent))
        return false;
    if (!item.m_pInitialsSignObj) {
        // The account's own initials would no longer belong to its signature.
        (void)ESignNimbraAPI::GetInstance()->DeleteSignature(true);
        return true;
    }
    return !theApp.m_bShuttingDown && SendPart(item, SignaturePart::Initials, showErrors, parent);
}
