// Digests for the editor's own use.

#pragma once

#include <string>
#include <string_view>

namespace editor {

// The 32 raw bytes.
std::string Sha256(std::string_view bytes);

} // namespace editor
