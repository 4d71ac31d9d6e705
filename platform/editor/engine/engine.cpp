#include "platform/editor/engine/engine.h"

#include <windows.h>

#include <exception>

namespace editor {
namespace {

// Lives as long as the process, like the ledger whose objects refer to it.
fz_context* Context()
{
    static fz_context* const context = [] {
        fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        if (!ctx)
            throw EngineError("the PDF engine did not start");
        const auto trace = [](void*, const char* message) { OutputDebugStringA(message); };
        fz_set_error_callback(ctx, trace, nullptr);
        fz_set_warning_callback(ctx, trace, nullptr);
        return ctx;
    }();
    return context;
}

// A C++ exception must not fly through fz_try, whose stack would be left unbalanced.
void CallCatching(void (*function)(fz_context*, void*), void* data, std::exception_ptr& thrown)
{
    try {
        function(Context(), data);
    } catch (...) {
        thrown = std::current_exception();
    }
}

// Kept apart so that no object with a destructor shares the frame that longjmp returns to.
[[gnu::noinline]] bool TryCall(void (*function)(fz_context*, void*), void* data,
                               std::exception_ptr& thrown)
{
    fz_try(Context())
    {
        CallCatching(function, data, thrown);
    }
    fz_catch(Context())
    {
        return false;
    }
    return true;
}

} // namespace

std::unique_lock<std::recursive_mutex> LockEngine()
{
    static auto& lock = *new std::recursive_mutex;
    return std::unique_lock(lock);
}

void RunInEngine(void (*function)(fz_context* ctx, void* data), void* data)
{
    const auto lock = LockEngine();
    std::exception_ptr thrown;
    if (!TryCall(function, data, thrown))
        throw EngineError(fz_caught_message(Context()));
    if (thrown)
        std::rethrow_exception(thrown);
}

} // namespace editor
