/*
 * Drives the plug-in through the editor's window as a user would, and judges the outcome with
 * native tools and the sandbox's journal. The fixture stores a signature, opens the window, starts
 * the plug-in and builds a certificate database that trusts the sandbox's authority, in that
 * order. A test then opens a document, places signatures and saves, either through the host's Save
 * or straight into another file through the plug-in's table. The checks afterwards read the signed
 * file with pdfsig and qpdf. A separate message hook counts the fields that are relayed through
 * the message queue.
 */
#include "tests/signing/signed_save_test.h"

#include "platform/sdk/form.h"
#include "platform/sdk/velmor_sign_table.h"
#include "plugin/app/app_messages.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/exports.h"
#include "signing/sign_annot.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/native.h"
#include "tests/support/stored_signatures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

RelayWatch::RelayWatch(std::function<void()> onFirst)
    : m_hook(SetWindowsHookExW(WH_GETMESSAGE, &OnMessage, nullptr, GetCurrentThreadId()))
{
    // The hook procedure gets no object, so the count and the callback are static and one watch at
    // a time can use them. The hook covers just this thread, which takes no message between
    // installing it and this reset.
    s_taken = 0;
    s_onFirst = std::move(onFirst);
}

RelayWatch::~RelayWatch()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    s_onFirst = {};
}

LRESULT CALLBACK RelayWatch::OnMessage(int code, WPARAM removal, LPARAM message)
{
    const MSG& taken = *reinterpret_cast<const MSG*>(message);
    // A message that is only peeked at comes by again when it is removed, so only removals count.
    // The count goes up whether or not a callback is set, and the callback runs at the first
    // message alone.
    if (code == HC_ACTION && removal == PM_REMOVE && taken.message == kMsgCallSignatureHft &&
        s_taken++ == 0 && s_onFirst)
        s_onFirst();
    return CallNextHookEx(nullptr, code, removal, message);
}

SignedSaveTest::SignedSaveTest()
    : SignedSaveTest(
          [](editor::Profile& profile) { test::StoreSignatures(profile, {{test::kRedInk}}); })
{
}

SignedSaveTest::SignedSaveTest(const std::function<void(editor::Profile&)>& store)
    : m_nss(m_folder / L"nss")
{
    // The signatures are in the profile before the plug-in starts.
    store(Profile());
    Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
    m_window.emplace();
    StartLinkedPlugin(PlugInMain);

    std::filesystem::create_directory(m_nss);
    // The first command creates the database that the second needs. The trust flags make the
    // sandbox's authority a trusted issuer, without which pdfsig would not call a certificate
    // trusted.
    const std::string database = "sql:" + test::NativePath(m_nss);
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"certutil", "-N", "-d", database, "--empty-password"},
             {"certutil", "-A", "-d", database, "-n", "sandbox", "-t", "CT,C,C", "-i",
              test::NativePath(m_sandbox.AuthorityFile())}}) {
        const test::NativeResult result = test::RunNative(command);
        // An ASSERT cannot leave a constructor, so a failed tool ends the test by an exception.
        if (result.status != 0)
            throw std::runtime_error(result.output);
    }
}

SignedSaveTest::~SignedSaveTest()
{
    // The window closes here, while the fixture's other members still exist.
    m_window.reset();
}

HostDoc SignedSaveTest::OpenDocument(const test::Path& file)
{
    return m_window->Open(file);
}

void SignedSaveTest::Place(const std::vector<test::PagePoint>& points, bool initials)
{
    // With no points this is just the click on the gallery, which chooses the tool or puts it away
    // again.
    m_window->ClickGalleryItem(kSignGalleryElement, initials ? 1 : 0);
    for (const test::PagePoint& point : points)
        m_window->ClickPage(point);
}

size_t SignedSaveTest::PlacementCount() const
{
    size_t count = 0;
    const HostDoc doc = HostAppGetActiveDoc();
    for (int i = 0, all = doc ? HostDocCountAnnots(doc) : 0; i < all; ++i)
        count += IsSignAnnot(HostDocGetAnnot(doc, i));
    return count;
}

