#include "creation/create_signature_dlg.h"

#include "platform/sdk/document.h"
#include "plugin/app/app.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/base/sign_objects.h"
#include "plugin/base/text.h"
#include "service/collect_sensor.h"
#include "service/esign_api.h"
#include "service/signature_upload.h"
#include "service/user_info.h"
#include "signing/sign_manager.h"
#include "store/signature_pages.h"
#include "store/signature_pictures.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"

#include <optional>

using namespace TesselLib;

namespace {

bool HasDisplayPicture(CreateMethod method)
{
    return method == CreateMethod::Typed || method == CreateMethod::Drawn ||
           method == CreateMethod::Online;
}

// The new item from what was entered; an edit keeps the old item's place in the account.
std::unique_ptr<SignatureItem> MakeItem(const SignatureAppearance& full,
                                        const SignatureAppearance& initials,
                                        const SignatureItem* edited,
                                        const SignatureOptions& options)
{
    auto item = std::make_unique<SignatureItem>();
    const CreateMethod method = full.createMethod;
    if (edited) {
        item->m_nRevision = edited->m_nRevision + 1;
        item->m_bDefault = edited->m_bDefault;
        item->m_bCurrent = edited->m_bCurrent;
        item->m_bInkora = edited->m_bInkora;
        item->m_bSkipSave = edited->m_bSkipSave;
        item->m_strSignatureGuid = edited->m_strSignatureGuid;
        item->m_strInitialGuid = edited->m_strInitialGuid;
        item->m_crTextColor = edited->m_crTextColor;
        item->m_fullStrokes = edited->m_fullStrokes;
        item->m_initialsStrokes = edited->m_initialsStrokes;
    } else {
        item->m_bInkora = !g_bServiceMode;
        item->m_bSkipSave = options.discard;
    }
    item->m_nCreateMethod = method;
    if (method == CreateMethod::Typed) {
        item->m_strFullText = full.text;
        item->m_strInitialsText = initials.text;
        item->m_strFullFont = full.fontName;
        item->m_strInitialsFont = initials.fontName;
    }
    if (method == CreateMethod::Typed || method == CreateMethod::Drawn)
        item->m_crTextColor = full.textColor;
    if (method == CreateMethod::Drawn) {
        item->m_fullStrokes = full.strokes;
        item->m_initialsStrokes = initials.strokes;
    } else if (edited) {
        // Only a drawn signature has strokes.
        item->m_fullStrokes.clear();
        item->m_initialsStrokes.clear();
    }
    // Imported and pasted pictures live in their pages only.
    if (method != CreateMethod::Imported && method != CreateMethod::Pasted) {
        item->m_strFullImage = full.imageBase64;
        item->m_strInitialsImage = initials.imageBase64;
    }
    item->m_bNoInitials = initials.imageBase64.empty();
    item->m_bTransparent = true;
    if (options.requirePassword)
        item->m_strPassword = WStringToUtf8(options.password);
    return item;
}

// Takes the edited item's pages that the new ones did not replace off the disk.
std::optional<RemovedPages> RemoveOldPages(const SignatureItem& old, bool fullReplaced,
                                           bool initialsReplaced)
{
    if (!GetSignObjPassword(old.m_pFullSignObj.get()).empty())
        return RemoveStoredSignature(old);
    return DeleteSignaturePages(fullReplaced ? nullptr : old.m_pFullSignObj.get(),
                                initialsReplaced ? nullptr : old.m_pInitialsSignObj.get());
}

void MakeDisplayObjects(SignatureItem& item)
{
    if (HasDisplayPicture(item.m_nCreateMethod)) {
        item.m_pFullImageObj = Base64ToSignObj(item.m_strFullImage, false);
        if (!item.m_strInitialsImage.empty())
            item.m_pInitialsImageObj = Base64ToSignObj(item.m_strInitialsImage, false);
    } else if (item.m_nCreateMethod == CreateMethod::Imported) {
        item.m_pFullImageObj = RenderSignObjFromFile(item.m_pFullSignObj.get(), item.m_strPassword);
        if (item.m_pInitialsSignObj)
            item.m_pInitialsImageObj =
                RenderSignObjFromFile(item.m_pInitialsSignObj.get(), item.m_strPassword);
    }
}

// The account's default goes to the service after an edit, so the account must answer first. A
// check that fails always says why, and nothing is changed.
bool CheckAccountBeforeEdit(HWND dialog)
{
    CUserInfo* account = CUserInfo::GetInstance();
    if (account->DoLoginAndGetJwtData().empty())
        return true;
    ESignNimbraAPI* api = ESignNimbraAPI::GetInstance();
    api->ClearErrorMessage();
    if (!api->GetESignNimbraAccessToken(false).empty())
        return true;
    std::wstring message = api->GetErrorMessage();
    if (message.empty()) {
        // Choosing a company lets the next try get a token.
        std::wstring companyId;
        account->GetCompanyId(companyId, true);
        message = Translate(L"IDS_STR_SIGN_UPLOAD_FAIL");
    }
    ShowMessageBoxText(message, kButtonsOk, kIconInformation, dialog);
    return false;
}

} // namespace

