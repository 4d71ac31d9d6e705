#include <gtest/gtest.h>

#include <windows.h>

#include <csignal>
#include <cstdio>

namespace {

// Prints each frame as its module and the offset in it.
void PrintStack()
{
    void* frames[48];
    const int count = CaptureStackBackTrace(0, std::size(frames), frames, nullptr);
    for (int i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        char path[MAX_PATH] = "?";
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<char*>(frames[i]),
                           &module);
        GetModuleFileNameA(module, path, MAX_PATH);
        std::fprintf(stderr, "  frame %s +%llx\n", path,
                     static_cast<char*>(frames[i]) - reinterpret_cast<char*>(module));
    }
}

[[noreturn]] void EndAfterCrash(unsigned long code)
{
    std::fflush(stdout);
    std::fprintf(stderr, "The test crashed with code %lx; scripts/symbolize names the frames.\n",
                 code);
    PrintStack();
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::_Exit(EXIT_FAILURE);
}

// Sees a crash first, because Wine swallows those that happen inside some window procedures.
LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
{
    switch (const DWORD code = exception->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        EndAfterCrash(code);
    default:
        return EXCEPTION_CONTINUE_SEARCH;
    }
}

// On a busy machine Wine now and then refuses every window of a process without a reason, and a
// test then fails for want of its windows. scripts/in-wine knows the line and runs it once more.
class WindowRefusals : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& test) override
    {
        if (!test.result()->Failed() || m_told)
            return;
        SetLastError(0);
        const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                           nullptr, nullptr, nullptr);
        if (probe) {
            DestroyWindow(probe);
        } else if (GetLastError() == 0) {
            std::fprintf(stderr, "tests: Wine refused a window without a reason\n");
            m_told = true;
        }
    }

    bool m_told = false;
};

} // namespace

int main(int count, char** arguments)
{
    AddVectoredExceptionHandler(TRUE, OnException);
    std::signal(SIGABRT, [](int signal) { EndAfterCrash(signal); });
    testing::InitGoogleTest(&count, arguments);
    testing::UnitTest::GetInstance()->listeners().Append(new WindowRefusals);
    return RUN_ALL_TESTS();
}
