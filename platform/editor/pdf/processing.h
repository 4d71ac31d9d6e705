// Feeding untrusted content to one of MuPDF's processors. Hold LockEngine.

#pragma once

#include "platform/editor/pdf/page.h"

#include <windows.h>

#include <functional>

namespace editor {

using ProcessorRef = EngineRef<pdf_processor, pdf_drop_processor>;

// Aborts the engine's work after a long while: forms that draw one another many times over can
// keep a tiny file busy for years.
class Deadline {
public:
    Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline();

    fz_cookie* Cookie() { return &m_cookie; }
    bool Passed() const { return m_cookie.abort != 0; }

private:
    fz_cookie m_cookie{};
    HANDLE m_timer = nullptr;
};

// False when the step ended with an error of the engine.
bool Survives(const std::function<void()>& step);

// Feeds the page's content to the processor and closes it. False when only its beginning was fed.
bool ProcessContent(const PdfPage& page, pdf_processor* processor, Deadline& deadline);

} // namespace editor
