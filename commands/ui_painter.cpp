// The plug-in's ribbon category: its panels and the signature gallery. The buttons of each command
// are added by that command, through AddRibbonButton.

#include "commands/ui_painter.h"

#include "commands/ribbon_buttons.h"
#include "commands/sign_commands.h"
#include "commands/sign_galleries.h"
#include "plugin/app/app.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "plugin/base/sign_gallery.h"
#include "service/user_info.h"
#include "signing/sign_manager.h"
#include "store/signature_item.h"
#include "store/store_loader.h"

#include <memory>

namespace {

constexpr char kToolsPanel[] = "Review_Panel_Tools";
constexpr char kHomeCategory[] = "Ribbon_Category_Home";
constexpr char kHomeToolsPanel[] = "Home_Panel_Tools";
constexpr const char* kBorrowedTools[] = {"Home_Tools_HandMenuItem", "Home_Tools_Select"};
constexpr const char* kBorrowedFillSignPanels[] = {"Sign_Panel_FillText", "Sign_Panel_Fill"};
constexpr char kTransactionPanel[] = "Velmor_Sign_Panel_Transaction_Based";
constexpr char kSwitchAccountsPanel[] = "Velmor_Sign_Panel_Switch_Accounts";
constexpr char kCreateSignEntry[] = "Ribbon_Panel_BTCreateSign";
// The positions 1, 4 and 5 leave a gap of two, which is the number of panels that
// AddFillSignPanels borrows.
constexpr int kSignPanelPosition = 1;
constexpr int kTransactionPanelPosition = 4;
constexpr int kSwitchAccountsPanelPosition = 5;
constexpr wchar_t kPrefIfUsed[] = L"IfUsedVelmorSign";
constexpr wchar_t kPrefHadShowRibbonTooltip[] = L"IfHadShowRibbonTooltip";

// Width and height repeat the cell size that the gallery code fits its pictures to; change them
// together.
struct GalleryLayout {
    int columns = 2;
    int width = 110;
    int height = 50;
    RECT margins{16, 6, 16, 6};
};

// For the procedures, which only ask whether it is on the service's list.
std::unique_ptr<SignatureItem> NewCommandRecord()
{
    return std::make_unique<SignatureItem>();
}

HostRibbonPanel FindOrInsertPanel(HostRibbonCategory category, const char* name,
                                  const wchar_t* titleId, int position)
{
    // A panel that is already there is returned as it is; title and position count only for a new
    // one.
    if (const HostRibbonPanel panel = HostRibbonFindPanel(category, name))
        return panel;
    return HostRibbonInsertPanel(category, name, Translate(titleId).c_str(), 0, position);
}

void AddToolsPanel(HostRibbonBar bar, HostRibbonCategory category)
{
    // The panel's presence marks this step as done, so building the same frame again does not add
    // the tools twice.
    if (HostRibbonFindPanel(category, kToolsPanel))
        return;
    const HostRibbonPanel panel =
        HostRibbonAddPanel(category, kToolsPanel, Translate(L"IDS_STRING_TOOLS").c_str(), 0);
    const HostRibbonPanel home =
        HostRibbonFindPanel(HostRibbonFindCategory(bar, kHomeCategory), kHomeToolsPanel);
    if (!panel || !home)
        return;
    for (const char* name : kBorrowedTools) {
        // A tool that the Home panel lacks is skipped, and the others are still added.
        if (const HostRibbonElement element = HostRibbonFindElement(home, name))
            HostRibbonAddExistingElement(panel, element);
    }
}

void AddFillSignPanels(HostRibbonBar bar, HostRibbonCategory category)
{
    // The first borrowed panel stands for both: once it is in the category, neither is added
    // again.
    if (HostRibbonFindPanel(category, kBorrowedFillSignPanels[0]))
        return;
    const HostRibbonCategory fillSign = HostRibbonFindCategory(bar, kFillSignCategory);
    for (const char* name : kBorrowedFillSignPanels) {
        if (const HostRibbonPanel panel = HostRibbonFindPanel(fillSign, name))
            HostRibbonAddExistingPanel(category, panel);
    }
}

void AddCreateSignEntry(HostRibbonElement gallery)
{
    const HostRibbonElement entry = HostRibbonAddSubElement(
        gallery, kRibbonButton, kCreateSignEntry,
        Translate(L"IDS_STRING_CREATE_VELMOR_SIGN").c_str(), kRibbonAppend, 0, 0, 0);
    if (!entry)
        return;
    const HostRibbonElement button = HostRibbonElementGetButton(entry);
    HostRibbonElementSetTipTitle(button, L"");
    HostRibbonElementSetTipDescription(button, L"");
    HostRibbonElementSetExecuteProc(button, CreateSignEntryExecuteProc);
    HostRibbonElementSetEnableProc(button, CreateSignEntryEnableProc);
    HostRibbonElementSetCheckProc(button, nullptr);
    // CreateSignEntryExecuteProc and its enable procedure ignore their argument, so there is no
    // record to hand over or release.
    HostRibbonElementSetClientData(button, nullptr, nullptr);
}

void ApplyGalleryLayout(HostGallery gallery)
{
    const GalleryLayout layout;
    HostGallerySetColumns(gallery, layout.columns);
    HostGallerySetMenuOptions(gallery, 1, 0);
    HostGallerySetItemSize(gallery, layout.width, layout.height);
    // A RECT is ordered left, top, right, bottom, but this call takes left, right, top, bottom.
    // The margins are 16 at the sides and 6 above and below.
    HostGallerySetMargins(gallery, layout.margins.left, layout.margins.right, layout.margins.top,
                          layout.margins.bottom);
    HostGalleryApplyLayout(gallery);
}

bool IsFirstUse()
{
    // Either preference with a non-zero value is enough to end the first use.
    return !HostAppPrefGetInt(kPrefSection, kPrefHadShowRibbonTooltip) &&
           !HostAppPrefGetInt(kPrefSection, kPrefIfUsed);
}

// Fills the galleries from the folder, which a running synchronisation may be writing: the
// frames built meanwhile show the list as it is, and the result refills them all.
void LoadSignatures()
{
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    // The exchange sets the flag and yields its former value, so the first build skips this
    // refresh and each later one performs it before the store is read again.
    if (manager && std::exchange(manager->m_bGalleryBuilt, true))
        RefreshSignStyleGalleries(false);
    // Refreshing removes and looks up the group by this name, so it has to be set before the
    // refill below.
    theApp.m_SignatureList.m_strGroupName = kSignatureGroup;
    if (!IsSignatureSyncRunning())
        LoadSignatureStore();
    RefreshSignStyleGalleries(false);
    // Started last, when the galleries already show what the folder held.
    if (IsFirstUse())
        StartSignatureSync();
}

void AddSignPanelElements(HostRibbonPanel panel)
{
    if (!panel)
        return;
    const RibbonButton galleryButton{
        .name = kSignGalleryElement,
        .titleId = L"IDS_STR_VELMOR_SIGN_RIBBON_PALETTENBT",
        .keyTip = L"B1",
        .execute = SignStyleGalleryExecuteProc,
        .isEnabled = SignStyleGalleryEnableProc,
        .large = false,
    };
    // The gallery is built like a button but with another kind. The returned handle serves both
    // for the drop-down entry and for reaching the gallery itself.
    const HostRibbonElement element = AddRibbonButton(panel, galleryButton, kRibbonGallery);
    AddCreateSignEntry(element);
    for (const RibbonButton& button : SignPanelButtons())
        AddRibbonButton(panel, button);
    // The layout is set before the first cells are added. Without a gallery the signature store is
    // not loaded here either.
    if (const HostGallery gallery = element ? HostRibbonElementGetGallery(element) : nullptr) {
        ApplyGalleryLayout(gallery);
        LoadSignatures();
    }
}

bool IsSwitchAccountsPanelWanted()
{
    const std::wstring email = CUserInfo::GetInstance()->GetCurUserEmail();
    // The count is cached for each user under the e-mail address. One company hides the panel and
    // two show it; with no address the preference is not read at all.
    return !email.empty() &&
           HostAppPrefGetInt((L"VelmorSign\\Cache\\" + email).c_str(), L"CompanyCount") >= 2;
}

void BuildSignRibbon(HostFrame frame)
{
    const HostRibbonBar bar = HostAppGetRibbonBar(frame);
    const HostRibbonCategory category = HostRibbonFindCategory(bar, kSignCategory);
    if (!category)
        return;
    AddToolsPanel(bar, category);
    // An existing sign panel means that this frame was built before, so only the galleries are
    // refilled. The tools panel has its own check and can run ahead of this one.
    if (HostRibbonFindPanel(category, kSignPanel))
        return RefreshSignStyleGalleries(false);

    AddSignPanelElements(HostRibbonInsertPanel(category, kSignPanel,
                                               Translate(L"IDS_STRING_DOC_BASE_SIGN_PANEL").c_str(),
                                               0, kSignPanelPosition));
    AddFillSignPanels(bar, category);
    if (const HostRibbonPanel transaction =
            FindOrInsertPanel(category, kTransactionPanel, L"IDS_STRING_TRANSLATION_BASE_SIGN",
                              kTransactionPanelPosition)) {
        for (const RibbonButton& button : TransactionPanelButtons())
            AddRibbonButton(transaction, button);
    }
    if (const HostRibbonPanel accounts = FindOrInsertPanel(category, kSwitchAccountsPanel,
                                                           L"IDS_STR_SWITCH_ACCOUNT_BUTTON_TITLE",
                                                           kSwitchAccountsPanelPosition)) {
        for (const RibbonButton& button : SwitchAccountPanelButtons())
            AddRibbonButton(accounts, button);
        // The panel is made in any case and merely hidden when there is nothing to choose between.
        HostRibbonPanelSetVisible(accounts, IsSwitchAccountsPanelWanted());
    }
}

} // namespace

