// What the ribbon's command procedures have in common. [UI thread]
//
//     void CUIEleAction::AgreementStatusExecuteProc(void*)
//     {
//         const ScopeExit usage(CollectSensor::CollectAgreementStatus);
//         if (g_bSignedSaveBusy)
//             return;
//         const CommandProgress progress;
//         progress.BeginStep(L"IDS_STR_GET_USERINFO", 2);
//         ...
//
// The usage event comes first, so that it is sent on every way out and after all else is undone.

#pragma once

#include "platform/sdk/progress.h"
#include "plugin/app/wait_cursor.h"
#include "plugin/base/scope_exit.h"
#include "service/collect_sensor.h"
#include "signing/save_busy.h"

#include <string>

// While the synchronisation runs, shows the wait notice until it has ended or the user closes the
// notice, and answers true: the command then goes no further.
bool ShowNoticeWhileSynchronising();

// The host's progress dialog over the main window, from 0 to 100. It closes at 100.
class CommandProgress {
public:
    CommandProgress();
    ~CommandProgress();

    void BeginStep(const std::wstring& textId, int position) const;
    void SetPosition(int position) const;

private:
    HostProgressGuard m_hDialog;
};

// Keeps the main window disabled under the wait cursor.
class BusyMainWindow {
public:
    BusyMainWindow();
    ~BusyMainWindow();

private:
    HWND m_hWindow;
    WaitCursor m_cursor;
};
