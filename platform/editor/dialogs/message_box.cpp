#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/frame/app_window.h"
#include "platform/editor/frame/window.h"

#include <commctrl.h>

#include <algorithm>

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

// Over the middle of its owner, inside the screen. The system places only the first box of a
// process so under Wine, and the others at the owner's corner.
void CentreOnOwner(HWND box, HWND owner)
{
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    RECT around = screen;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    RECT size{};
    GetWindowRect(box, &size);
    RECT place = Centred(around, Width(size), Height(size));
    OffsetRect(&place, std::max(0L, screen.left - place.left),
               std::max(0L, screen.top - place.top));
    OffsetRect(&place, std::min(0L, screen.right - place.right),
               std::min(0L, screen.bottom - place.bottom));
    SetWindowPos(box, nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HRESULT CALLBACK OnBoxEvent(HWND box, UINT event, WPARAM, LPARAM, LONG_PTR owner)
{
    if (event == TDN_CREATED)
        CentreOnOwner(box, reinterpret_cast<HWND>(owner));
    return S_OK;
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
    box.pfCallback = OnBoxEvent;
    box.lpCallbackData = reinterpret_cast<LONG_PTR>(box.hwndParent);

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
