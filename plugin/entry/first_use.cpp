// The plug-in's ribbon in a frame, and the welcome of a user who has never used the plug-in.

#include "commands/ui_painter.h"
#include "platform/sdk/language.h"
#include "platform/sdk/ribbon.h"
#include "plugin/app/app.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/availability.h"
#include "plugin/base/preferences.h"
#include "plugin/entry/records.h"
#include "service/cloud_login.h"
#include "service/user_info.h"
#include "service/welcome_dlg.h"

#include <exception>

namespace {

constexpr wchar_t kPrefIfUsed[] = L"IfUsedVelmorSign";
constexpr wchar_t kSupportLangSection[] = L"VelmorSign\\SupportLang";

// Once this is stored, RunFirstUseFlow skips the welcome on later runs.
void MarkUsed()
{
    HostAppPrefSetInt(kPrefSection, kPrefIfUsed, 1);
}

// Compares window handles, as the frames are reached only by index. Null when none of them has the
// main window.
HostFrame FindMainFrame()
{
    const HWND main = HostAppGetMainWindow();
    const int count = HostAppGetFrameCount();
    for (int index = 0; index < count; ++index) {
        const HostFrame frame = HostAppGetFrame(index);
        if (frame && HostFrameGetWindow(frame) == main)
            return frame;
    }
    return nullptr;
}

void NoteLanguageSupported()
{
    HostWideStringGuard language;
    HostLangGetLanguageCode(language.put());
    if (HostAppPrefGetInt(kSupportLangSection, language.str().c_str()) != 1)
        HostAppPrefSetInt(kSupportLangSection, language.str().c_str(), 1);
}

// A dialog that throws counts as cancelled, so Welcome marks the plug-in as used and the flow goes
// on to the ribbon.
CVelmorSignWelcomeDlg::Action ShowWelcome()
{
    try {
        CVelmorSignWelcomeDlg welcome(HostAppGetMainWindow());
        welcome.DoModal();
        return welcome.m_nAction;
    } catch (const std::exception&) {
        return CVelmorSignWelcomeDlg::kCancel;
    }
}

// False when the welcome ends the flow.
bool Welcome()
{
    NoteLanguageSupported();
    switch (ShowWelcome()) {
    case CVelmorSignWelcomeDlg::kSignIn: {
        CUserInfo& account = *theApp.m_pUserInfo;
        const std::wstring jwt = account.DoLoginAndGetJwtData();
        // Shutdown may have begun while the sign-in ran, so this is checked before the account is
        // asked for more.
        if (theApp.m_bShuttingDown)
            return false;
        std::wstring companyId;
        (void)account.GetCompanyId(companyId, true);
        // A sign-in without a token leaves the preference unset, so the next run of the flow shows
        // the welcome again.
        if (jwt.empty())
            return false;
        MarkUsed();
        // The account may hold a signature, or get one made from the user's name.
        StartSignatureSync();
        return true;
    }
    case CVelmorSignWelcomeDlg::kSignUp:
        if (theApp.m_pCloudLogin)
            theApp.m_pCloudLogin->ShowSignUp();
        // Signing up does not count as use either: the preference stays unset and the caller
        // builds no ribbon.
        return false;
    case CVelmorSignWelcomeDlg::kCancel:
        MarkUsed();
        return true;
    }
    return true;
}

} // namespace

// The painter is made for the first frame that needs it and serves the later ones. If the host has
// no ribbon there is no painter, and the result is false.
bool CVelmorSignApp::BuildRibbonForFrame(HostFrame frame)
{
    if (!m_spPainter && HostAppHasRibbon())
        m_spPainter = std::make_shared<CRibbonUIPainter>();
    return m_spPainter && m_spPainter->BuildRibbon(frame);
}

int OnFrameWindowCreated(HostFrame frame)
{
    if (!theApp.m_pUIEleAction)
        return 0;
    // A frame made after the start has the Home buttons too.
    theApp.InitHomePanel(frame);
    return theApp.BuildRibbonForFrame(frame);
}

// Someone signed in, or a disabled service, counts as use without a welcome. Otherwise the welcome
// runs only while the preference is 0, and a false from it ends the flow before the ribbon is
// built.
bool CVelmorSignApp::RunFirstUseFlow()
{
    if (!m_pUserInfo)
        return false;
    if (m_pUserInfo->IsUserSignedIn() || !IsSignServiceEnabled())
        MarkUsed();
    else if (!HostAppPrefGetInt(kPrefSection, kPrefIfUsed) && !Welcome())
        return false;
    BuildRibbonForFrame(FindMainFrame());
    return true;
}
