// Whole files. The editor keeps no file open, so a plug-in may replace or delete any of them.

#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// Nothing when the file cannot be read to its end, or has 2 GiB or more. `room` more bytes can be
// appended to what is read without moving it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t room = 0);

// Afterwards the file is wholly new or, on failure, wholly what it was.
[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
// The same, with the pieces one after the other, which spares joining them first.
[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& path,
                                  std::initializer_list<std::string_view> pieces);

// The folder of the running program.
std::filesystem::path ProgramFolder();

} // namespace editor
