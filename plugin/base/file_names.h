// Names for new files, and keys that are never the same twice. [any thread]

#pragma once

#include <string>

// The user's temporary folder in its long form, ending in a backslash.
std::wstring GetTempFolder();

// `stem`, fifteen random lower-case letters, `extension`. No such file exists, and the letters
// come from the system's random source, so no other thread or process is given the same name.
std::wstring MakeRandomFileName(const std::wstring& stem, const std::wstring& extension);
std::wstring MakeRandomPdfName(const std::wstring& folder, const std::wstring& prefix);

// The first of "base.ext", "base(1).ext", ... that is free in the temporary folder; the name is
// not reserved. Without a base or an extension, a new empty file of any name.
std::wstring MakeUniqueTempFileName(const std::wstring& baseName, const std::wstring& extension);

// The UTC time to the minute, a hyphen and a new GUID.
std::string MakeTimeGuidName();
