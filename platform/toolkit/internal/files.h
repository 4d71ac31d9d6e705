// The library's own module and the text files beside it.

#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace TesselLib {

HINSTANCE GetToolkitModule();

// `kind`\`section`\ beside the library.
std::wstring GetDataDirPath(const std::wstring& kind, const std::wstring& section);

// Empty when the file cannot be read.
std::string ReadBytes(const std::wstring& path);

// The lines of a UTF-8 file, without their endings.
std::vector<std::wstring> ReadLines(const std::wstring& path);

std::wstring Trimmed(std::wstring_view text);

} // namespace TesselLib
