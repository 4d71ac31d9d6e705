// The road of one signed save, from the checks to the hand-off of the signed file to its upload.

#include "signing/save_manager.h"

#include "platform/sdk/document.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/strings.h"
#include "platform/toolkit/file_dialog.h"
#include "plugin/app/app.h"
#include "plugin/base/file_names.h"
#include "plugin/base/files.h"
#include "plugin/base/messages.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/registry.h"
#include "plugin/base/scope_exit.h"
#include "service/esign_api.h"
#include "service/user_info.h"
#include "signing/save_busy.h"
#include "signing/sign_manager.h"

namespace {

std::wstring DocumentPathOf(HostDoc doc)
{
    HostWideStringGuard path;
    HostDocGetFilePath(doc, path.put());
    return path.str();
}

// A file whose attributes cannot be read counts as one that may not be written.
bool IsReadOnlyFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY);
}

std::wstring ShowSignedSaveAsDialog(HostDoc doc, const std::wstring& documentPath)
{
    return TesselLib::FileDialog(HostDocGetWindow(doc), TesselLib::FileDialogType::Save,
                                 Translate(L"IDS_STRING_SAVE_AS"), documentPath,
                                 Translate(L"IDS_PDF_FILE_FILTER") + L" (*.pdf)|*.pdf||");
}

void ShowServiceError()
{
    ShowMessageBoxText(ESignNimbraAPI::GetInstance()->GetErrorMessageOrUnknown(), kButtonsOk,
                       kIconWarning);
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return !a.empty() && ComparePaths(a, b) == 0;
}

// Adds the certificates' chain to the signed file, by a further update that keeps its signature.
void AddValidationInfo(const std::wstring& target)
{
    const HostHft table = HostHftFind(kSignatureTableName, kSignatureTableVersion);
    HostHiddenDoc signedDoc(HostDocOpen(target.c_str(), "", 0, 0));
    if (!table || !signedDoc || !SignatureExtAddValidationInfo(table, signedDoc.get()))
        return;
    const std::wstring temporary = MakeUniqueTempFileName(L"TempSignDoc", L".pdf");
    const bool saved = HostDocSaveAs(signedDoc.get(), temporary.c_str(), 0, 0, 1, 1) != 0;
    // A host may hold the file of a document that it has open.
    signedDoc.reset();
    // The signed file is whole at every moment: what the component wrote, or this.
    if (saved && !MovePath(temporary, target))
        WriteLog(L"CVelmorSignSaveMgr::DoSave validation information not copied");
    DeletePath(temporary);
}

// Whether the file reads as a document, asking nobody anything. A password that it asks for is
// the user's to give when it is opened for them.
bool ReadsAsDocument(const std::wstring& path)
{
    const PdfFile file(path);
    return file || file.status() == kPdfNeedsPassword;
}

bool StillOpen(const HostDocWatch& watch)
{
    return !theApp.m_bShuttingDown && HostDocGuardIsValid(watch.get());
}

// A save needs a signature of the user's and one placed in the document; it says so otherwise.
bool HasPlacedSignatures(HostDoc doc)
{
    if (theApp.m_SignatureList.m_items.empty()) {
        ShowMessageBoxById(L"IDS_STR_NO_SIGNATURE", kButtonsOk, kIconInformation);
        return false;
    }
    if (!theApp.m_pSignMgr || !theApp.m_pSignMgr->DocHasSignAppearance(doc)) {
        ShowMessageBoxById(L"IDS_STR_NO_SIGNATURE_FIELD", kButtonsOk, kIconInformation);
        return false;
    }
    return true;
}

} // namespace

bool SignedFileOpens(const std::wstring& target, bool reopen, HostProgressGuard& progress)
{
    // Opening a file that it cannot read, the editor would tell of it too.
    if (ReadsAsDocument(target) && (!reopen || HostDocOpen(target.c_str(), "", 1, 1)))
        return true;
    WriteLog(L"CVelmorSignSaveMgr::DoSave End the signed file does not open");
    progress.reset();
    ShowMessageBoxById(L"IDS_STR_SIGNED_FILE_NOT_OPENED", kButtonsOk, kIconWarning);
    return false;
}

int CVelmorSignSaveMgr::DoSave(HostDoc doc, const wchar_t* savePath, bool showProgress, bool reopen)
{
    if (g_bSignedSaveBusy || !doc)
        return 0;
    g_bSignedSaveBusy = true;
    const HostDocWatch watch(HostDocGuardNew(doc));
    bool handedOver = false;
    const ScopeExit end([&] {
        if (!handedOver && m_hProgress) {
            HostProgressSetPos(m_hProgress.get(), 100);
            m_hProgress.reset();
        }
        g_bSignedSaveBusy = false;
    });

    if (!HasPlacedSignatures(doc) || !SettleAccount(showProgress, watch))
        return 0;
    const std::wstring documentPath = DocumentPathOf(doc);
    const std::wstring target = ChooseTarget(doc, documentPath, savePath, watch);
    if (target.empty())
        return 0;
    if (showProgress && !m_hProgress)
        OpenProgress(10);
    SetProgress(20, L"IDS_STR_SAVE_SIGN_DOC");
    if (!OpenEnvelope(target, watch))
        return 0;
    const std::optional<std::wstring> signatureSource = PutFinalImages(doc, watch);
    if (!signatureSource)
        return 0;
    const bool addValidation =
        GetAddVInfoType() != kAddVInfoNever && !(SamePath(target, documentPath) && reopen);
    if (!SignFields(doc, target, addValidation, watch))
        return 0;

    // The signed file stands: from here on the upload step closes the progress dialog.
    handedOver = true;
    if (addValidation)
        AddValidationInfo(target);
    if (!SignedFileOpens(target, reopen, m_hProgress)) {
        StoreTxnID(&m_strRecord);
        return 0;
    }
    UploadSignedFileWithRetry(
        *this, {m_txn.IfUploadDoc == L"true", target, m_txn, *signatureSource,
                m_strRecord.empty() ? WriteTxnInfo(m_txn).value_or("") : m_strRecord, m_location});
    m_hProgress.reset();
    return 1;
}

