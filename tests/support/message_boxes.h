// Records the editor's message boxes in place of showing them. Make one after the editor has
// started, and again after a restart.

#pragma once

#include "platform/editor/dialogs/message_box.h"

#include <deque>
#include <memory>
#include <vector>

namespace test {

class MessageBoxRecorder {
public:
    MessageBoxRecorder();

    // Queues the answer for one box that offers a choice. Without one, the box is given up.
    void Answer(int button) { m_state->answers.push_back(button); }

    const std::vector<editor::Message>& Shown() const { return m_state->shown; }
    // The texts shown since the last call.
    std::vector<std::wstring> TakeTexts();

private:
    // Shared with the editor, so either may end first.
    struct State {
        std::vector<editor::Message> shown;
        std::deque<int> answers;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace test
