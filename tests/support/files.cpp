/*
 * Gives tests their paths, whole-file reading and writing, and objects that hold a folder or a
 * lock for as long as they live. Errors go through Fail, which throws with the file's path in the
 * message; only the removal of a scratch folder ignores them.
 */
#include "tests/support/files.h"

#include "platform/editor/core/files.h"
#include "platform/editor/core/strings.h"

#include <windows.h>

#include <fstream>
#include <random>
#include <sstream>

namespace test {
namespace {

[[noreturn]] void Fail(const char* what, const Path& file)
{
    throw std::runtime_error(what + editor::ToUtf8(file.native()));
}

// Read before any editor points the temporary folder into its profile.
const Path kSystemTempFolder = std::filesystem::temp_directory_path();

} // namespace

Path SourceFolder()
{
    // Wine shows the Unix root as drive Z:, so /src/app becomes Z:\src\app.
    return Path(L"Z:" + editor::FromUtf8(SOURCE_DIR)).make_preferred();
}

Path BuiltPluginFile()
{
    return editor::ProgramFolder() / L"plugins" / L"VelmorSign.vpi";
}

std::string ReadBytes(const Path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        Fail("cannot read ", file);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

Path WriteBytes(const Path& file, std::string_view bytes)
{
    // Flushed before the stream is tested, so that an error in writing out the buffer is seen here
    // and not lost when the stream closes.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        Fail("cannot write ", file);
    return file;
}

std::set<std::wstring> ListFiles(const Path& folder)
{
    std::set<std::wstring> names;
    // Folders are listed along with files, and the set sorts the names, whatever order the disk
    // gives.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder));
    return names;
}

ScratchFolder::ScratchFolder()
    : m_path(kSystemTempFolder / (L"t\u00e9st " + std::to_wstring(std::random_device()())))
{
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // What is still open stays until the Wine prefix is thrown away.
    std::error_code ignored;
    // The overload with an error code does not throw for a file that cannot be removed, which a
    // destructor must not do.
    std::filesystem::remove_all(m_path, ignored);
}

void SetFileSize(const Path& file, uint64_t size)
{
    // Shares every kind of access, so that a handle somebody else holds open does not by itself
    // rule this one out.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        Fail("cannot open ", file);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool done = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    // Closed before Fail can throw, or the handle would leak.
    CloseHandle(handle);
    if (!done)
        Fail("cannot resize ", file);
}

// The share mode does the locking: 0 refuses every other opening, FILE_SHARE_READ lets readers in.
// It also fails if somebody already has the file open for writing. When the constructor throws,
// the destructor does not run, so no invalid handle is closed.
FileLock::FileLock(const Path& file, bool readable)
    : m_handle(CreateFileW(file.c_str(), GENERIC_READ, readable ? FILE_SHARE_READ : 0, nullptr,
                           OPEN_EXISTING, 0, nullptr))
{
    if (m_handle == INVALID_HANDLE_VALUE)
        Fail("cannot lock ", file);
}

FileLock::~FileLock()
{
    CloseHandle(m_handle);
}

} // namespace test
