// The signature manager's row actions: edit, delete (from the account too, for the default), and
// upload as the account's default. The account's part runs on a worker while the dialog waits.

#include "commands/delete_sign_prompt_dlg.h"
#include "commands/manage_signature_dlg.h"
#include "commands/sign_password_dlg.h"
#include "platform/mfc/win_thread.h"
#include "plugin/app/app.h"
#include "plugin/app/create_signature.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/app/wait_cursor.h"
#include "plugin/base/files.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/text.h"
#include "plugin/base/wait.h"
#include "service/esign_api.h"
#include "service/shutdown.h"
#include "service/signature_upload.h"
#include "service/user_info.h"
#include "signing/sign_manager.h"
#include "store/signature_item.h"
#include "store/signature_pages.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"

struct SignatureServiceParams {
    bool upload = false;
    // The item to upload; null for a deletion from the account.
    const SignatureItem* item = nullptr;
    bool result = false;
};

namespace {

UINT SignatureServiceThreadProc(void* parameter)
{
    auto& params = *static_cast<SignatureServiceParams*>(parameter);
    if (params.upload) {
        params.result = UploadSignature(*params.item, false);
    } else {
        ESignNimbraAPI* service = ESignNimbraAPI::GetInstance();
        params.result = service->DeleteSignature(true) && service->DeleteSignature(false);
    }
    return 1;
}

// Whether a placed signature of the sign manager's stood on one of the removed pages.
bool ShowsRemovedPage(const SignAnnotEntry& entry, const RemovedPages& removed)
{
    return !removed.path.empty() && ComparePaths(entry.m_strFilePath, removed.path) == 0 &&
           (entry.m_nPageIndex == removed.first || entry.m_nPageIndex == removed.second);
}

} // namespace

bool CManageSignatureDlg::PassesPasswordCheck(const SignatureItem& item)
{
    if (item.m_strPassword.empty())
        return true;
    return CSignPasswordDlg(Utf8ToWString(item.m_strPassword), GetHandle()).DoModal() != 0;
}

bool CManageSignatureDlg::RunAccountWorker(bool upload, const SignatureItem* item)
{
    const WaitCursor cursor;
    SignatureServiceParams params{.upload = upload, .item = item};
    const std::unique_ptr<CWinThread> worker =
        StartWorkerThread<SignatureServiceThreadProc>(&params);
    // When the editor closes meanwhile, the worker has still ended on return.
    return worker && AwaitWorker(worker.get()) && params.result;
}

bool CManageSignatureDlg::OnEditSignature(int index)
{
    if (!m_pList || index < 0 || index >= Count())
        return false;
    if (theApp.m_pSignMgr && theApp.m_pSignMgr->IsSignatureInUse(index)) {
        ShowMessageBoxById(L"IDS_STRING_SIGN_IS_USING", kButtonsOk, kIconInformation, GetHandle());
        return false;
    }
    const SignatureItem* item = m_pList->ItemAt(index);
    if (!item || !item->m_pFullSignObj || !PassesPasswordCheck(*item))
        return false;
    if (!RunEditSignatureDialog(m_bServiceMode, index, GetHandle()))
        return false;
    // The edit replaced the item.
    item = m_pList->ItemAt(index);
    Repaint();
    if (item && item->m_bDefault && theApp.m_pSignMgr)
        theApp.m_pSignMgr->ReloadCurrentSignature();
    return true;
}