bool SignedSaveTest::SaveActive()
{
    const bool saved = HostDocSave(HostAppGetActiveDoc(), 0, 0, 1) != 0;
    // Messages that the save has posted are handled before the caller looks at the result.
    test::PumpMessages();
    return saved;
}

bool SignedSaveTest::SaveActiveTo(const test::Path& target)
{
    const HostHft table = HostHftFind(kVelmorSignTableName, kVelmorSignTableVersion);
    const HostDoc doc = HostAppGetActiveDoc();
    // The table must know the document before it is told to save; a refusal here counts as a
    // failed save.
    if (!VelmorSignExtRegisterHandler(table, doc))
        return false;
    const bool saved = VelmorSignExtDoSave(table, target.c_str(), 1) != 0;
    test::PumpMessages();
    return saved;
}

int SignedSaveTest::SaveAnsweringUploadNotice(bool& saved, int retries)
{
    bool done = false;
    int notices = 0;
    test::DriveDialogs(
        [&] {
            saved = HostDocSave(HostAppGetActiveDoc(), 0, 0, 1) != 0;
            done = true;
        },
        [&] {
            for (;;) {
                // Either end is awaited, since a save that meets no fault shows no notice and
                // would otherwise leave this waiting.
                test::WaitUntil([&] { return done || test::IsDialogOpen(L"InfoSignDlg"); },
                                "the save's end or its notice");
                if (done)
                    return;
                const test::ShownDialog notice = test::WaitForDialog(L"InfoSignDlg");
                // With retries at 1, the first notice gets Enter and the second Escape, and the
                // result is 2.
                notice.PressKey(notices++ < retries ? VK_RETURN : VK_ESCAPE);
                // Otherwise the next turn could find the same dialog still open and count it
                // twice.
                notice.WaitUntilClosed();
            }
        });
    test::PumpMessages();
    return notices;
}

int SignedSaveTest::FieldCount() const
{
    const HostDocForm form = HostDocGetForm(HostAppGetActiveDoc());
    return form ? HostInterFormCountFields(HostDocFormGetInterForm(form), L"") : 0;
}

std::vector<std::string> SignedSaveTest::Verdicts(const test::Path& file,
                                                  const std::string& password)
{
    std::vector<std::string> command{"pdfsig", "-nssdir", "sql:" + test::NativePath(m_nss)};
    if (!password.empty())
        command.insert(command.end(), {"-upw", password});
    command.push_back(test::NativePath(file));
    const test::NativeResult result = test::RunNative(command);
    std::istringstream lines(result.output);
    std::vector<std::string> verdicts;
    for (std::string line; std::getline(lines, line);) {
        // The verdicts come in the order of pdfsig's output, so a signature's own verdict stands
        // before that of its certificate. Output without either label gives an empty list.
        for (const char* label : {"Signature Validation: ", "Certificate Validation: "}) {
            const size_t at = line.find(label);
            if (at != std::string::npos)
                verdicts.push_back(line.substr(at + strlen(label)));
        }
    }
    return verdicts;
}

bool SignedSaveTest::PassesQpdf(const test::Path& file, const std::string& password)
{
    std::vector<std::string> command{"qpdf", "--check"};
    if (!password.empty())
        command.push_back("--password=" + password);
    command.push_back(test::NativePath(file));
    // qpdf ends with 0 only when it has neither errors nor warnings.
    return test::RunNative(command).status == 0;
}

std::vector<std::string> SignedSaveTest::SaveRequests() const
{
    // The order here means nothing: the result keeps the journal's order and its repeats, and
    // drops requests that are no step of a save.
    static const std::vector<std::string> kSteps = {"/api/folders/createEnvelope",
                                                    "/api/folders/updateEnvelopeHistory",
                                                    "/api/parties/getPartySignImage",
                                                    "/api/folders/getPKCS7",
                                                    "/getip",
                                                    "/api/folders/uploadExecutedDocument"};
    std::vector<std::string> paths;
    for (const std::string& path : m_sandbox.Paths()) {
        if (std::ranges::find(kSteps, path) != kSteps.end())
            paths.push_back(path);
    }
    return paths;
}
