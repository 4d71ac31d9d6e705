/*
 * Interleaves a test's script with a blocking action on one thread. The action runs on the
 * thread's own fiber and the script on a second one; a timer message, dispatched by whatever loop
 * the action is in, switches to the script, and Settle switches back. WaitUntil builds on this by
 * testing, settling and testing again, and the answers to system dialogs use it to see a dialog
 * appear and go. Once the script has ended, the same timer closes the windows it left behind.
 */
#include "tests/support/dialog_script.h"

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/toolkit/element.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPatienceWithLeftovers = std::chrono::seconds(3);
constexpr SIZE_T kScriptStackSize = 8 << 20;

// Not derived from std::exception, so a script's own handler for those lets it through to
// RunScript.
struct ScriptFailed {};

bool IsSystemDialog(HWND window)
{
    return GetClassLongW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

// The combo box is tried first, then the plain edit field. Null when neither exists, which
// IsFileDialog takes as a no.
HWND FileNameField(HWND dialog)
{
    const HWND combo = GetDlgItem(dialog, cmb13);
    return combo ? combo : GetDlgItem(dialog, edt1);
}

bool IsFileDialog(HWND window)
{
    return IsSystemDialog(window) && FileNameField(window);
}

// The fields of red, green and blue in the system's colour dialog opened in full.
constexpr int kColorFields[] = {706, 707, 708};

bool IsColorDialog(HWND window)
{
    return IsSystemDialog(window) && GetDlgItem(window, kColorFields[0]);
}

HWND WaitForSystemDialog(bool (*isWanted)(HWND), const std::string& what)
{
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> windows = GetVisibleWindows();
            const auto found = std::ranges::find_if(windows, isWanted);
            dialog = found == windows.end() ? nullptr : *found;
            return dialog != nullptr;
        },
        what);
    return dialog;
}

