// Request signatures and Agreement status: pages of the service in a tab of the host. The first
// uploads the active document and opens the service's sending session for it; the second shows
// the user's envelopes.

#include "commands/command_frame.h"
#include "commands/sign_commands.h"
#include "commands/web_tab.h"
#include "platform/sdk/document.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/strings.h"
#include "plugin/app/app.h"
#include "plugin/base/availability.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/files.h"
#include "plugin/base/messages.h"
#include "service/user_info.h"
#include "signing/save_service_pages.h"
#include "signing/sign_manager.h"

namespace {

// Signs the user in and settles the company; false when the command is to end.
bool SignInForWebPage(const CommandProgress& progress)
{
    progress.BeginStep(L"IDS_STR_GET_USERINFO", 2);
    CUserInfo* account = CUserInfo::GetInstance();
    // An empty token ends the command. A status other than zero is shown to the user first; with
    // status zero it ends without a message.
    if (account->DoLoginAndGetJwtData().empty()) {
        if (const int status = account->GetJwtStatus())
            ShowMessageBoxText(UnknownErrorText(status), kButtonsOk, kIconInformation);
        return false;
    }
    // Signing in can take time in which the plug-in begins to shut down, so the flag is tested
    // here and again after the later long steps.
    if (theApp.m_bShuttingDown)
        return false;
    std::wstring companyId;
    if (!account->GetCompanyId(companyId, true))
        return false;
    // An empty id is asked for once more unless the user is an enterprise user. Only a failed call
    // ends the command: an id that is still empty does not, and the id itself goes no further than
    // this function.
    if (companyId.empty() && !account->IsEnterpriseUser() &&
        !account->GetCompanyId(companyId, true))
        return false;
    return !theApp.m_bShuttingDown;
}

std::wstring GetDocPath(HostDoc doc)
{
    HostWideStringGuard path;
    HostDocGetFilePath(doc, path.put());
    return path.str();
}

// A document with changes or without a file is saved first, unless it holds signatures that have
// not been applied. False when the command is to end.
bool SettleDocument(HostDoc doc)
{
    if (!HostDocIsModified(doc) && !HostDocIsNew(doc))
        return true;
    if (theApp.m_pSignMgr && theApp.m_pSignMgr->DocHasSignAppearance(doc)) {
        ShowMessageBoxById(L"IDS_VELMOR_SIGN_CANNOT_REQUEST", kButtonsOk, kIconInformation);
        return false;
    }
    // Any answer but Yes ends the command, so a file that lags behind the open document is not
    // sent.
    if (ShowMessageBoxById(L"IDS_STRING_NEED_SAVE_DOC", kButtonsYesNo, kIconQuestion) != kAnswerYes)
        return false;
    return HostDocSave(doc, 0, 0, 1) && !theApp.m_bShuttingDown;
}

// The file that is to be sent, or empty after a message or none.
std::wstring GetFileToRequest()
{
    const HostDoc doc = HostAppGetActiveDoc();
    if (!doc)
        return {};
    // Read after SettleDocument, so a document that was new has the path it was saved under by
    // now.
    std::wstring path = GetDocPath(doc);
    if (path.empty() || !GetFileSizeOf(path))
        return {};
    if (!IsFileSizeAllowed(doc)) {
        ShowMessageBoxById(L"IDS_STRING_FILE_SIZE_LIMIT", kButtonsOk, kIconInformation);
        return {};
    }
    // Only a PDF can be refused here; a document without a PDF object passes with its path.
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    if (pdf && (HostDocIsEncrypted(doc) || HostPdfDocIsRestricted(pdf))) {
        ShowMessageBoxById(L"IDS_STRING_SIGN_DOC_ERROR", kButtonsOk, kIconInformation);
        return {};
    }
    return path;
}

} // namespace

void RequestSignExecuteProc(void*)
{
    // Runs at each way out, so a request that is refused or fails is counted too.
    const ScopeExit usage(CollectSensor::CollectRequestSign);
    const HostDoc doc = HostAppGetActiveDoc();
    // SettleDocument stands last because it can ask questions and save: it runs only when there is
    // a document and no signed save is busy.
    if (g_bSignedSaveBusy || !doc || !SettleDocument(doc))
        return;
    const std::wstring path = GetFileToRequest();
    if (path.empty())
        return;

    // Created only after the questions about the document. The bar goes from 2 at sign-in to 30
    // for the upload and 99 for the tab; the destructor sets 100 on each return from here on.
    const CommandProgress progress;
    WriteLog(L"CUIEleAction::RequestSignExecuteProc Begin");
    if (!SignInForWebPage(progress))
        return;
    progress.BeginStep(L"IDS_STR_UPLOAD_DOC", 30);
    std::wstring url;
    if (!GetRequestSignURL(path, &url)) {
        WriteLog(L"CUIEleAction::RequestSignExecuteProc End, GetRequestSignURL Failed.");
        return;
    }
    if (theApp.m_bShuttingDown)
        return;
    progress.SetPosition(99);
    OpenWebTab(L"IDS_REQUEST_SIGN_TITLE", url);
    WriteLog(L"CUIEleAction::RequestSignExecuteProc End");
}

// Size, encryption and restrictions are not tested here; GetFileToRequest answers those with a
// message once the command runs.
int RequestSignEnableProc(void*)
{
    const HostDoc doc = HostAppGetActiveDoc();
    if (!doc || !IsSignServiceEnabled())
        return 0;
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    return (!pdf || !HostPdfDocIsPortfolio(pdf)) && HostDocIsReadOnly(doc) != kDocReadOnly;
}

void AgreementStatusExecuteProc(void*)
{
    const ScopeExit usage(CollectSensor::CollectAgreementStatus);
    WriteLog(L"CUIEleAction::AgreementStatusExecuteProc Begin");
    // No document is needed, so the busy flag is the only test before sign-in.
    if (g_bSignedSaveBusy)
        return;
    const CommandProgress progress;
    if (!SignInForWebPage(progress))
        return;
    progress.BeginStep(L"IDS_STR_GET_URL", 30);
    std::wstring url;
    if (!GetVelmorSignAgreementURL(&url)) {
        WriteLog(L"CUIEleAction::AgreementStatusExecuteProc End, GetVelmorSignAgreementURL "
                 L"Failed.");
        return;
    }
    if (theApp.m_bShuttingDown)
        return;
    progress.SetPosition(99);
    OpenWebTab(L"IDS_VELMOR_SIGN_AGREEMENT_STATUS_BUTTON_TITLE", url);
    WriteLog(L"CUIEleAction::AgreementStatusExecuteProc End");
}

int AgreementStatusEnableProc(void*)
{
    return IsSignServiceEnabled();
}

CommandProgress::CommandProgress() : m_hDialog(HostProgressCreateEx(HostAppGetMainWindow(), 0, 0))
{
    HostProgressSetRange(m_hDialog.get(), 0, 100);
}

CommandProgress::~CommandProgress()
{
    // The dialog handle can still be used here, since members are destroyed after this body has
    // run.
    SetPosition(100);
}

void CommandProgress::BeginStep(const std::wstring& textId, int position) const
{
    HostProgressSetText(m_hDialog.get(), Translate(textId).c_str());
    SetPosition(position);
}

void CommandProgress::SetPosition(int position) const
{
    HostProgressSetPos(m_hDialog.get(), position);
}