void CManageSignatureDlg::OnDeleteSignature(int index)
{
    if (!m_pList)
        return;
    if (theApp.m_pSignMgr && theApp.m_pSignMgr->IsSignatureInUse(index)) {
        ShowMessageBoxById(L"IDS_STRING_SIGN_IS_USING", kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    const SignatureItem* item = m_pList->ItemAt(index);
    if (!item)
        return;

    bool alsoFromAccount = false;
    if (item->m_bDefault) {
        CDeleteSignPromptDlg prompt(GetHandle());
        if (prompt.DoModal() == 0)
            return;
        alsoFromAccount = prompt.AlsoFromAccount();
    } else if (ShowMessageBoxById(L"IDS_STRING_REMOVE_SIGNATURE", kButtonsYesNo, kIconQuestion,
                                  GetHandle()) != kAnswerYes) {
        SetFocusToCtrl(m_pAddButton);
        return;
    }
    if (!item->m_pFullSignObj || !PassesPasswordCheck(*item))
        return;

    if (alsoFromAccount) {
        if (CUserInfo::GetInstance()->DoLoginAndGetJwtData().empty()) {
            ShowMessageBoxById(L"IDS_STRING_DEL_SIGN_FAILE", kButtonsOk, kIconInformation,
                               GetHandle());
            return;
        }
        m_bBusy = true;
        const bool deleted = RunAccountWorker(false, nullptr);
        m_bBusy = false;
        if (theApp.m_bShuttingDown)
            return;
        if (!deleted) {
            ShowMessageBoxById(L"IDS_STRING_DEL_SIGN_FAILE", kButtonsOk, kIconInformation,
                               GetHandle());
            return;
        }
    }
    if (!RemoveSignature(index))
        ShowMessageBoxById(L"IDS_MANAGE_DELETE_NOT_DONE", kButtonsOk, kIconWarning, GetHandle());
    SetFocusToCtrl(m_pAddButton);
}

// Takes the signature off the disk, out of the list and out of the galleries. False, with all as
// it was, when its file could not be changed.
bool CManageSignatureDlg::RemoveSignature(int index)
{
    std::optional<RemovedPages> removed;
    {
        StoreTransaction transaction;
        if (!transaction.IsOpen())
            return false;
        removed = RemoveStoredSignature(*m_pList->m_items[index]);
        if (!removed || !transaction.Commit())
            return false;
    }

    // The default index keeps naming the same signature, or 0 when that one went.
    int& defaultIndex = m_pList->m_nDefaultSignIndex;
    const bool wasDefault = defaultIndex == index;
    if (wasDefault)
        defaultIndex = 0;
    else if (index < defaultIndex)
        --defaultIndex;
    m_pList->m_items.erase(m_pList->m_items.begin() + index);
    RenumberSignPagesAfterRemoval(*removed);

    const int firstRow = GetFirstRow();
    ShowNoSignatureState(IsListEmpty());
    FitScrollBar(firstRow);
    if (m_nSelected >= Count())
        m_nSelected = std::max(Count() - 1, 0);
    else if (m_nSelected > index)
        --m_nSelected;
    RefreshSignStyleGalleries(!m_bServiceMode);

    if (CVelmorSignMgr* manager = theApp.m_pSignMgr.get()) {
        for (SignAnnotEntry& entry : manager->m_vecPlaced) {
            if (ShowsRemovedPage(entry, *removed)) {
                entry.m_strFilePath.clear();
                entry.m_nPageIndex = -1;
            }
        }
        if (m_pList->m_items.empty())
            manager->SelectHandTool();
        manager->OnSignatureRemoved(index, wasDefault);
    }
    // The selection goes to the default signature, where one is left.
    FindMarkedRows(true);
    Repaint();
    return true;
}

void CManageSignatureDlg::OnUploadSignature()
{
    if (m_bBusy || !m_pList)
        return;
    m_bBusy = true;
    auto notBusy = ScopeExit([this] { m_bBusy = false; });
    const int index = m_nSelected;
    const SignatureItem* item = m_pList->ItemAt(index);
    if (!item)
        return;

    CUserInfo* account = CUserInfo::GetInstance();
    if (account->DoLoginAndGetJwtData().empty()) {
        ShowMessageBoxById(L"IDS_STR_SIGN_UPLOAD_FAIL", kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    ESignNimbraAPI* service = ESignNimbraAPI::GetInstance();
    service->ClearErrorMessage();
    if (service->GetESignNimbraAccessToken(false).empty()) {
        std::wstring text = service->GetErrorMessage();
        if (text.empty())
            text = Translate(L"IDS_STR_SIGN_UPLOAD_FAIL");
        ShowMessageBoxText(text, kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    std::wstring companyId;
    if (!account->GetCompanyId(companyId, true))
        return;
    if (companyId.empty() && !account->IsEnterpriseUser() &&
        !account->GetCompanyId(companyId, true))
        return;

    const bool uploaded = RunAccountWorker(true, item);
    if (theApp.m_bShuttingDown)
        return;
    if (!uploaded) {
        ShowMessageBoxById(L"IDS_STR_SIGN_UPLOAD_FAIL", kButtonsOk, kIconInformation, GetHandle());
        return;
    }
    const bool marked = SetDefaultSignature(index);
    RefreshSignStyleGalleries(!m_bServiceMode);
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->ReloadCurrentSignature();
    FindMarkedRows(true);
    notBusy.Dismiss();
    m_bBusy = false;
    Repaint();
    if (!marked)
        ShowMessageBoxById(L"IDS_MANAGE_DEFAULT_NOT_SAVED", kButtonsOk, kIconWarning, GetHandle());
    else
        ShowMessageBoxById(L"IDS_STR_SIGN_UPLOAD_SUCCESS", kButtonsOk, kIconInformation,
                           GetHandle());
}

bool CManageSignatureDlg::SetDefaultSignature(int index)
{
    if (!m_pList || index < 0 || index >= Count() || IsListEmpty())
        return false;
    {
        StoreTransaction transaction;
        if (!transaction.IsOpen())
            return false;
        for (int i = 0; i < Count(); ++i) {
            const SignatureItem& item = *m_pList->m_items[i];
            if (item.m_bDefault != (i == index) && !SaveSignatureDefaultFlag(item, i == index))
                return false;
        }
        if (!transaction.Commit())
            return false;
    }
    for (int i = 0; i < Count(); ++i)
        m_pList->m_items[i]->m_bDefault = i == index;

    const int oldDefault = std::exchange(m_pList->m_nDefaultSignIndex, index);
    if (theApp.m_pSignMgr && oldDefault != index)
        theApp.m_pSignMgr->OnDefaultChanged(GalleryPositionOf(index, oldDefault), oldDefault);
    return true;
}