HostRibbonElement AddRibbonButton(HostRibbonPanel panel, const RibbonButton& button, int kind)
{
    const HostRibbonElement element = HostRibbonAddElement(
        panel, kind, button.name, Translate(button.titleId).c_str(), kRibbonAppend);
    // Leaving here, before a command record is allocated, means that a failed element leaks
    // nothing.
    if (!element)
        return nullptr;
    const HostRibbonElement handle = HostRibbonElementGetButton(element);
    HostRibbonElementSetTipTitle(handle, Translate(button.titleId).c_str());
    if (button.descriptionId)
        HostRibbonElementSetTipDescription(handle, Translate(button.descriptionId).c_str());
    HostRibbonElementSetKeyTip(handle, button.keyTip);
    HostRibbonElementSetExecuteProc(handle, button.execute);
    HostRibbonElementSetEnableProc(handle, button.isEnabled);
    HostRibbonElementSetCheckProc(handle, nullptr);
    // `release()` gives the record to the host together with the procedure that deletes it. A
    // button without a record gets null for both.
    if (button.hasRecord)
        HostRibbonElementSetClientData(handle, NewCommandRecord().release(),
                                       ReleaseRibbonClientData);
    else
        HostRibbonElementSetClientData(handle, nullptr, nullptr);
    if (button.icon) {
        const std::wstring icon = button.icon;
        // The host is given one name for each size: an icon "X" is passed as "X_32" and "X_16".
        HostRibbonElementSetIconNames(handle, (icon + L"_32").c_str(), (icon + L"_16").c_str());
    }
    if (button.large)
        HostRibbonElementSetLargeMode(handle, 1);
    // Callers get the button handle, not the element that was added.
    return handle;
}

bool CRibbonUIPainter::BuildRibbon(HostFrame frame)
{
    BuildSignRibbon(frame);
    // True even when the frame has no sign category and nothing was built.
    return true;
}