void CreateSignatureDlg::OnOK()
{
    if (m_options.requirePassword && m_options.password.empty()) {
        ShowMessageBoxById(L"IDS_STR_CHECK_PWD", kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    const SignatureItem* edited = m_bEdit ? theApp.m_SignatureList.ItemAt(m_nItemIndex) : nullptr;
    if (m_bEdit && !edited)
        return;
    // Initials are kept only beside the signature that they belong to.
    if (!m_pInput->PartHasContent(SignaturePart::Full)) {
        ShowMessageBoxById(L"IDS_STR_SIGNATURE_MISSING", kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    const bool uploads = g_bServiceMode && edited && edited->m_bDefault && !m_options.discard;
    if (uploads && !CheckAccountBeforeEdit(GetHandle()))
        return;
    if (!SaveSignature()) {
        ShowMessageBoxById(L"IDS_STR_SAVE_SIGNATURE_FAIL", kButtonsOk, kIconWarning, GetHandle());
        return;
    }
    // The signature is stored either way; a refused upload keeps the dialog open to try again.
    if (uploads && !UploadEditedDefault())
        return;
    Done(kAccepted);
}

bool CreateSignatureDlg::UploadEditedDefault()
{
    const SignatureItem* item = theApp.m_SignatureList.ItemAt(m_nItemIndex);
    if (!item)
        return false;
    Enable(false);
    SetCursorType(CursorType::Wait);
    const bool uploaded = UploadSignature(*item, true, GetHandle());
    SetCursorType(CursorType::Arrow);
    Enable(true);
    return uploaded;
}

// All or nothing: the list and the folders change only once every page and record is written.
bool CreateSignatureDlg::SaveSignature()
{
    SignatureAppearance full{.kind = SignatureAppearance::Kind::Full};
    SignatureAppearance initials{.kind = SignatureAppearance::Kind::Initials};
    full.text = m_pInput->GetNameText();
    initials.text = m_pInput->GetInitialsText();
    m_pInput->GetAppearances(full, initials);

    SignatureList& list = theApp.m_SignatureList;
    const SignatureItem* edited = m_bEdit ? list.ItemAt(m_nItemIndex) : nullptr;
    std::unique_ptr<SignatureItem> item = MakeItem(full, initials, edited, m_options);

    std::optional<RemovedPages> removed;
    {
        StoreTransaction transaction;
        if (!transaction.IsOpen())
            return false;
        SignatureTarget target{SignaturePart::Full, m_options, g_bServiceMode, edited};
        BuiltSignature fullPart = m_pInput->BuildPart(target);
        if (fullPart.outcome != BuiltSignature::Outcome::Stored)
            return false;
        target.part = SignaturePart::Initials;
        target.fullSignature = fullPart.object.get();
        BuiltSignature initialsPart = m_pInput->BuildPart(target);
        if (initialsPart.outcome == BuiltSignature::Outcome::Failed)
            return false;
        item->m_pFullSignObj = std::move(fullPart.object);
        item->m_pInitialsSignObj = std::move(initialsPart.object);
        item->m_bNoInitials = !item->m_pInitialsSignObj;

        if (edited) {
            removed =
                RemoveOldPages(*edited, fullPart.replacedInPlace, initialsPart.replacedInPlace);
            if (!removed)
                return false;
            MoveDownBehind(item->m_pFullSignObj.get(), *removed);
            MoveDownBehind(item->m_pInitialsSignObj.get(), *removed);
        }
        if (!SaveSignatureItemToFile(*item) || !transaction.Commit())
            return false;
    }

    MakeDisplayObjects(*item);
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    // A discarded signature's file goes when the application closes.
    if (manager && item->m_bSkipSave)
        manager->m_vecTempFiles.push_back(GetSignObjPath(item->m_pFullSignObj.get()));
    const bool wasCurrent = edited && edited->m_bCurrent;
    if (edited) {
        // The new item's own indices are already right.
        RenumberSignPagesAfterRemoval(*removed);
        list.m_items[static_cast<size_t>(m_nItemIndex)] = std::move(item);
    } else {
        list.m_items.push_back(std::move(item));
        CollectSensor::CollectCreateSign();
    }
    // The cells hold the items, so the galleries follow the list at once.
    RefreshSignStyleGalleries(!g_bServiceMode);
    // Placing goes on with the new pictures of the signature that was chosen.
    if (wasCurrent && manager) {
        if (const HostDoc doc = HostAppGetActiveDoc())
            manager->RestoreGallerySelection(doc);
    }
    return true;
}
