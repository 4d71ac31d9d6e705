// The synchronisation of the signature list with the account, against the sandbox.

#include "plugin/entry/signature_sync.h"

#include "commands/command_frame.h"
#include "commands/cus_tool_tip_dlg.h"
#include "commands/ribbon_balloon.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "plugin/app/app.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/exports.h"
#include "plugin/entry/message_view.h"
#include "tests/support/account_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/operation_fault.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kListPath[] = "/api/parties/getPartySignImage";
constexpr char kSavePath[] = "/api/parties/saveDefaultSignature";

std::string PngOf(HostArgb ink, bool initials = false)
{
    return editor::EncodePng(test::SignaturePicture(ink, initials));
}

class Synchronisation : public test::SignedInTest {
protected:
    void Start() { StartLinkedPlugin(PlugInMain); }

    void StartAndAwait()
    {
        Start();
        ASSERT_TRUE(test::PumpUntil([] { return !IsSignatureSyncRunning(); }));
    }

    void GiveAlex(const std::string& signature, const std::string& initials = {})
    {
        m_sandbox.SetAccount({.email = test::kAlexEmail,
                              .firstName = "Alex",
                              .lastName = "Morgan",
                              .companies = {{.id = "1001"}},
                              .signaturePng = signature,
                              .initialsPng = initials});
    }

    size_t CellCount() const
    {
        size_t count = 0;
        for (const editor::GalleryItem& item :
             m_window.Element(kSignGalleryElement).gallery->Items())
            count += item.group == kSignatureGroup;
        return count;
    }

    const SignatureList& List() const { return theApp.m_SignatureList; }

    bool CreateEntryIsEnabled() const
    {
        return m_window.Element("Ribbon_Panel_BTCreateSign").command.isEnabled(nullptr);
    }

    test::ShownFrame m_window;
};

TEST_F(Synchronisation, TheAccountsSignatureBecomesTheDefaultAndLoadsFromTheFolderAfterARestart)
{
    GiveAlex(PngOf(test::kRedInk), PngOf(test::kGreenInk, true));
    StartAndAwait();
    ASSERT_EQ(List().Count(), 1);
    const SignatureItem& item = *List().m_items[0];
    EXPECT_TRUE(item.m_bDefault);
    EXPECT_FALSE(item.m_bNoInitials);
    EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(item.m_pFullSignObj.get())), test::kRedInk);
    EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(item.m_pInitialsSignObj.get())), test::kGreenInk);
    EXPECT_EQ(CellCount(), 2u);
    EXPECT_THAT(m_sandbox.Requests(kSavePath), IsEmpty());
    const size_t lists = m_sandbox.Requests(kListPath).size();
    EXPECT_EQ(lists, 2u);

    RestartEditor();
    const test::ShownFrame window;
    Start();
    EXPECT_FALSE(IsSignatureSyncRunning());
    ASSERT_EQ(List().Count(), 1);
    EXPECT_TRUE(List().m_items[0]->m_bDefault);
    EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(List().m_items[0]->m_pFullSignObj.get())),
              test::kRedInk);
    EXPECT_EQ(m_sandbox.Requests(kListPath).size(), lists);
}

TEST_F(Synchronisation, TheFirstResultPointsTheBalloonAtTheGallery)
{
    Start();
    // Before the result is handled.
    ASSERT_TRUE(m_window.Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
    ASSERT_TRUE(test::PumpUntil([] { return theApp.m_pTipDlg->IsWindowVisible(); }));
    const std::optional<RECT> gallery = GetSignPanelElementRect(kSignGalleryElement);
    ASSERT_TRUE(gallery);
    const RECT balloon = theApp.m_pTipDlg->GetWindowRect();
    EXPECT_GE(balloon.top, gallery->bottom);
    EXPECT_LT(balloon.top, gallery->bottom + 20 * theApp.m_fDpiScale);
    EXPECT_NEAR((balloon.left + balloon.right) / 2.0, gallery->left + 110 * theApp.m_fDpiScale, 2);
    EXPECT_EQ(Profile().preferences.GetInt(L"VelmorSign", L"IfHadShowRibbonTooltip"), 1);
    // The user's window keeps the keys.
    EXPECT_NE(GetForegroundWindow(), theApp.m_pTipDlg->GetSafeHwnd());
    test::SaveScreenshot(theApp.m_pTipDlg->GetSafeHwnd(), L"Synchronisation-balloon");
}

TEST_F(Synchronisation, AnEmptyAccountGetsTheTypedNameOfTheProfile)
{
    StartAndAwait();
    ASSERT_EQ(List().Count(), 1);
    const SignatureItem& item = *List().m_items[0];
    EXPECT_EQ(item.m_nCreateMethod, CreateMethod::Typed);
    EXPECT_EQ(item.m_strInitialsText, L"AM");
    EXPECT_EQ(item.m_strFullFont, L"Helvetica");
    EXPECT_TRUE(item.m_bDefault);
    EXPECT_FALSE(item.m_bNoInitials);
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "initial").empty());
    EXPECT_EQ(CellCount(), 2u);
}

