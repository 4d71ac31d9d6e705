// Whole files, read and replaced at once. Failures throw.

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sandbox {

std::string ReadFile(const std::filesystem::path& path);

// A reader sees the old content or the new, never a part. Makes the folder when it is missing.
void ReplaceFile(const std::filesystem::path& path, std::string_view content);

} // namespace sandbox
