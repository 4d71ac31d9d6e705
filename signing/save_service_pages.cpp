/*
 * Builds the addresses of two service pages by running the service calls on the save manager's
 * worker while the calling thread waits. Address and error text come back through locals that the
 * step captures by reference, and they are read once RunWorker has returned. Both functions then
 * look for a shutdown first, which ends them without a message, and write `url` only on success.
 */
#include "signing/save_service_pages.h"

#include "plugin/app/wait_cursor.h"
#include "plugin/base/availability.h"
#include "plugin/base/messages.h"
#include "service/esign_api.h"
#include "service/user_info.h"
#include "signing/save_manager.h"

namespace {

// An empty text stands for a failure without a reason, such as a worker that did not start.
void ShowFailure(const std::wstring& text)
{
    ShowMessageBoxText(text.empty() ? UnknownErrorText() : text, kButtonsOk, kIconInformation);
}

} // namespace

bool GetVelmorSignAgreementURL(std::wstring* url)
{
    ESignNimbraAPI& service = *ESignNimbraAPI::GetInstance();
    WaitCursor cursor;
    std::wstring token;
    std::wstring base;
    std::wstring error;
    // On a worker, so that the editor can still be closed while the service is slow.
    CVelmorSignSaveMgr::GetInstance()->RunWorker([&] {
        service.ClearErrorMessage();
        token = service.GetESignNimbraAccessToken(true);
        // `base` doubles as the success flag: without a token no address is asked for, and it
        // stays empty.
        if (!token.empty())
            base = service.GetRequestURL(ApiEndpoint::DocumentsList);
        // The message is fetched within the same step, because the next RunWorker clears it.
        if (base.empty())
            error = service.GetErrorMessage();
        return !base.empty();
    });
    cursor.Restore();
    if (theApp.m_bShuttingDown)
        return false;
    // RunWorker's own result is not needed: a step that never ran leaves `base` empty and ends
    // here too.
    if (base.empty() || !url) {
        ShowFailure(error);
        return false;
    }
    *url = base + L"?accessToken=" + token + L"&lang=" + GetUiLanguageCode();
    return true;
}

bool GetRequestSignURL(const std::wstring& documentPath, std::wstring* url)
{
    ESignNimbraAPI& service = *ESignNimbraAPI::GetInstance();
    // The login comes before the wait cursor is shown and before the worker is taken.
    if (CUserInfo::GetInstance()->DoLoginAndGetJwtData().empty())
        return false;
    WaitCursor cursor;
    std::wstring address;
    std::wstring error;
    const bool ok = CVelmorSignSaveMgr::GetInstance()->RunWorker([&] {
        const bool sent = service.GetRequestSignURL(documentPath, address);
        if (!sent)
            error = service.GetErrorMessage();
        return sent;
    });
    cursor.Restore();
    if (theApp.m_bShuttingDown)
        return false;
    // An answer with neither an address nor a reason is no success either.
    if (!ok || address.empty() || !url) {
        ShowFailure(error);
        return false;
    }
    *url = address + L"&lang=" + GetUiLanguageCode();
    return true;
}