TEST_F(Synchronisation, AnAccountThatCannotBeReadKeepsItsSignatureAndGetsNoUpload)
{
    const std::string stored = PngOf(test::kBlueInk);
    const struct {
        std::string fault;
        int status;
        std::string body;
    } cases[] = {
        {"500", 0, ""},
        {"drop", 0, ""},
        {"", 200, R"({"result":"success","imageSource":"bm90IGFuIGltYWdl"})"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fault + each.body);
        const test::ShownFrame window;
        GiveAlex(stored);
        m_sandbox.Script(
            {.path = kListPath, .fault = each.fault, .status = each.status, .body = each.body});
        StartAndAwait();
        // Made here only, and not the account's.
        ASSERT_EQ(List().Count(), 1);
        EXPECT_EQ(List().m_items[0]->m_nCreateMethod, CreateMethod::Typed);
        EXPECT_FALSE(List().m_items[0]->m_bDefault);
        EXPECT_THAT(m_sandbox.Requests(kSavePath), IsEmpty());
        EXPECT_EQ(m_sandbox.DefaultImage(test::kAlexEmail, "signature"), stored);

        RestartEditor();
        std::filesystem::remove_all(test::SignatureFolder(Profile()));
        Profile().preferences.SetInt(L"VelmorSign", L"IfHadShowRibbonTooltip", 0);
    }
}

// The account's signature is written as two pages and then their records. When the records fail,
// or the write throws, nothing of it may stay in the folder: a page without its record would be
// passed over at every start, and the next signature would join its file. Either way the work
// must say that it has ended, and the next start brings the signature whole.
TEST_F(Synchronisation, ASignatureThatCannotBeStoredWholeLeavesNothingAndComesAtTheNextStart)
{
    GiveAlex(PngOf(test::kRedInk), PngOf(test::kGreenInk, true));
    const test::Path folder = test::SignatureFolder(Profile());
    for (const test::FaultKind kind : {test::FaultKind::Fails, test::FaultKind::Throws}) {
        SCOPED_TRACE(kind == test::FaultKind::Fails ? "fails" : "throws");
        {
            const test::ShownFrame window;
            const size_t lists = m_sandbox.Requests(kListPath).size();
            m_sandbox.Hold(kListPath);
            Start();
            ASSERT_TRUE(
                test::PumpUntil([&] { return m_sandbox.Requests(kListPath).size() > lists; }));
            {
                const test::OperationFault fault(HostPdfCreatorSave, kind,
                                                 test::FaultThreads::Others);
                m_sandbox.Release();
                ASSERT_TRUE(test::PumpUntil([] { return !IsSignatureSyncRunning(); }));
                EXPECT_GT(fault.Strikes(), 0);
            }
            EXPECT_TRUE(window.Element("Ribbon_Panel_BTCreateSign").command.isEnabled(nullptr));
            EXPECT_FALSE(ShowNoticeWhileSynchronising());
            EXPECT_EQ(List().Count(), 0);
            EXPECT_EQ(test::CountSignaturePages(folder).pages, 0);
        }
        RestartEditor();
        {
            const test::ShownFrame window;
            StartAndAwait();
            ASSERT_EQ(List().Count(), 1);
            const SignatureItem& item = *List().m_items[0];
            EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(item.m_pFullSignObj.get())), test::kRedInk);
            EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(item.m_pInitialsSignObj.get())),
                      test::kGreenInk);
        }
        RestartEditor();
        {
            const test::ShownFrame window;
            Start();
            EXPECT_FALSE(IsSignatureSyncRunning());
            EXPECT_EQ(List().Count(), 1);
            // Both parts of the one signature, and nothing else.
            const test::FolderPages pages = test::CountSignaturePages(folder);
            EXPECT_EQ(pages.pages, 2);
            EXPECT_EQ(pages.withoutRecord, 0);
        }
        RestartEditor();
        std::filesystem::remove_all(folder);
        Profile().preferences.SetInt(L"VelmorSign", L"IfHadShowRibbonTooltip", 0);
    }
}

