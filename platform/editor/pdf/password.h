// Passwords on their way into MuPDF.

#pragma once

#include <string>
#include <string_view>

namespace editor {

// Below AES-256, MuPDF turns a password into PDFDocEncoding and drops every character that this
// lacks: a Greek or Chinese password would become the empty one. This gives the text that MuPDF
// turns into the password's own bytes, as far as they count.
std::string SpellBytesForEngine(std::string_view password);

} // namespace editor
