/*
 * Receives messages on a hidden window, claims the stored post that belongs to each, and does the
 * UI work it asks for. WindowProc filters by message number, takes the post and passes it to
 * Handle, which picks one handler. The account handlers own the heap object in lParam, while a
 * signature call is only borrowed from a sender that waits for its answer. A first-use welcome can
 * be put off through g_bFirstUsePending, until OnRibbonCategoryChanged posts a message to resume
 * it. On destruction the posts that were not handled are settled before the window goes.
 */
#include "plugin/entry/message_view.h"

#include "commands/cus_tool_tip_dlg.h"
#include "commands/info_sign_dlg.h"
#include "commands/ribbon_balloon.h"
#include "commands/sign_galleries.h"
#include "platform/sdk/document.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/app/signature_hft_call.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "plugin/base/rects.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/signature_sync.h"
#include "signing/sign_manager.h"

#include <memory>

namespace {

constexpr wchar_t kWindowName[] = L"VelmorSignMessageViewWnd";
constexpr DWORD kWindowStyle = 0x40000;
constexpr wchar_t kPrefHadShowRibbonTooltip[] = L"IfHadShowRibbonTooltip";
constexpr char kSwitchAccountsPanel[] = "Velmor_Sign_Panel_Switch_Accounts";
constexpr float kBalloonOffset = 110;

void MarkRibbonTipShown()
{
    HostAppPrefSetInt(kPrefSection, kPrefHadShowRibbonTooltip, 1);
}

// Asks the host for the frames anew on each call, and passes over an index that yields no frame.
template <class Visit>
void ForEachFrame(const Visit& visit)
{
    const int count = HostAppGetFrameCount();
    for (int index = 0; index < count; ++index) {
        if (const HostFrame frame = HostAppGetFrame(index))
            visit(frame);
    }
}

// Without signatures the gallery offers to create one; with them it shows them.
void ShowSignaturesOrCreateEntry()
{
    ForEachFrame([](HostFrame frame) {
        const HostGallery gallery = GetSignStyleGallery(frame, false);
        if (theApp.m_SignatureList.m_items.empty())
            FillEmptySignStyleGallery(gallery, false);
        else
            RefreshSignStyleGallery(gallery, false);
    });
}

// The category is tested for null first, or a missing category would equal a missing active one
// and count as active.
bool IsPluginCategoryActive()
{
    const HostRibbonBar bar = HostAppGetRibbonBar(nullptr);
    const HostRibbonCategory category = HostRibbonFindCategory(bar, kSignCategory);
    return category && category == HostRibbonGetActiveCategory(bar);
}

// Brings the gallery and the manager back into step after the welcome. A choice remembered for the
// active document is selected again; without one the gallery selection is cleared, placing stops,
// the hand tool returns and the manager's index is reset, so that neither side still holds an old
// choice.
void RestoreSelectionAfterWelcome()
{
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    const HostGallery gallery = GetSignStyleGallery();
    if (!manager || !gallery)
        return;
    const auto choice = manager->m_mapDocGallery.find(HostAppGetActiveDoc());
    if (choice != manager->m_mapDocGallery.end())
        return manager->SetGallerySelection(choice->second);
    HostGallerySelectItem(gallery, kSignatureGroup, kGalleryNoSelection);
    manager->StartPlacingSignature(false);
    manager->SelectHandTool();
    manager->m_nGalleryIndex = kNoGalleryIndex;
}

// A welcome that waits for the user to open the plug-in's category. [UI thread]
bool g_bFirstUsePending = false;

// The welcome belongs to the plug-in's category: until the user is there it waits, and the
// preference that ends the first use stays as it is.
bool RunFirstUseWhenShown()
{
    // Set anew on each call, and cleared before the flow starts: the welcome is modal and pumps
    // messages, so a category change during it must not find the flag set and start a second one.
    g_bFirstUsePending = !IsPluginCategoryActive();
    if (g_bFirstUsePending)
        return false;
    theApp.RunFirstUseFlow();
    RestoreSelectionAfterWelcome();
    return true;
}

// A case that breaks also records the ribbon tip as shown; one that returns early does not. So a
// welcome that is put off leaves the tip unrecorded, and OnResumeFirstUse records it later.
LRESULT OnAccountStateChanged(WPARAM code, LPARAM lParam)
{
    // Takes ownership before anything else, so that each return below frees the outcome.
    const std::unique_ptr<SyncOutcome> outcome(reinterpret_cast<SyncOutcome*>(lParam));
    // Done for every code, even those the switch ignores, since the galleries offer no way to add
    // a signature until the synchronisation has ended.
    EndSignatureSync();

    switch (code) {
    case kAccountNoSignatures:
        ShowSignaturesOrCreateEntry();
        break;
    case kAccountSignaturesLoaded:
        if (!outcome)
            return 0;
        AdoptSyncedSignature(*outcome);
        RefreshSignStyleGalleries(false);
        // The tip is posted once: after the post below, the break leads to MarkRibbonTipShown, and
        // later loads return here.
        if (HostAppPrefGetInt(kPrefSection, kPrefHadShowRibbonTooltip))
            return 1;
        PostToMessageWindow(kMsgShowCreateSignTip);
        break;
    case kAccountFirstUse:
        ShowSignaturesOrCreateEntry();
        if (!RunFirstUseWhenShown())
            return 1;
        break;
    default:
        return 1;
    }
    MarkRibbonTipShown();
    return 1;
}

// Answers 0 and shows nothing when the balloon has no window or is already visible, or when the
// gallery's rectangle cannot be found.
LRESULT OnShowCreateSignTip()
{
    CusToolTipDlg* balloon = theApp.m_pTipDlg.get();
    if (!balloon || !balloon->GetSafeHwnd() || balloon->IsWindowVisible())
        return 0;
    const std::optional<RECT> gallery = GetSignPanelElementRect(kSignGalleryElement);
    if (!gallery)
        return 0;

    // The offset is scaled with the display: at a factor of 1.5 the balloon is aimed 165 pixels to
    // the right of the gallery's left edge.
    MoveBalloonUnder(*gallery,
                     gallery->left + static_cast<int>(kBalloonOffset * theApp.m_fDpiScale));
    balloon->SetBalloonShape(Width(balloon->GetWindowRect()) / 2);
    // Only an empty list changes the text; otherwise the balloon keeps the one it has.
    if (theApp.m_SignatureList.m_items.empty())
        balloon->SetTipText(Translate(L"IDS_STRING_CREATE_VELMOR_SIGN"), true);
    // SW_SHOWNA shows the balloon without activating it, so the user's window keeps the focus.
    balloon->ShowWindow(SW_SHOWNA);
    return 1;
}

LRESULT OnActivateRibbonCategory()
{
    const HostRibbonBar bar = HostAppGetRibbonBar(nullptr);
    if (!bar)
        return 0;
    HostRibbonActivateCategory(bar, kRibbonCategoryVelmorSign);
    return 1;
}

LRESULT OnAskSwitchDefaultSign()
{
    // Taken before the question opens, so a yes applies to the document that was active when it
    // was asked. Without a document the answer has no effect.
    const HostDoc doc = HostAppGetActiveDoc();
    if (ShowMessageBoxById(L"IDS_STR_SWITCH_DEFAULT_SIGN", kButtonsYesNo, kIconQuestion) ==
            kAnswerYes &&
        doc)
        HostDocSave(doc, 0, 0, 1);
    return 1;
}

// The request belongs to the waiting sender, so it is not deleted here. The signing call finishes
// before AnswerSignatureHftCall runs, and the request is not touched after that, since the sender
// may then let go of it.
LRESULT OnCallSignatureHft(WPARAM wParam)
{
    auto* request = reinterpret_cast<SignatureHftCall*>(wParam);
    if (!request)
        return 0;
    const HostHft table = HostHftFind(kSignatureTableName, kSignatureTableVersion);
    AnswerSignatureHftCall(
        *request, request->useSignField
                      ? SignatureExtSignField(table, request->params, request->field)
                      : SignatureExtSignFieldEx(table, request->params, request->field, 0));
    return 1;
}

LRESULT OnUpdateSwitchAccounts(LPARAM lParam)
{
    const std::unique_ptr<int> count(reinterpret_cast<int*>(lParam));
    if (!count)
        return 0;
    // The panel is wanted from two accounts up: a count of 2 gives 1, while 1 or 0 gives 0.
    const int wanted = *count > 1;
    const int frames = HostAppGetFrameCount();
    for (int index = 0; index < frames; ++index) {
        const HostRibbonCategory category =
            HostRibbonFindCategory(HostAppGetRibbonBar(HostAppGetFrame(index)), kSignCategory);
        const HostRibbonPanel panel = HostRibbonFindPanel(category, kSwitchAccountsPanel);
        // Both values are negated so that they compare as truth values: a visibility of 2 and a
        // wanted 1 count as equal.
        if (!panel || !HostRibbonPanelIsVisible(panel) == !wanted)
            return 0;
        HostRibbonPanelSetVisible(panel, wanted);
        HostRibbonCategoryRecalcLayout(category, 1);
    }
    return 1;
}

// The category is checked again because the user may have left it since the message was posted;
// the welcome then goes on waiting. A second message in the queue finds the flag cleared and does
// nothing.
LRESULT OnResumeFirstUse()
{
    if (!g_bFirstUsePending || !RunFirstUseWhenShown())
        return 0;
    MarkRibbonTipShown();
    return 1;
}

// What a post that was never handled still owes: its payload goes, and a waiting sender is woken.
void SettleUnhandled(const AppPost& post)
{
    if (post.message == kMsgAccountStateChanged)
        delete reinterpret_cast<SyncOutcome*>(post.lParam);
    else if (post.message == kMsgUpdateSwitchAccounts)
        delete reinterpret_cast<int*>(post.lParam);
    else if (post.message == kMsgCallSignatureHft && post.wParam)
        // Its sender must not wait for ever.
        AnswerSignatureHftCall(*reinterpret_cast<SignatureHftCall*>(post.wParam), 0);
}

LRESULT Handle(const AppPost& post)
{
    switch (post.message) {
    case kMsgAccountStateChanged:
        return OnAccountStateChanged(post.wParam, post.lParam);
    case kMsgShowCreateSignTip:
        return OnShowCreateSignTip();
    case kMsgAskSwitchDefaultSign:
        return OnAskSwitchDefaultSign();
    case kMsgCallSignatureHft:
        return OnCallSignatureHft(post.wParam);
    case kMsgUpdateSwitchAccounts:
        return OnUpdateSwitchAccounts(post.lParam);
    case kMsgResumeFirstUse:
        return OnResumeFirstUse();
    default:
        return 0;
    }
}

} // namespace

