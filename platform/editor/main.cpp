#include "platform/editor/core/editor.h"
#include "platform/editor/core/files.h"

#include <cstdio>

int wmain(int count, wchar_t** arguments)
{
    if (count != 3 || std::wstring_view(arguments[1]) != L"--profile") {
        std::fputs("usage: VelmorEditor --profile DIR\n", stderr);
        return 2;
    }
    editor::Editor editor({.profileFolder = arguments[2]});
    const auto refused = editor.plugins.LoadFolder(editor::ProgramFolder() / L"plugins");
    editor.plugins.Start();
    return refused.empty() ? 0 : 1;
}
