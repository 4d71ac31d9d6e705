#include "platform/editor/pdf/password.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/engine/engine.h"

namespace editor {
namespace {

constexpr size_t kSignificantBytes = 32;

// Four bytes stand for no character. Bytes that UTF-8 never uses take their place, so a password
// with one of them is as strong as any, but opens the file in this editor only.
uint8_t Spellable(uint8_t byte)
{
    switch (byte) {
    case 0x00:
        return 0xFC;
    case 0x7F:
        return 0xFD;
    case 0x9F:
        return 0xFE;
    case 0xAD:
        return 0xFF;
    default:
        return byte;
    }
}

} // namespace

std::string SpellBytesForEngine(std::string_view password)
{
    std::wstring text;
    for (const char byte : password.substr(0, kSignificantBytes))
        text += static_cast<wchar_t>(fz_unicode_from_pdf_doc_encoding[Spellable(byte)]);
    return ToUtf8(text);
}

} // namespace editor
