// The application object, the one holder of the plug-in's process-wide state.
//
// Every folder reaches its neighbours' objects through `theApp`, so this header only declares
// their classes; plugin/entry makes and destroys them. Members belong to the UI thread unless
// they say otherwise.

#pragma once

#include "platform/mfc/win_app.h"
#include "platform/mfc/win_thread.h"
#include "platform/sdk/annot_handler.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/language.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/tables.h"
#include "plugin/app/signature_list.h"
#include "plugin/base/sign_log.h"

#include <atomic>
#include <memory>

class CCloudLogin;
class CInfoSignDlg;
class CMessageView;
class CUIPainter;
class CCloudPltfm;
class CUIEleAction;
class CUserInfo;
class CusToolTipDlg;
class CVelmorSignMgr;
struct AnnotHandlerCallbacks;
struct DocEventCallbacks;
struct FrameEventCallbacks;
struct SignToolCallbacks;
struct SignatureHandlerCallbacks;

class CVelmorSignApp : public CWinApp {
public:
    CVelmorSignApp();
    // Runs when the library goes, so it waits for no thread and calls no host operation.
    ~CVelmorSignApp() override;

    void Init();
    // Does nothing unless Init has run.
    void Uninit();

    // The balloon that points at Apply All, once in a user's life (commands/ribbon_balloon.cpp).
    void ShowApplyAllTooltip();
    void RepositionApplyAllTooltip();

    // Exists from Init to Uninit, and so tells whether the plug-in is active.
    std::unique_ptr<CUIEleAction> m_pUIEleAction;

    // The balloon under the ribbon. It has a window from Init to Uninit.
    std::unique_ptr<CusToolTipDlg> m_pTipDlg;

    // The first exists once the host has had the tables imported, the second from Init on and only
    // when the host has a login table. [any thread]
    std::unique_ptr<CCloudLogin> m_pCloudLogin;
    std::unique_ptr<CCloudPltfm> m_pCloudPltfm;
    CUserInfo* m_pUserInfo = nullptr;

    // Stays open after Uninit. [any thread]
    std::unique_ptr<SignLog> m_pLog;

    // Set when Uninit begins, or before by a wait that sees the editor close. Workers and long
    // flows give up when they see it. [any thread]
    std::atomic<bool> m_bShuttingDown = false;

    ULONG_PTR m_hGdiplusToken = 0;
    // Loaded by the first WaitCursor. [any thread]
    std::atomic<HCURSOR> m_hWaitCursor = nullptr;
    HostLangModuleGuard m_hResModule;
    float m_fDpiScale = 1.0f;

    SignatureList m_SignatureList;

    // From Init to Uninit.
    std::unique_ptr<CVelmorSignMgr> m_pSignMgr;

    // The host keeps the addresses of these.
    std::unique_ptr<FrameEventCallbacks> m_pFrameEventCallbacks;
    std::unique_ptr<DocEventCallbacks> m_pDocEventCallbacks;
    std::unique_ptr<SignToolCallbacks> m_pSignToolCallbacks;
    std::unique_ptr<AnnotHandlerCallbacks> m_pAnnotHandlerCallbacks;
    // Made from the record above; the first argument of the host's base handler operations.
    HostAnnotHandlerGuard m_hDefaultAnnotHandler;
    // Kept until the library goes; registered with the digital-signature component at most once
    // between Init and Uninit.
    std::unique_ptr<SignatureHandlerCallbacks> m_pSignHandlerCallbacks;
    bool m_bSignHandlerRegistered = false;

    // Builds the plug-in's ribbon in that frame (null: the active one); false without a ribbon.
    bool BuildRibbonForFrame(HostFrame frame);
    // Gives the two buttons of ours in the host's Home category their procedures.
    void InitHomePanel(HostFrame frame);
    // The welcome of a user who has never used the plug-in (plugin/entry/first_use.cpp). False
    // when the user went to make an account, or the sign-in gave no JWT.
    bool RunFirstUseFlow();

    // The hidden window to which workers post; from Init to Uninit.
    std::unique_ptr<CMessageView> m_pMessageView;
    // Made by Init when the host has a ribbon.
    std::shared_ptr<CUIPainter> m_spPainter;
    // Joined by Uninit, so what they use lives until then.
    std::unique_ptr<CWinThread> m_pSyncThread;
    std::unique_ptr<CWinThread> m_pCompanyThread;
    // The wait notice while it is shown; the synchronisation's result ends it.
    CInfoSignDlg* m_pWaitDlg = nullptr;
    // A blank page whose document lends its fonts to typed signatures. [any thread]
    HostPdfParserGuard m_hBlankPdfParser;
    // The host's PDF optimizer, which Init asks for; null when the host has none. The host keeps
    // the table.
    HostHft m_hOptimizerTable = nullptr;

private:
    void CreateSignManager();
    void DestroySignManager();
    void RegisterEventCallbacks();
    void RegisterAnnotHandler();
    void RegisterSignTool();
};

extern CVelmorSignApp theApp;

// One line in the application's log. [any thread]
template <class... Values>
void WriteLog(LogFormat format, const Values&... values)
{
    SignLog::Write(theApp.m_pLog.get(), format, values...);
}

// For a window that leaves alone a message which the plug-in did not send: anyone may post to a
// window, so its numbers are only written down, never followed. [any thread]
inline void LogIgnoredMessage(const wchar_t* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WriteLog(L"%s::WindowProc ignored message 0x%X wParam 0x%llX lParam 0x%llX", window, message,
             static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
}
