// Small steps between MuPDF's objects and C++ values. Each enters the engine itself. [any thread]

#pragma once

#include "platform/editor/engine/engine.h"

#include <string>
#include <string_view>

namespace editor {

// Calls one function of MuPDF: `Call(pdf_dict_gets, page, "Annots")`.
template <class Function, class... Arguments>
auto Call(Function* function, Arguments... arguments)
{
    return Engine([&](fz_context* ctx) { return function(ctx, arguments...); });
}

// Another reference to the same object.
PdfObjRef Keep(pdf_obj* object);

BufferRef NewBuffer(std::string_view bytes);
std::string BytesOf(fz_buffer* buffer);

PdfObjRef NewString(std::string_view bytes);
// The bytes of a string or a name; empty for anything else.
std::string StringOf(pdf_obj* object);

PdfObjRef NewTextString(std::wstring_view text);
std::wstring TextOf(pdf_obj* textString);

// A reference with the generation that the object has. Throws for a number out of range.
PdfObjRef NewReference(pdf_document* document, int number);

// The entry of that node or of the nearest one above it; null also when /Parent runs in a circle.
pdf_obj* InheritedEntry(pdf_obj* node, const char* key);

} // namespace editor