// The script is a fiber. A timer, which fires only when no other message waits, gives it its turns.
class Run {
public:
    // Members are initialised in the order of their declaration: the windows are listed before the
    // action can open any, and the thread becomes a fiber before anything switches. `script` is
    // kept by reference and must outlive the Run.
    explicit Run(const std::function<void()>& script)
        : m_script(script), m_windowsBefore(GetVisibleWindows()),
          m_actionFiber(ConvertThreadToFiber(nullptr)),
          m_scriptFiber(CreateFiberEx(0, kScriptStackSize, 0, RunScript, this)),
          m_timer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer))
    {
        s_current = this;
    }

    ~Run()
    {
        s_current = nullptr;
        KillTimer(nullptr, m_timer);
        DeleteFiber(m_scriptFiber);
        ConvertFiberToThread();
    }

    static Run& Current()
    {
        if (!s_current)
            throw std::logic_error("this belongs in the script of DriveDialogs");
        return *s_current;
    }

    void YieldToAction() { SwitchToFiber(m_actionFiber); }

    void PumpUntilScriptEnds()
    {
        // The action may return before the script ends, or open no dialog at all; this loop then
        // dispatches the timer instead. WM_QUIT, for which GetMessageW gives 0, does not end it.
        for (MSG message{}; !m_scriptEnded;) {
            if (GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

private:
    static void WINAPI RunScript(void* self)
    {
        Run& run = *static_cast<Run*>(self);
        try {
            run.m_script();
        } catch (const ScriptFailed&) {
            // Already reported.
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the script threw: " << error.what();
        }
        run.m_scriptEnded = true;
        run.m_endTime = Clock::now();
        // A fiber whose function returns ends its thread, so the last step is a switch from which
        // OnTimer never comes back here.
        run.YieldToAction();
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        // A message loop running on the script's fiber can dispatch the timer too; only the
        // action's fiber may hand over the turn.
        if (!s_current || GetCurrentFiber() != s_current->m_actionFiber)
            return;
        if (s_current->m_scriptEnded)
            s_current->CloseLeftovers();
        else
            SwitchToFiber(s_current->m_scriptFiber);
    }

    // Other windows, such as a progress dialog, are given time to go by themselves.
    void CloseLeftovers() const
    {
        // After 5 seconds, for example, a test that has failed is past its 3 and uses force, while
        // one without failures goes on asking until 30 have passed.
        const auto waited = Clock::now() - m_endTime;
        const bool impatient =
            waited > (testing::Test::HasFailure() ? kPatienceWithLeftovers : kPatience);
        for (const HWND window : GetVisibleWindows()) {
            // A modal dialog normally disables its owner, so skipping disabled windows closes
            // nested dialogs from the innermost outwards, over several ticks.
            if (std::ranges::count(m_windowsBefore, window) > 0 || !IsWindowEnabled(window))
                continue;
            const bool isToolkits = TesselLib::BaseGUIObject::FromWindow(window) != nullptr;
            if (impatient && isToolkits) {
                ADD_FAILURE() << "a dialog would not close";
                DestroyWindow(window);
            } else if (impatient && IsSystemDialog(window)) {
                ADD_FAILURE() << "a system dialog was left open";
                EndDialog(window, IDCANCEL);
            } else if (isToolkits || IsFileDialog(window)) {
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
        }
    }

    static inline Run* s_current = nullptr;

    const std::function<void()>& m_script;
    std::vector<HWND> m_windowsBefore;
    void* m_actionFiber;
    void* m_scriptFiber;
    UINT_PTR m_timer;
    bool m_scriptEnded = false;
    Clock::time_point m_endTime;
};

} // namespace

void DriveDialogs(const std::function<void()>& action, const std::function<void()>& script)
{
    Run run(script);
    action();
    run.PumpUntilScriptEnds();
}

void Settle()
{
    Run::Current().YieldToAction();
}

void WaitUntil(const std::function<bool()>& condition, const std::string& what)
{
    // The condition is tested before the clock, so one that holds at once costs no turn, and one
    // that comes true late still passes.
    const auto deadline = Clock::now() + kPatience;
    while (!condition()) {
        if (Clock::now() > deadline)
            FailScript("waited in vain for " + what);
        Settle();
    }
}

void FailScript(const std::string& reason)
{
    ADD_FAILURE() << reason;
    throw ScriptFailed();
}

std::wstring AnswerFileDialog(const std::wstring& path)
{
    const HWND dialog = WaitForSystemDialog(IsFileDialog, "a file dialog");

    std::wstring suggested(MAX_PATH, L'\0');
    suggested.resize(GetWindowTextW(FileNameField(dialog), suggested.data(), MAX_PATH));
    SetWindowTextW(FileNameField(dialog), path.c_str());
    // Posted, not sent: handling it may open a question box with a loop of its own, and a sent
    // message would hold the script until that box had closed.
    PostMessageW(dialog, WM_COMMAND, path.empty() ? IDCANCEL : IDOK, 0);
    WaitUntil(
        [&] {
            // Each pass also says yes to boxes that the dialog owns, such as the question about
            // replacing a file.
            for (const HWND window : GetVisibleWindows()) {
                if (GetWindow(window, GW_OWNER) == dialog && GetDlgItem(window, IDYES))
                    PostMessageW(window, WM_COMMAND, IDYES, 0);
            }
            return !IsWindow(dialog);
        },
        "the file dialog to accept the path");
    return suggested;
}

void AnswerColorDialog(COLORREF color, const std::function<void()>& choosing)
{
    const HWND dialog = WaitForSystemDialog(IsColorDialog, "a colour dialog");
    // RGB(255, 128, 0) puts 255, 128 and 0 into the fields 706, 707 and 708.
    const BYTE parts[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (size_t i = 0; i < std::size(parts); ++i)
        SetDlgItemInt(dialog, kColorFields[i], parts[i], FALSE);
    if (choosing)
        choosing();
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(dialog); }, "the colour dialog to close");
}

std::vector<HWND> GetVisibleWindows()
{
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace test
