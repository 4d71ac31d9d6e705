/*
 * Converts between C++ values and MuPDF objects, and looks up entries that pages and fields
 * inherit. Functions that return a Ref type hand over a reference of their own, while
 * InheritedEntry returns a borrowed pointer.
 */
#include "platform/editor/pdf/values.h"

#include "platform/editor/core/strings.h"

#include <algorithm>

namespace editor {

// Adds a reference and leaves the caller's own untouched, so a borrowed pointer can be passed in.
PdfObjRef Keep(pdf_obj* object)
{
    return PdfObjRef(Call(pdf_keep_obj, object));
}

BufferRef NewBuffer(std::string_view bytes)
{
    BufferRef buffer(Call(fz_new_buffer, bytes.size()));
    if (!bytes.empty())
        Call(fz_append_data, buffer.get(), bytes.data(), bytes.size());
    return buffer;
}

std::string BytesOf(fz_buffer* buffer)
{
    return {reinterpret_cast<const char*>(buffer->data), buffer->len};
}

PdfObjRef NewString(std::string_view bytes)
{
    return PdfObjRef(Call(pdf_new_string, bytes.data(), bytes.size()));
}

// Accepts names as well as strings. The lock covers both reads and the copy, so pointer and length
// belong together.
std::string StringOf(pdf_obj* object)
{
    const auto lock = LockEngine();
    if (Call(pdf_is_name, object))
        return Call(pdf_to_name, object);
    return {Call(pdf_to_str_buf, object), Call(pdf_to_str_len, object)};
}

// Printable ASCII is stored as it is; anything else, even a line break, makes the whole text
// UTF-16, high byte first, after the mark FE FF. U+20AC, for example, becomes FE FF 20 AC.
PdfObjRef NewTextString(std::wstring_view text)
{
    if (std::ranges::all_of(text, [](wchar_t unit) { return unit >= L' ' && unit <= L'~'; }))
        return NewString(ToUtf8(text));
    std::string bigEndian = "\xFE\xFF";
    for (const wchar_t unit : text) {
        bigEndian += static_cast<char>(unit >> 8);
        bigEndian += static_cast<char>(unit);
    }
    return NewString(bigEndian);
}

std::wstring TextOf(pdf_obj* textString)
{
    const auto lock = LockEngine();
    return FromUtf8(Call(pdf_to_text_string, textString));
}

PdfObjRef NewReference(pdf_document* document, int number)
{
    return PdfObjRef(Engine([&](fz_context* ctx) {
        // Number 0 heads the list of free objects and never names a real one.
        if (number <= 0 || number >= pdf_xref_len(ctx, document))
            throw EngineError("the document has no object of that number");
        // For an object in an object stream the same field holds its place there.
        const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, document, number);
        return pdf_new_indirect(ctx, document, number, entry->type == 'n' ? entry->gen : 0);
    }));
}

// Returns the entry nearest to the node, or null. The depth limit ends the search when damaged
// /Parent entries form a ring.
pdf_obj* InheritedEntry(pdf_obj* node, const char* key)
{
    constexpr int kDeepestTree = 100;
    const auto lock = LockEngine();
    for (int depth = 0; node && depth < kDeepestTree; ++depth) {
        if (pdf_obj* entry = Call(pdf_dict_gets, node, key))
            return entry;
        node = Call(pdf_dict_gets, node, "Parent");
    }
    return nullptr;
}

} // namespace editor