// Posts instead of running the welcome here, so that its modal dialog does not open inside the
// host's own event.
void OnRibbonCategoryChanged()
{
    if (g_bFirstUsePending && IsPluginCategoryActive())
        PostToMessageWindow(kMsgResumeFirstUse);
}

CMessageView::CMessageView()
{
    // Only a window that was really created is registered as the target for posts.
    if (Create(kWindowName, kWindowStyle, {}, HostAppGetAppWindow()))
        SetAppMessageWindow(GetSafeHwnd());
}

CMessageView::~CMessageView()
{
    // The messages that still wait in the queue carry only keys, and go with the window.
    for (const AppPost& post : WithdrawAppMessageWindow())
        SettleUnhandled(post);
    DestroyWindow();
}

// Draws nothing, but BeginPaint must validate the window, or Windows would keep sending WM_PAINT.
void CMessageView::OnPaint()
{
    PAINTSTRUCT paint;
    BeginPaint(GetSafeHwnd(), &paint);
    EndPaint(GetSafeHwnd(), &paint);
}

LRESULT CMessageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMsgActivateRibbonCategory)
        return OnActivateRibbonCategory();
    // Relies on the numbering: a post whose message lies outside these two bounds would go to
    // CView and never be claimed. A new message must fall between them, or the bounds must move.
    if (message < kMsgAccountStateChanged || message > kMsgResumeFirstUse)
        return CView::WindowProc(message, wParam, lParam);
    // The handlers cast only the values held in the claimed post to pointers, not those of the
    // window message. A message with no matching post is therefore logged and dropped before a
    // handler sees it.
    const std::optional<AppPost> post = TakeAppPost(message, lParam);
    if (!post) {
        LogIgnoredMessage(L"CMessageView", message, wParam, lParam);
        return 0;
    }
    return Handle(*post);
}
