/*
 * Replaces the editor's presenter with a lambda that records the message and replies from a queue,
 * oldest answer first.
 */
#include "tests/support/message_boxes.h"

namespace test {

MessageBoxRecorder::MessageBoxRecorder()
{
    editor::The<editor::MessageBoxes>().presenter = [state = m_state](const editor::Message& box) {
        state->shown.push_back(box);
        // A box with nothing but OK leaves the queue alone, so a queued answer waits for a real
        // choice.
        if (box.buttons == kHostButtonsOk || state->answers.empty())
            return box.AnswerThatGivesUp();
        const int answer = state->answers.front();
        state->answers.pop_front();
        return answer;
    };
}

std::vector<std::wstring> MessageBoxRecorder::TakeTexts()
{
    std::vector<std::wstring> texts;
    for (editor::Message& box : std::exchange(m_state->shown, {}))
        texts.push_back(std::move(box.text));
    return texts;
}

} // namespace test
