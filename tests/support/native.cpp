/*
 * Starts Linux programs through functions that Wine adds to its DLLs. RunNative and StartNative
 * both go through Spawn, which sends the program's output to a file; the first waits and reads
 * that file back, the second does not wait. Outside Wine the lookup of those functions finds
 * nothing and throws.
 */
#include "tests/support/native.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace test {
namespace {

template <class Function>
Function* WineFunction(const wchar_t* library, const char* name)
{
    const auto function =
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(library), name));
    if (!function)
        throw std::runtime_error("this test needs Wine");
    return reinterpret_cast<Function*>(function);
}

int Spawn(const std::vector<std::string>& command, const Path& outputFile, bool wait)
{
    const std::string output = NativePath(outputFile);
    // The shell gets the output path as $0 and the command as "$@", so arguments with blanks or
    // quotes need no escaping. The exec puts the program in the shell's place, so the status is
    // the program's own.
    std::vector<const char*> arguments{"sh", "-c", R"(exec "$@" </dev/null >"$0" 2>&1)",
                                       output.c_str()};
    for (const std::string& argument : command)
        arguments.push_back(argument.c_str());
    arguments.push_back(nullptr);
    return WineFunction<int(const char**, int)>(L"ntdll", "__wine_unix_spawnvp")(arguments.data(),
                                                                                 wait);
}

} // namespace

std::string NativePath(const Path& file)
{
    // The name is a block of the process heap and must go back there.
    const auto free = [](char* text) { HeapFree(GetProcessHeap(), 0, text); };
    const std::unique_ptr<char, decltype(free)> name(
        WineFunction<char*(const wchar_t*)>(L"kernel32", "wine_get_unix_file_name")(file.c_str()));
    if (!name)
        throw std::runtime_error("the file's folder does not exist");
    return name.get();
}

NativeResult RunNative(const std::vector<std::string>& command)
{
    const ScratchFolder folder;
    const int status = Spawn(command, folder / L"output", true);
    return {status, ReadBytes(folder / L"output")};
}

void StartNative(const std::vector<std::string>& command, const Path& outputFile)
{
    if (Spawn(command, outputFile, false) != 0)
        throw std::runtime_error("cannot start " + command.at(0));
}

bool QpdfOpens(const Path& file, const std::string& password)
{
    return RunNative({"qpdf", "--check", "--password=" + password, NativePath(file)}).status == 0;
}

} // namespace test
