// Files and folders for tests. A failure here throws, which fails the test.

#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace test {

using Path = std::filesystem::path;

// The root of the checkout.
Path SourceFolder();
Path BuiltPluginFile();

std::string ReadBytes(const Path& file);
// Returns `file`.
Path WriteBytes(const Path& file, std::string_view bytes);

// Grows or cuts the file without writing its bytes, as an editor that keeps a copy of its own
// would not notice.
void SetFileSize(const Path& file, uint64_t size);

// Everything below the folder, by its relative path.
std::set<std::wstring> ListFiles(const Path& folder);

// A new folder with a blank and a letter outside ASCII in its name, removed with its object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const Path& path() const { return m_path; }
    Path operator/(const Path& name) const { return m_path / name; }

private:
    Path m_path;
};

// Holds a file open so that nobody else can write, replace or delete it, nor read it unless
// `readable`.
class FileLock {
public:
    explicit FileLock(const Path& file, bool readable = false);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    void* m_handle;
};

} // namespace test
