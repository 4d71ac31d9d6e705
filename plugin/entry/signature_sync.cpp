// The account's signature as an item of the list, or a typed one when the account holds none.

#include "plugin/entry/signature_sync.h"

#include "commands/info_sign_dlg.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/encoding.h"
#include "plugin/base/signature_appearance.h"
#include "service/esign_api.h"
#include "service/signature_upload.h"
#include "service/user_info.h"
#include "store/signature_pages.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr wchar_t kTypedFont[] = L"Helvetica";

// A part of the item, with its picture decoded before anything is written.
struct ReceivedPart {
    std::wstring image;
    HostBitmapGuard picture;
};

// Imports the picture as a page of the current signature file, and makes its display object.
bool StorePart(SignatureItem& item, SignaturePart part, const std::wstring& image,
               HostBitmap picture)
{
    auto members = PartOf(item, part);
    members.image = image;
    members.signObj.reset(HostSignObjNew());
    if (!ImportSignatureImage(picture, members.signObj.get()))
        return false;
    members.imageObj = Base64ToSignObj(image, false);
    return true;
}

// The last picture of each kind wins. An empty initials picture means that there are none.
std::optional<ReceivedPart> Decode(const SignatureAppearance& record)
{
    ReceivedPart part{.image = record.imageBase64};
    if (part.image.empty())
        return part;
    part.picture = DecodeImageBuffer(DecodeBase64(part.image));
    if (!part.picture)
        return std::nullopt;
    return part;
}

// Null when a picture does not decode or cannot be stored.
std::unique_ptr<SignatureItem> ItemFromAccount(const std::vector<SignatureAppearance>& records)
{
    auto item = std::make_unique<SignatureItem>();
    std::optional<ReceivedPart> full, initials;
    for (const SignatureAppearance& record : records) {
        item->m_nCreateMethod = record.createMethod;
        std::optional<ReceivedPart> part = Decode(record);
        if (!part)
            return nullptr;
        (record.kind == SignatureAppearance::Kind::Full ? full : initials) = std::move(part);
    }
    if (!full || !full->picture)
        return nullptr;

    if (!StorePart(*item, SignaturePart::Full, full->image, full->picture.get()))
        return nullptr;
    item->m_nCreateMethod = CreateMethod::Drawn;
    item->m_bNoInitials = true;
    if (initials && initials->picture) {
        if (!StorePart(*item, SignaturePart::Initials, initials->image, initials->picture.get()))
            return nullptr;
        item->m_bNoInitials = false;
    }
    return item;
}

bool StoreTypedPart(SignatureItem& item, SignaturePart part, const std::wstring& text)
{
    const HostBitmapGuard picture = RenderTypedSignature(text, part == SignaturePart::Initials);
    return picture && StorePart(item, part, BitmapToPngBase64(picture.get()), picture.get());
}

std::unique_ptr<SignatureItem> MakeTypedDefault(const UserProfile& profile)
{
    auto item = std::make_unique<SignatureItem>();
    item->m_nCreateMethod = CreateMethod::Typed;
    item->m_strFullText = profile.displayName;
    item->m_strInitialsText = profile.initials;
    item->m_strFullFont = kTypedFont;
    if (!StoreTypedPart(*item, SignaturePart::Full, profile.displayName))
        return nullptr;
    if (!profile.initials.empty()) {
        item->m_strInitialsFont = kTypedFont;
        if (!StoreTypedPart(*item, SignaturePart::Initials, profile.initials))
            item->m_pInitialsSignObj.reset();
    }
    item->m_bNoInitials = !item->m_pInitialsSignObj;
    return item;
}

// The item's pages and their records go in one change, or nothing does: a page without its record
// is passed over by the next load, and the signature that the user saw would be gone.
std::unique_ptr<SignatureItem>
StoreItem(bool isDefault, const std::function<std::unique_ptr<SignatureItem>()>& make)
{
    StoreTransaction transaction;
    if (!transaction.IsOpen())
        return nullptr;
    std::unique_ptr<SignatureItem> item = make();
    if (!item)
        return nullptr;
    item->m_bDefault = isDefault;
    if (SaveSignatureItemToFile(*item) && transaction.Commit())
        return item;
    WriteLog(L"SyncSignaturesFromService the records of the signature were not written");
    return nullptr;
}

} // namespace

bool SyncSignaturesFromService(bool listWasEmpty, SyncOutcome& outcome)
{
    outcome = {};
    ESignNimbraAPI& api = *ESignNimbraAPI::GetInstance();
    std::vector<SignatureAppearance> records;
    // Only an account that answered that it holds nothing may have a signature uploaded to it.
    bool accountIsEmpty = false;

    if (!api.ListSignature(records, false)) {
        outcome.status = kAccountListFailed;
    } else if (records.empty()) {
        accountIsEmpty = true;
    } else if (theApp.m_bShuttingDown) {
        return false;
    } else {
        std::unique_ptr<SignatureItem> item;
        if (api.ListSignature(records, true))
            item = StoreItem(listWasEmpty, [&] { return ItemFromAccount(records); });
        if (item) {
            outcome.status = kAccountSignaturesLoaded;
            outcome.item = std::move(item);
            return true;
        }
        outcome.status = kAccountListFailed;
    }

    if (theApp.m_bShuttingDown)
        return false;
    if (!listWasEmpty)
        return true;
    const std::optional<UserProfile> profile = CUserInfo::GetInstance()->GetCurUserProfile();
    if (!profile || profile->displayName.empty())
        return true;

    std::unique_ptr<SignatureItem> item =
        StoreItem(accountIsEmpty, [&] { return MakeTypedDefault(*profile); });
    if (!item)
        return true;
    outcome.status = kAccountSignaturesLoaded;
    if (accountIsEmpty && !UploadSignature(*item, false))
        WriteLog(L"SyncSignaturesFromService the typed signature was not uploaded");
    if (theApp.m_bShuttingDown)
        return false;
    outcome.item = std::move(item);
    return true;
}

void AdoptSyncedSignature(SyncOutcome& outcome)
{
    if (!outcome.item)
        return;
    SignatureList& list = theApp.m_SignatureList;
    // The list cannot have changed meanwhile; should it have, the first item stays the default.
    if (outcome.item->m_bDefault && !list.m_items.empty()) {
        outcome.item->m_bDefault = false;
        (void)SaveSignatureDefaultFlag(*outcome.item, false);
    }
    if (list.m_items.empty())
        list.m_nDefaultSignIndex = 0;
    list.m_items.push_back(std::move(outcome.item));
}
