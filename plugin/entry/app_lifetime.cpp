// The application object's construction, start-up, unload and destruction.

#include "commands/cus_tool_tip_dlg.h"
#include "commands/info_sign_dlg.h"
#include "commands/sign_commands.h"
#include "commands/sign_galleries.h"
#include "commands/ui_ele_action.h"
#include "commands/ui_painter.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/optimizer_table.h"
#include "platform/sdk/text_layout.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/base/dpi.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/resources.h"
#include "plugin/entry/app_threads.h"
#include "plugin/entry/message_view.h"
#include "plugin/entry/records.h"
#include "resources/resource.h"
#include "service/async_winhttp.h"
#include "service/cloud_pltfm.h"
#include "service/shutdown.h"
#include "service/user_info.h"
#include "signing/sign_manager.h"
#include "store/signature_folder.h"
#include "store/signature_item.h"

#include <objidl.h>

#include <gdiplus.h>

CVelmorSignApp theApp;

namespace {

constexpr char kHomeCategory[] = "Ribbon_Category_Home";
constexpr char kHomePanel[] = "Home_Panel_VelmorSignature";
constexpr char kHomeRequestSign[] = "Home_VelmorSignature_RequestSign";
constexpr char kHomeAgreementStatus[] = "Home_VelmorSignature_AgreementStatus";

void ConnectCloudPlatform(std::unique_ptr<CCloudPltfm>& platform)
{
    const HostHft login = HostHftFind(kLoginTableName, kLoginTableVersion);
    if (!login)
        return;
    if (!platform)
        platform = std::make_unique<CCloudPltfm>();
    RegisterSessionCallbacks(login);
}

void StartGdiplus(ULONG_PTR& token)
{
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

void StopGdiplus(ULONG_PTR& token)
{
    if (token)
        Gdiplus::GdiplusShutdown(std::exchange(token, 0));
}

void CreateBalloon(std::unique_ptr<CusToolTipDlg>& balloon)
{
    if (!balloon)
        balloon = std::make_unique<CusToolTipDlg>();
    if (!balloon->GetSafeHwnd())
        balloon->Create(HostAppGetMainWindow());
}

// The blank page of the plug-in's resources, whose document lends its fonts to typed signatures.
void OpenBlankPdf(HostPdfParserGuard& parser)
{
    if (parser)
        return;
    const std::string_view bytes = GetResourceBytes(L"PDF", IDR_BLANK_PDF);
    if (bytes.empty())
        return;
    HostPdfParserGuard opened(HostPdfParserNew());
    if (HostPdfParserOpenMemory(opened.get(), bytes.data(), static_cast<uint32_t>(bytes.size()),
                                0) == kPdfOpened)
        parser = std::move(opened);
}

void CloseBlankPdf(HostPdfParserGuard& parser)
{
    if (!parser)
        return;
    if (const HostPdfDoc doc = HostPdfParserGetDocument(parser.get()))
        HostUtilReleaseDocFontMap(doc);
    HostPdfParserClose(parser.get(), 0);
    parser.reset();
}

} // namespace

void CVelmorSignApp::InitHomePanel(HostFrame frame)
{
    const HostRibbonPanel panel = HostRibbonFindPanel(
        HostRibbonFindCategory(HostAppGetRibbonBar(frame), kHomeCategory), kHomePanel);
    const HostRibbonElement request = HostRibbonFindElement(panel, kHomeRequestSign);
    if (!request)
        return;
    HostRibbonElementSetEnableProc(request, HostCallback<RequestSignEnableProc>);
    HostRibbonElementSetExecuteProc(request, HostCallback<RequestSignExecuteProc>);
    if (const HostRibbonElement status = HostRibbonFindElement(panel, kHomeAgreementStatus)) {
        HostRibbonElementSetEnableProc(status, HostCallback<AgreementStatusEnableProc>);
        HostRibbonElementSetExecuteProc(status, HostCallback<AgreementStatusExecuteProc>);
    }
}

namespace {

void BuildRibbons()
{
    const int count = HostAppGetFrameCount();
    theApp.m_spPainter.reset();
    if (HostAppHasRibbon())
        theApp.m_spPainter = std::make_shared<CRibbonUIPainter>();
    for (int index = 0; index < count; ++index) {
        const HostFrame frame = HostAppGetFrame(index);
        if (theApp.m_spPainter)
            theApp.m_spPainter->BuildRibbon(frame);
        theApp.InitHomePanel(frame);
    }
}

} // namespace

CVelmorSignApp::CVelmorSignApp() = default;

CVelmorSignApp::~CVelmorSignApp()
{
    // After an unload that was skipped, the host's handles are the host's to clear away. What is
    // ours alone goes as the unload would have taken it: the files of the discarded signatures,
    // and the window, whose procedure is in this library.
    if (m_pSignMgr)
        DeleteFiles(std::exchange(m_pSignMgr->m_vecTempFiles, {}));
    (void)m_hResModule.release();
    (void)m_pSignMgr.release();
    (void)m_hBlankPdfParser.release();
    // Threads that were never joined may still run; their objects must not wait or close.
    (void)m_pSyncThread.release();
    (void)m_pCompanyThread.release();
    // The payloads of its waiting posts hold host handles, so they stay.
    (void)WithdrawAppMessageWindow();
    m_pMessageView.reset();
    (void)m_hDefaultAnnotHandler.release();
    for (auto& item : m_SignatureList.m_items)
        (void)item.release();

    m_pTipDlg.reset();
    m_pLog.reset();
    m_pCloudPltfm.reset();
    m_pCloudLogin.reset();
    m_pUIEleAction.reset();
}

void CVelmorSignApp::Init()
{
    m_bShuttingDown = false;
    if (!m_pUIEleAction)
        m_pUIEleAction = std::make_unique<CUIEleAction>();
    ConnectCloudPlatform(m_pCloudPltfm);
    if (!m_pLog) {
        m_pLog = std::make_unique<SignLog>();
        m_pLog->Open();
    }
    m_pUserInfo = CUserInfo::GetInstance();
    const float dpiScale = GetScreenDpiScale();
    if (!m_pMessageView)
        m_pMessageView = std::make_unique<CMessageView>();
    StartGdiplus(m_hGdiplusToken);
    CreateBalloon(m_pTipDlg);
    m_hOptimizerTable =
        HostHftFindOrLoad(kOptimizerTableName, kOptimizerTableVersion, kOptimizerPluginName);
    // The sign manager reads it when it is made.
    m_fDpiScale = dpiScale;
    CreateSignManager();
    RegisterEventCallbacks();
    RegisterAnnotHandler();
    BuildRibbons();
    if (m_pUserInfo && !m_pUserInfo->IsCompanyCacheStale())
        StartCompanyCountThread();
}

void CVelmorSignApp::Uninit()
{
    if (!m_pUIEleAction)
        return;
    BeginShutdown();
    if (m_pUserInfo)
        m_pUserInfo->Shutdown();
    JoinApplicationThreads();
    // Only now that no worker can post to it.
    m_pMessageView.reset();

    // Its window draws with GDI+.
    if (m_pTipDlg)
        m_pTipDlg->DestroyWindow();
    StopGdiplus(m_hGdiplusToken);
    CloseBlankPdf(m_hBlankPdfParser);
    m_pFrameEventCallbacks.reset();
    m_pDocEventCallbacks.reset();
    // Its annotations are only drawn from here on.
    m_hDefaultAnnotHandler.reset();
    m_pAnnotHandlerCallbacks.reset();
    DestroySignManager();
    m_pUIEleAction.reset();
    m_hResModule.reset();
    CAsyncWinhttp::WaitForCallbacks();
}

void CVelmorSignApp::CreateSignManager()
{
    m_pSignMgr = std::make_unique<CVelmorSignMgr>();
    if (!m_pSignHandlerCallbacks)
        m_pSignHandlerCallbacks =
            std::make_unique<SignatureHandlerCallbacks>(MakeSignatureHandlerCallbacks());
    OpenBlankPdf(m_hBlankPdfParser);
    RegisterSignTool();
}

void CVelmorSignApp::RegisterSignTool()
{
    // The host keeps the tool, and its record, for the rest of the process.
    static HostTool tool = nullptr;
    if (!m_pSignToolCallbacks) {
        m_pSignToolCallbacks = std::make_unique<SignToolCallbacks>(MakeSignToolCallbacks());
        tool = HostToolNew(kSignToolName, m_pSignToolCallbacks.get());
        if (tool) {
            HostAppRegisterTool(tool);
            HostToolSetGroupName(tool, "Annotation");
            HostToolSetTypeName(tool, "Annotation");
        }
    }
    m_pSignMgr->m_hSignTool = tool;
}

void CVelmorSignApp::RegisterAnnotHandler()
{
    if (m_pAnnotHandlerCallbacks)
        return;
    m_pAnnotHandlerCallbacks = std::make_unique<AnnotHandlerCallbacks>(MakeAnnotHandlerCallbacks());
    m_hDefaultAnnotHandler.reset(HostAnnotHandlerNew(m_pAnnotHandlerCallbacks.get()));
    if (m_hDefaultAnnotHandler)
        HostAppRegisterAnnotHandler(HostAnnotHandlerGetInterface(m_hDefaultAnnotHandler.get()));
}

void CVelmorSignApp::DestroySignManager()
{
    m_pSignMgr.reset();
    m_bSignHandlerRegistered = false;
    m_pSignToolCallbacks.reset();
    m_SignatureList.m_items.clear();
    ReleaseCreateRecords();
}

void CVelmorSignApp::RegisterEventCallbacks()
{
    if (!m_pFrameEventCallbacks) {
        m_pFrameEventCallbacks = std::make_unique<FrameEventCallbacks>(MakeFrameEventCallbacks());
        HostAppRegisterFrameEvents(m_pFrameEventCallbacks.get());
    }
    if (!m_pDocEventCallbacks) {
        m_pDocEventCallbacks = std::make_unique<DocEventCallbacks>(MakeDocEventCallbacks());
        HostAppRegisterDocEvents(m_pDocEventCallbacks.get());
    }
}
