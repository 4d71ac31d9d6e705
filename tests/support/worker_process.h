// A second run of this test program, as a worker that a test ends at a moment of its choosing,
// the way a crash or the task manager would end the editor. The worker runs the tests that
// `filter` names, with the environment of the calling process.
//
//     test::WorkerProcess worker(L"Suite.Worker");
//     Sleep(500);
//     worker.Kill();

#pragma once

#include <windows.h>

#include <string>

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

// The variable of this process's environment, empty when it is not set.
std::wstring EnvironmentVariable(const wchar_t* name);

} // namespace test