void CVelmorSignSaveMgr::OpenProgress(int from)
{
    m_hProgress.reset(HostProgressCreate(HostAppGetMainWindow(), 0));
    if (m_hProgress)
        HostProgressSetRange(m_hProgress.get(), from, 100);
}

bool CVelmorSignSaveMgr::SettleAccount(bool showProgress, const HostDocWatch& watch)
{
    CUserInfo* user = theApp.m_pUserInfo;
    if (!user)
        return false;
    const std::wstring jwt = user->DoLoginAndGetJwtData();
    if (!StillOpen(watch))
        return false;
    if (showProgress)
        OpenProgress(0);
    std::wstring companyId;
    if (!jwt.empty() || !user->IsEnterpriseUser()) {
        if (!user->GetCompanyId(companyId, true) || companyId.empty()) {
            if (!jwt.empty())
                WriteLog(L"CUIEleAction::AgreementStatusExecuteProc End, Company id is empty.");
            return false;
        }
    }
    return StillOpen(watch);
}

std::wstring CVelmorSignSaveMgr::ChooseTarget(HostDoc doc, const std::wstring& documentPath,
                                              const wchar_t* savePath, const HostDocWatch& watch)
{
    std::wstring target;
    bool ask = true;
    if (HostAppCheckDocPath(doc, documentPath.c_str()) || HostAppIsDocSaveable(doc)) {
        target = documentPath;
        ask = IsReadOnlyFile(documentPath);
    }
    if (savePath && *savePath) {
        target = savePath;
    } else if (ask) {
        m_hProgress.reset();
        target = ShowSignedSaveAsDialog(doc, documentPath);
        if (!StillOpen(watch))
            return {};
    }
    if (target.empty()) {
        WriteLog(L"CVelmorSignSaveMgr::DoSave End doc saveas path empty");
        return {};
    }
    // The component takes no longer path, and nothing may change before the user hears of it.
    if (target.size() > kMaxTargetPath) {
        ShowMessageBoxById(L"IDS_STR_SAVE_PATH_TOO_LONG", kButtonsOk, kIconWarning);
        return {};
    }
    return target;
}

bool CVelmorSignSaveMgr::OpenEnvelope(const std::wstring& target, const HostDocWatch& watch)
{
    m_strRecord = LoadTxnID();
    const std::optional<SignTxnInfo> stored =
        m_strRecord.empty() ? std::nullopt : ParseTxnInfo(m_strRecord);
    if (stored) {
        m_txn = *stored;
    } else {
        // Never sign under an earlier document's envelope.
        m_txn = {L"", L"", L""};
        m_strRecord.clear();
        if (!CreateEnvelope(*this, target)) {
            WriteLog(L"CVelmorSignSaveMgr::DoSave End GetVelmorESigneTxnID empty");
            if (StillOpen(watch))
                ShowServiceError();
            return false;
        }
    }
    if (!StillOpen(watch))
        return false;
    if (m_txn.IfUploadDoc != L"true")
        return true;
    SetProgress(25, L"IDS_STR_UPDATE_HISTORY");
    if (!UpdateHistory(*this, EnvelopeChangeType::ViewedInSession)) {
        if (StillOpen(watch))
            ShowServiceError();
        return false;
    }
    return StillOpen(watch);
}

std::optional<std::wstring> CVelmorSignSaveMgr::PutFinalImages(HostDoc doc,
                                                               const HostDocWatch& watch)
{
    SetProgress(30, L"IDS_STR_SAVE_UPDATE_SIGN_APPEAR_DOC");
    m_vecFinalImages.clear();
    m_strSignDate.clear();
    const bool gotImages = GetSignAppearanceByESign(*this, doc);
    if (!StillOpen(watch))
        return std::nullopt;
    if (!gotImages) {
        WriteLog(L"CVelmorSignMgr::DoSave End GetSignAppearanceByESign failed");
        ShowServiceError();
        StoreTxnID(&m_strRecord);
        return std::nullopt;
    }
    if (!UpdateSignAppearanceByESign(doc, m_vecFinalImages)) {
        WriteLog(L"CVelmorSignMgr::DoSave End UpdateSignAppearanceByESign failed");
        RestoreSignAppearances(doc);
        ShowMessageBoxText(UnknownErrorText(), kButtonsOk, kIconWarning);
        StoreTxnID(&m_strRecord);
        return std::nullopt;
    }
    std::wstring signatureSource;
    for (const FinalSignatureInfo& info : m_vecFinalImages) {
        if (!info.m_bInitials) {
            m_strSignDate = info.m_strAddDateTime;
            signatureSource = info.m_strImageSource;
        }
    }
    return signatureSource;
}

bool CVelmorSignSaveMgr::SignFields(HostDoc doc, const std::wstring& target, bool addValidation,
                                    const HostDocWatch& watch)
{
    SetProgress(60, L"IDS_STR_SAVE_GENERATE_DIGITAL_DOC");
    ESignNimbraAPI::GetInstance()->ClearErrorMessage();
    m_bFailureTold = false;
    if (CreateInVisableSignatureF(*this, doc, target, !addValidation))
        return true;
    WriteLog(L"CVelmorSignMgr::DoSave End CreateInVisableSignatureF failed");
    // Only what neither the handler nor the component has told is told here.
    if (StillOpen(watch) && !m_bFailureTold)
        ShowServiceError();
    StoreTxnID(&m_strRecord);
    return false;
}
