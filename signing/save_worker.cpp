/*
 * Runs the service steps of a save one at a time on a worker thread while the caller waits with
 * the main window disabled, and answers the host's calls for a signature. SignForHost chains its
 * steps through RunWorker: signing the digest, finding the location, updating the history.
 * `m_pWorker` is set only while a step is under way, which is how a nested call notices one.
 * Failures of the handler are kept in `m_bHandlerFailed`, and `m_bFailureTold` records that the
 * user has seen a message.
 */
#include "platform/sdk/crypt.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/strings.h"
#include "plugin/app/app.h"
#include "plugin/base/encoding.h"
#include "plugin/base/messages.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/wait.h"
#include "service/esign_api.h"
#include "service/shutdown.h"
#include "signing/save_manager.h"

#include <algorithm>
#include <cstring>

namespace {

// Lives on RunWorker's stack and only refers to the caller's step, so both have to outlast the
// thread.
struct WorkerTask {
    const std::function<bool()>& step;
    bool succeeded = false;
};

UINT WorkerThreadProc(void* parameter)
{
    WorkerTask& task = *static_cast<WorkerTask*>(parameter);
    task.succeeded = task.step();
    return 0;
}

std::string Sha256(const uint8_t* data, uint32_t length)
{
    HostByteStringGuard digest;
    int size = 0;
    // Empty stands for failure, which cannot be confused with a result, as a SHA-256 digest has 32
    // bytes.
    if (!HostDigestCompute(kDigestSha256, data, length, &size, digest.get()))
        return {};
    return digest.str();
}

std::wstring ServiceErrorText()
{
    return ESignNimbraAPI::GetInstance()->GetErrorMessageOrUnknown();
}

} // namespace

CVelmorSignSaveMgr* CVelmorSignSaveMgr::GetInstance()
{
    static CVelmorSignSaveMgr instance;
    return &instance;
}

bool CVelmorSignSaveMgr::RunWorker(const std::function<bool()>& step)
{
    // A message that is dispatched during one step's wait may start another.
    if (!WaitForWorker())
        return false;

    // Cleared only after an earlier step has ended, so that its caller's message is not wiped
    // while it runs.
    ESignNimbraAPI::GetInstance()->ClearErrorMessage();
    WorkerTask task{step};
    const std::unique_ptr<CWinThread> worker = StartWorkerThread<WorkerThreadProc>(&task);
    if (!worker)
        return false;
    m_pWorker = worker.get();
    // Declared after `worker` and therefore run before it is destroyed, so `m_pWorker` does not
    // point to a deleted thread object.
    const ScopeExit forget([this] { m_pWorker = nullptr; });
    // The order matters: the step's result is read only when the wait has succeeded.
    return WaitForWorker() && task.succeeded;
}

bool CVelmorSignSaveMgr::WaitForWorker()
{
    const HWND mainWindow = HostAppGetMainWindow();
    // Only the wait that found the window enabled disables it and enables it again. A nested wait
    // finds it disabled and leaves it so, or the window would come back to life while the outer
    // step still runs.
    const bool disables = m_pWorker && IsWindowEnabled(mainWindow);
    if (disables)
        EnableWindow(mainWindow, FALSE);
    const ScopeExit enable([&] {
        if (disables)
            EnableWindow(mainWindow, TRUE);
    });
    return AwaitWorker(m_pWorker);
}

void CVelmorSignSaveMgr::SetProgress(int position, const std::wstring& textId)
{
    if (!m_hProgress)
        return;
    // An empty id moves the bar and keeps the text that is shown.
    const std::wstring text = textId.empty() ? std::wstring() : Translate(textId);
    if (!text.empty())
        HostProgressSetText(m_hProgress.get(), text.c_str());
    HostProgressSetPos(m_hProgress.get(), position);
}

int CVelmorSignSaveMgr::SignForHost(const uint8_t* data, uint32_t length, uint8_t** signature,
                                    uint32_t* signatureLength)
{
    // A call without its data is the host's fault, and no service step has anything to say of it;
    // the save tells the user.
    if (!data || !signature || !signatureLength) {
        m_bHandlerFailed = true;
        return kSignHandlerFailed;
    }
    SetProgress(63, L"IDS_STR_SAVE_GENERATE_DIGITAL_DOC");
    const std::string digest = Sha256(data, length);
    std::string pkcs7;
    if (digest.empty() || !RunWorker([&] {
            return ESignNimbraAPI::GetInstance()->SignDigest(EncodeBase64(digest), pkcs7);
        }))
        return RefuseSignature(ServiceErrorText());

    SetProgress(75, L"IDS_STRING_GET_IP_ADDRESS");
    if (m_location.ip.empty()) {
        UserLocationInfo location;
        if (!RunWorker(
                [&] { return ESignNimbraAPI::GetInstance()->GetUserLocationInfo(location); }))
            return RefuseSignature(ServiceErrorText());
        // Stored before the history step, so that UpdateHistory does not look the location up a
        // second time.
        m_location = location;
    }

    // With another value no history is written here, and the signature is handed over directly.
    if (m_txn.IfUploadDoc == L"true") {
        SetProgress(80, L"IDS_STR_UPDATE_HISTORY");
        if (!UpdateHistory(*this, EnvelopeChangeType::Signed))
            return RefuseSignature(ServiceErrorText());
    }

    // An empty signature would only be refused by the host later, with a vaguer message.
    if (pkcs7.empty())
        return RefuseSignature(UnknownErrorText());
    *signature = new uint8_t[pkcs7.size()];
    // The host's pointers are written only after every step has succeeded, so a refusal leaves
    // them untouched. The buffer comes from new[] and has to go back through FreeHostBuffer.
    memcpy(*signature, pkcs7.data(), pkcs7.size());
    *signatureLength = static_cast<uint32_t>(pkcs7.size());
    return kSignHandlerDone;
}

int CVelmorSignSaveMgr::RefuseSignature(const std::wstring& text)
{
    m_bHandlerFailed = true;
    // During shutdown the failure is recorded but no box opens, and `m_bFailureTold` stays as it
    // was.
    if (!theApp.m_bShuttingDown) {
        ShowMessageBoxText(text, kButtonsOk, kIconWarning);
        m_bFailureTold = true;
    }
    return kSignHandlerFailed;
}

void CVelmorSignSaveMgr::FreeHostBuffer(uint8_t** signature)
{
    if (!signature)
        return;
    // Matches the new[] in SignForHost. The pointer is cleared afterwards, so a repeated call
    // deletes null, which does nothing.
    delete[] * signature;
    *signature = nullptr;
}

int CVelmorSignSaveMgr::RemovePending(HostPdfDict signatureDict)
{
    const auto found = std::ranges::find(m_vecPendingDicts, signatureDict);
    // A null dictionary, or one that is not pending, is answered as unsupported; this includes a
    // second call for a dictionary that was listed once.
    if (!signatureDict || found == m_vecPendingDicts.end())
        return kSignHandlerUnsupported;
    m_vecPendingDicts.erase(found);
    return kSignHandlerDone;
}
