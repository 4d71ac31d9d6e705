// Files and paths. A failure is a result; nothing here shows or logs one. [any thread]
//
// No file of value is written in place: write a TempFile, then CopyPath it over the target.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

bool PathExists(const std::wstring& path);
bool DeletePath(const std::wstring& path);

// The one way to replace a file. Whatever happens, a crash or a full disk included, the target
// is afterwards wholly what it was or wholly a copy of the source.
[[nodiscard]] bool CopyPath(const std::wstring& source, const std::wstring& target);

// CopyPath and then DeletePath of the source, with the same promise for the target. Within a
// volume the source is only renamed, which spares copying it.
[[nodiscard]] bool MovePath(const std::wstring& source, const std::wstring& target);

// Nothing unless the path names a file. One trailing separator is ignored.
std::optional<uint64_t> GetFileSizeOf(std::wstring path);

// Empty when the path ends in a separator or one of its parts has more than 255 characters.
std::wstring GetFileNameFromPath(const std::wstring& path, bool withExtension);

// 0 for the same path, whatever the direction of its slashes and the case of its ASCII letters.
int ComparePaths(const std::wstring& a, const std::wstring& b);

// The folder of the service's signatures or, with `inkora`, of the fill-and-sign list. It ends in
// a backslash and is made when it is missing; empty when that fails.
std::wstring GetSignDataFolder(bool inkora);

// The folder of the host's program, without a final backslash; empty when it cannot be told.
std::wstring GetHostModuleDir();

// Deletes its file on the way out, unless it was released.
class TempFile {
public:
    TempFile() = default;
    explicit TempFile(std::wstring path) : m_strPath(std::move(path)) {}
    TempFile(TempFile&& other) noexcept : m_strPath(other.release()) {}
    TempFile& operator=(TempFile other) noexcept
    {
        m_strPath.swap(other.m_strPath);
        return *this;
    }
    ~TempFile()
    {
        if (!m_strPath.empty())
            DeletePath(m_strPath);
    }

    const std::wstring& path() const { return m_strPath; }
    std::wstring release() { return std::exchange(m_strPath, {}); }

private:
    std::wstring m_strPath;
};
