/*
 * Starts this same executable again with a test filter, and waits for it or ends it through its
 * process handle. The functions after the class turn inks into comparable text and read back from
 * a journal the last change that was announced.
 */
#include "tests/support/worker_process.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

namespace test {

WorkerProcess::WorkerProcess(const std::wstring& filter)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --gtest_brief=1 --gtest_filter=" + filter;
    // Under load, a start now and then fails at once; a moment later it goes through.
    DWORD error = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        STARTUPINFOW startup{.cb = sizeof(startup)};
        // CreateProcessW may write to the command line, so it gets the string's own buffer.
        if (CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &m_process))
            return;
        // A cleared handle keeps Started() false if every attempt fails, and the other methods
        // rely on that.
        m_process = {};
        error = GetLastError();
        Sleep(200);
    }
    ADD_FAILURE() << "the worker did not start: error " << error;
}

WorkerProcess::~WorkerProcess()
{
    if (!Started())
        return;
    Kill();
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool WorkerProcess::Running() const
{
    return Started() && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool WorkerProcess::Kill()
{
    // Asked first, because after the calls below the answer would be false every time.
    const bool running = Running();
    if (Started()) {
        TerminateProcess(m_process.hProcess, 9);
        WaitForSingleObject(m_process.hProcess, INFINITE);
    }
    return running;
}

bool WorkerProcess::WaitForEnd(DWORD milliseconds) const
{
    return Started() && WaitForSingleObject(m_process.hProcess, milliseconds) == WAIT_OBJECT_0;
}

std::string DescribeInks(std::vector<HostArgb> inks)
{
    // Sorting makes the text independent of the order given: 31 and 10 give "a,1f,".
    std::sort(inks.begin(), inks.end());
    std::ostringstream text;
    for (const HostArgb ink : inks)
        text << std::hex << ink << ',';
    return text.str();
}

JournalledChange LastJournalledChange(const std::string& journal)
{
    JournalledChange change;
    std::istringstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("ready ")) {
            change.before = change.after = line.substr(6);
            change.ready = true;
        } else if (line.starts_with("op ")) {
            // Later lines overwrite earlier ones, so the last change stands. "op a,|a,1f," gives
            // "a," before and "a,1f," after.
            change.before = line.substr(3, line.find('|') - 3);
            change.after = line.substr(line.find('|') + 1);
        }
    }
    return change;
}

std::wstring EnvironmentVariable(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

} // namespace test
