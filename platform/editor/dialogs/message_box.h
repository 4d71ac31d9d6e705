// Message boxes, the editor's own and the plug-ins'. [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/core/identity.h"
#include "platform/sdk/message_box.h"

#include <functional>
#include <string>

namespace editor {

struct Message {
    std::wstring text;
    unsigned buttons = kHostButtonsOk;
    unsigned icon = kHostIconWarning;
    std::wstring caption = kEditorName;
    // Null: the main window.
    HWND parent = nullptr;

    // The button that agrees to nothing.
    int AnswerThatGivesUp() const;
};

class MessageBoxes : public Component {
public:
    MessageBoxes();

    // Shows the message and returns the pressed button. Replace it where nobody is at the screen.
    std::function<int(const Message&)> presenter;
};

int ShowMessage(const Message& message);

} // namespace editor
