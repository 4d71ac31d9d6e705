// The signed save, which turns a document's placed signatures into a signed file. [UI thread]

#pragma once

#include <functional>

class CWinThread;

class CVelmorSignSaveMgr {
public:
    static CVelmorSignSaveMgr* GetInstance();

    // Runs `step` on the one worker thread, with the service's error text emptied, and dispatches
    // messages with the main window disabled until it has ended. False when the step fails or
    // throws, and when the editor was closed meanwhile: theApp.m_bShuttingDown is then set, and the
    // caller gives up without showing anything.
    bool RunWorker(const std::function<bool()>& step);

private:
    CVelmorSignSaveMgr() = default;

    bool WaitForWorker();

    // Null between steps.
    const CWinThread* m_pWorker = nullptr;
};