TEST_F(Synchronisation, RunsOnceBesideTheUiAndItsResultEndsTheWaitNotice)
{
    m_sandbox.Hold(kListPath);
    // The start-up goes on while the service keeps silent.
    Start();
    ASSERT_TRUE(IsSignatureSyncRunning());
    const CWinThread* const worker = theApp.m_pSyncThread.get();
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(CreateEntryIsEnabled());

    // A new frame neither reloads the folder nor starts another synchronisation.
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk}});
    const test::ShownFrame second;
    ASSERT_TRUE(theApp.BuildRibbonForFrame(second.Frame().Handle()));
    EXPECT_EQ(theApp.m_pSyncThread.get(), worker);
    EXPECT_EQ(List().Count(), 0);

    bool endedTheCommand = false;
    test::DriveDialogs([&] { endedTheCommand = ShowNoticeWhileSynchronising(); },
                       [&] {
                           const auto notice = test::WaitForDialog(L"InfoSignDlg");
                           // A release lets go only of what has arrived by then.
                           test::WaitUntil(
                               [&] { return m_sandbox.Requests(kListPath).size() == 1; },
                               "the list to be asked for");
                           m_sandbox.Release();
                           notice.WaitUntilClosed();
                       });
    EXPECT_TRUE(endedTheCommand);
    // Else the notice below would wait for ever.
    ASSERT_FALSE(IsSignatureSyncRunning());
    EXPECT_FALSE(ShowNoticeWhileSynchronising());
    EXPECT_TRUE(CreateEntryIsEnabled());
    EXPECT_THAT(m_sandbox.Requests(kListPath), SizeIs(1));
    EXPECT_EQ(List().Count(), 1);
}

TEST_F(Synchronisation, TheUnloadWaitsForAWorkerThatTheServiceKeepsWaiting)
{
    m_sandbox.Hold(kListPath);
    Start();
    ASSERT_TRUE(test::PumpUntil([&] { return m_sandbox.Requests(kListPath).size() == 1; }));
    StopEditor();
    EXPECT_EQ(theApp.m_pSyncThread, nullptr);
    EXPECT_EQ(theApp.m_pMessageView, nullptr);
}

TEST_F(Synchronisation, NothingStartsWithoutAMessageWindowToTakeTheResult)
{
    Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
    Start();
    theApp.m_pMessageView.reset();
    StartSignatureSync();
    EXPECT_FALSE(IsSignatureSyncRunning());
    EXPECT_EQ(theApp.m_pSyncThread, nullptr);
    EXPECT_FALSE(PostToMessageWindow(kMsgAccountStateChanged, kAccountNoSignatures));
}

TEST_F(Synchronisation, TypedNamesFillTheirPictureInAnyScript)
{
    Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
    Start();
    for (const bool initials : {false, true}) {
        for (const wchar_t* name : {L"Ángela Jürgens", L"Фёдор Щукин", L"Ξένια Ψαρρά", L"Ж"}) {
            SCOPED_TRACE(testing::Message() << initials << " " << editor::ToUtf8(name));
            const HostBitmapGuard picture = RenderTypedSignature(name, initials);
            const editor::Bitmap& pixels = test::PixelsOf(picture);
            EXPECT_EQ(pixels.Width(), initials ? 361 : 528);
            EXPECT_EQ(pixels.Height(), 266);
            const auto [left, top, right, bottom] = test::VisibleBox(pixels);
            EXPECT_GT(right - left, 20);
            EXPECT_NEAR((left + right) / 2.0, pixels.Width() / 2.0, 4);
            EXPECT_NEAR((top + bottom) / 2.0, 133, 20);
            EXPECT_EQ(pixels.Pixel((left + right) / 2, 0) >> 24, 0u);
        }
    }
}

} // namespace
