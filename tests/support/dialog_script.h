// Lets a test act while the code under test waits in a modal dialog:
//
//     test::DriveDialogs([&] { result = dialog.DoModal(); }, [] {
//         const auto shown = test::WaitForDialog(L"SignPasswordDlg");
//         shown.Type(L"PasswordLineEdit", L"secret");
//         shown.Click(L"OkBtn");
//     });
//
// The script runs on the same thread, taking turns with the action whenever its messages have been
// dealt with, so it may read any state without a lock. It must not itself call what opens a modal
// dialog: it clicks. Most tests include dialog_driver.h, which has the dialog's side of this.

#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// Returns when both have ended. Dialogs that are still open when the script ends, by a failed
// ASSERT for instance, are cancelled, and destroyed if they refuse.
void DriveDialogs(const std::function<void()>& action, const std::function<void()>& script);

// The rest is for use inside a script.

// Lets the action deal with every message that is waiting, painting included.
void Settle();
// Settles until `condition` holds; fails and ends the script when it never does.
void WaitUntil(const std::function<bool()>& condition, const std::string& what = "a condition");
[[noreturn]] void FailScript(const std::string& reason);

// Waits for the system's file dialog and gives it `path`, agreeing to replace a file.
// An empty path cancels. Returns the file name that the dialog had suggested.
std::wstring AnswerFileDialog(const std::wstring& path);

// Waits for the system's colour dialog and chooses `color` in it. `choosing` runs just before the
// choice is confirmed.
void AnswerColorDialog(COLORREF color, const std::function<void()>& choosing = {});

// The thread's visible top-level windows, the foremost first.
std::vector<HWND> GetVisibleWindows();

} // namespace test
