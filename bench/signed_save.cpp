#include "bench/signed_save.h"

#include "platform/sdk/velmor_sign_table.h"
#include "plugin/entry/exports.h"

#include <commctrl.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace bench {
namespace {

// Where the save's progress dialog stands while the signed file is uploaded, and the upload's
// request. The save shows that position once the signed file is in place, and before it reads
// the file for the upload.
constexpr int kUploadPosition = 86;
constexpr std::string_view kUploadPath = "/api/folders/uploadExecutedDocument";

bool IsProgressDialog(HWND window)
{
    wchar_t name[32]{};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring_view(name) == L"VelmorEditorProgress";
}

// When the editor's progress dialog has been painted at the upload's position. It is painted on
// the thread that saves, as each step is shown, so a hook on that thread sees it at once.
class UploadMoment {
public:
    UploadMoment()
        : m_hook(SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId()))
    {
        if (!m_hook)
            throw std::runtime_error("the progress dialog cannot be watched");
        s_current = this;
    }
    UploadMoment(const UploadMoment&) = delete;
    UploadMoment& operator=(const UploadMoment&) = delete;
    ~UploadMoment()
    {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }

    std::optional<double> Seen() const { return m_seen; }

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && message.message == WM_PAINT && s_current && !s_current->m_seen &&
            IsProgressDialog(message.hwnd) &&
            SendMessageW(message.hwnd, PBM_GETPOS, 0, 0) == kUploadPosition)
            s_current->m_seen = Now();
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline UploadMoment* s_current = nullptr;
    const HHOOK m_hook;
    std::optional<double> m_seen;
};

} // namespace

SignedSaveBench::SignedSaveBench() : PlacingDriver(Profile(), m_folder.path())
{
    StartLinkedPlugin(PlugInMain);
}

HostDoc SignedSaveBench::OpenAndPlace(const test::Path& file, int count)
{
    const HostDoc doc = m_window->Open(file);
    ChooseSignature();
    for (int page = 0; page < count; ++page)
        m_window->ClickPage({page, 300, 650});
    UseHandTool();
    if (SignAnnots().size() != static_cast<size_t>(count))
        throw std::runtime_error("the signatures were not placed");
    m_requestsBefore = m_sandbox.Requests().size();
    return doc;
}

bool SignedSaveBench::SaveSigned(HostDoc doc, const test::Path& target, Stopwatch& watch)
{
    // As the editor saves a document with placements into a file of the user's choice, though
    // without opening the signed file afterwards, which is the editor's work and not the save's.
    const UploadMoment upload;
    watch.Start();
    const HostHft table = HostHftFind(kVelmorSignTableName, kVelmorSignTableVersion);
    if (!table || !VelmorSignExtRegisterHandler(table, doc))
        return false;
    VelmorSignExtSetSaveFlag(table, nullptr, 0);
    const bool saved = VelmorSignExtDoSave(table, target.c_str(), 1) != 0;
    if (!saved)
        return false;
    if (!upload.Seen())
        throw std::runtime_error("the save did not go on to upload the signed file");

    // The sandbox journals, for every request, how long it took from the request's arrival to its
    // reply; the client sits waiting all that while. The save's requests until the signed file is
    // in place are those since the placing and before the upload. What the sandbox's HTTP layer
    // spends reading and writing stays in the measurement, and so does the client's own part of
    // each exchange.
    double waited = 0;
    const std::vector<test::SandboxRequest> requests = m_sandbox.Requests();
    for (size_t i = m_requestsBefore; i < requests.size() && requests[i].path != kUploadPath; ++i)
        waited += requests[i].seconds;
    Stopwatch::Exclude(waited);
    watch.StopAt(*upload.Seen());
    return true;
}

} // namespace bench
