#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/frame/app_window.h"

#include <commctrl.h>

namespace editor {
namespace {

TASKDIALOG_COMMON_BUTTON_FLAGS ButtonsOf(const Message& message)
{
    switch (message.buttons) {
    case kHostButtonsYesNo:
        return TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
    case kHostButtonsYesNoCancel:
        return TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON;
    default:
        return TDCBF_OK_BUTTON;
    }
}

HICON IconOf(const Message& message)
{
    switch (message.icon) {
    case kHostIconNone:
        return nullptr;
    case kHostIconWarning:
        return LoadIconW(nullptr, IDI_WARNING);
    case kHostIconQuestion:
        return LoadIconW(nullptr, IDI_QUESTION);
    default:
        return LoadIconW(nullptr, IDI_INFORMATION);
    }
}

int ShowOnScreen(const Message& message)
{
    TASKDIALOGCONFIG box{};
    box.cbSize = sizeof box;
    box.hwndParent = OwnerForDialog(message.parent);
    box.dwFlags =
        TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    if (Editor::Current().options.rightToLeft)
        box.dwFlags |= TDF_RTL_LAYOUT;
    box.dwCommonButtons = ButtonsOf(message);
    box.hMainIcon = IconOf(message);
    box.pszWindowTitle = message.caption.c_str();
    box.pszContent = message.text.c_str();

    int pressed = IDCANCEL;
    if (FAILED(TaskDialogIndirect(&box, &pressed, nullptr, nullptr)) || pressed == IDCANCEL)
        return message.AnswerThatGivesUp();
    return pressed;
}

} // namespace

int Message::AnswerThatGivesUp() const
{
    if (buttons == kHostButtonsYesNoCancel)
        return IDCANCEL;
    return buttons == kHostButtonsYesNo ? IDNO : IDOK;
}

MessageBoxes::MessageBoxes() : presenter(ShowOnScreen) {}

int ShowMessage(const Message& message)
{
    return The<MessageBoxes>().presenter(message);
}

HOST_IMPLEMENTATION(int, HostSysMessageBox,
                    (const wchar_t* text, unsigned buttons, unsigned icon, const wchar_t* caption,
                     int, HWND parent))
{
    return ShowMessage({text ? text : L"", buttons, icon, caption ? caption : kEditorName, parent});
}

} // namespace editor
