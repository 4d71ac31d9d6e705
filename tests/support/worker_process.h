// A second run of this test program, as a worker that a test ends at a moment of its choosing,
// the way a crash or the task manager would end the editor. The worker runs the tests that
// `filter` names, with the environment of the calling process.
//
//     test::WorkerProcess worker(L"Suite.Worker");
//     Sleep(500);
//     worker.Kill();

#pragma once

#include "platform/sdk/bitmap.h"

#include <windows.h>

#include <string>
#include <vector>

namespace test {

class WorkerProcess {
public:
    // Fails the test when the program cannot be started.
    explicit WorkerProcess(const std::wstring& filter);
    // Ends the worker if it still runs.
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    bool Running() const;
    // Ends it at once and waits until it is gone. Gives whether it was still running.
    bool Kill();
    // Gives whether it ended by itself within the time.
    bool WaitForEnd(DWORD milliseconds) const;

private:
    PROCESS_INFORMATION m_process{};
};

// The state that a kill worker journals: the inks of its signatures, in order of value.
std::string DescribeInks(std::vector<HostArgb> inks);

// What a kill worker's journal says of the change that a kill cut short: the worker writes
// "ready STATE" once it is ready, and "op BEFORE|AFTER" before each change. Both states are
// STATE until a change is announced.
struct JournalledChange {
    bool ready = false;
    std::string before;
    std::string after;
};
JournalledChange LastJournalledChange(const std::string& journal);

// The variable of this process's environment, empty when it is not set.
std::wstring EnvironmentVariable(const wchar_t* name);

} // namespace test
