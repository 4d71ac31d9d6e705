// The one way into MuPDF.
//
//     const PixmapRef pixmap(Engine([&](fz_context* ctx) { return fz_new_pixmap(ctx, ...); }));
//
// One context serves the whole editor, and Engine holds its lock, so it may be called from any
// thread and calls may nest. MuPDF reports errors with longjmp, which skips destructors: nothing
// that needs one may be alive inside the function while it calls MuPDF. Keep owners outside and
// capture them. The error reaches the caller as an EngineError.

#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace editor {

struct EngineError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Keeps other threads out of the engine across several calls.
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockEngine();

void RunInEngine(void (*function)(fz_context* ctx, void* data), void* data);

template <class Function>
auto Engine(Function function)
{
    using Result = std::invoke_result_t<Function&, fz_context*>;
    if constexpr (std::is_void_v<Result>) {
        RunInEngine([](fz_context* ctx, void* data) { (*static_cast<Function*>(data))(ctx); },
                    &function);
    } else {
        std::optional<Result> result;
        Engine([&](fz_context* ctx) { result.emplace(function(ctx)); });
        return std::move(*result);
    }
}

template <auto Drop>
struct EngineDrop {
    void operator()(auto* object) const
    {
        Engine([&](fz_context* ctx) { Drop(ctx, object); });
    }
};

// Owns one reference to an engine object.
template <class Object, auto Drop>
using EngineRef = std::unique_ptr<Object, EngineDrop<Drop>>;

using BufferRef = EngineRef<fz_buffer, fz_drop_buffer>;
using DeviceRef = EngineRef<fz_device, fz_drop_device>;
using ImageRef = EngineRef<fz_image, fz_drop_image>;
using PixmapRef = EngineRef<fz_pixmap, fz_drop_pixmap>;
using StreamRef = EngineRef<fz_stream, fz_drop_stream>;
using PdfObjRef = EngineRef<pdf_obj, pdf_drop_obj>;

} // namespace editor
