#include "platform/editor/core/files.h"
#include "platform/editor/core/ledger.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/opening.h"
#include "platform/editor/frame/frames.h"

#include <cstdio>
#include <span>

namespace {

using namespace editor;

constexpr char kUsage[] = "usage: VelmorEditor [--profile DIR] [--right-to-left] [FILE.pdf]...\n";

struct CommandLine {
    EditorOptions options;
    std::vector<std::filesystem::path> files;
};

std::filesystem::path DefaultProfileFolder()
{
    const wchar_t* folder = _wgetenv(L"APPDATA");
    return std::filesystem::path(folder ? folder : L".") / kEditorName;
}

std::optional<CommandLine> Parse(std::span<wchar_t*> arguments)
{
    CommandLine line{{.profileFolder = DefaultProfileFolder()}, {}};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::wstring_view argument = *next++;
        if (argument == L"--profile" && next != arguments.end())
            line.options.profileFolder = *next++;
        else if (argument == L"--right-to-left")
            line.options.rightToLeft = true;
        else if (argument.starts_with(L"--"))
            return {};
        else
            line.files.push_back(std::filesystem::absolute(argument));
    }
    return line;
}

// The frame comes first, because a plug-in builds its ribbon and its windows when it starts.
void StartWithPlugins(Editor& running)
{
    Frame& frame = The<Frames>().Open();
    const auto refused = running.plugins.LoadFolder(ProgramFolder() / L"plugins");
    running.plugins.Start();
    frame.GetRibbon().Activate(kRibbonCategoryVelmorSign);
    for (const std::filesystem::path& file : refused)
        ShowMessage({L"The plug-in " + Quoted(file.filename()) + L" could not be loaded."});
}

// A plug-in that kept or misused a handle is named on the way out, as the tests would name it.
void Run(const CommandLine& line)
{
    {
        Editor running(line.options);
        StartWithPlugins(running);
        for (const std::filesystem::path& file : line.files)
            OpenDocument(file);
        if (line.files.empty())
            OpenSampleDocument();
        The<Frames>().RunUntilAllClosed();
    }
    for (const std::string& fault : ledger::Audit())
        std::fprintf(stderr, "VelmorEditor: %s\n", fault.c_str());
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    try {
        const std::optional<CommandLine> line = Parse({arguments + 1, arguments + count});
        if (!line) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        Run(*line);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "VelmorEditor: %s\n", error.what());
        return 1;
    }
}
