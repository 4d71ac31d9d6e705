/*
 * Runs page content through a MuPDF processor under a time limit and turns engine errors into a
 * plain false. The caller's Deadline lends its cookie to the engine, and a timer sets the abort
 * flag there, which ends the work early.
 */
#include "platform/editor/pdf/processing.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/values.h"

namespace editor {

Deadline::Deadline()
{
    constexpr DWORD kMilliseconds = 30'000;
    const auto expire = [](void* cookie, BOOLEAN) { static_cast<fz_cookie*>(cookie)->abort = 1; };
    // Fires once, as the period is 0. The callback runs on the timer thread itself and so must
    // stay as short as setting a flag.
    CreateTimerQueueTimer(&m_timer, nullptr, expire, &m_cookie, kMilliseconds, 0,
                          WT_EXECUTEINTIMERTHREAD);
}

// The callback writes into m_cookie, so it must have finished before this object goes.
Deadline::~Deadline()
{
    // Waits for a call that has begun.
    if (m_timer)
        DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);
}

// Catches EngineError alone; other exceptions pass through. What the step did before it failed is
// not undone.
bool Survives(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const EngineError& error) {
        TraceFailure(error);
        return false;
    }
}

bool ProcessContent(const PdfPage& page, pdf_processor* processor, Deadline& deadline)
{
    const std::shared_ptr<PdfDocument> document = page.Document();
    const PdfObjRef resources = Keep(InheritedEntry(page.Object(), "Resources"));
    const PdfObjRef contents = Keep(Call(pdf_dict_gets, page.Object(), "Contents"));
    const bool whole = Survives([&] {
        Call(pdf_process_contents, processor, document->Raw(), resources.get(), contents.get(),
             deadline.Cookie());
        Call(pdf_close_processor, processor);
    });
    // An aborted run can end without an error, so the deadline has to be asked as well.
    return whole && !deadline.Passed();
}

} // namespace editor
