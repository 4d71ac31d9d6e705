#include "platform/editor/automation/sign_road.h"
#include "platform/editor/core/files.h"
#include "platform/editor/core/ledger.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/opening.h"
#include "platform/editor/extensions/login/cloud_account.h"
#include "platform/editor/frame/frames.h"

#include <cstdio>
#include <span>

namespace {

using namespace editor;

constexpr char kUsage[] =
    "usage: VelmorEditor [--profile DIR] [--right-to-left] [FILE.pdf]...\n"
    "       VelmorEditor [--profile DIR] --sign IN.pdf OUT.pdf [--account EMAIL]\n"
    "                    [--at PAGE,X,Y]... [--initials-at PAGE,X,Y]...\n";

struct CommandLine {
    EditorOptions options;
    std::vector<std::filesystem::path> files;
    std::optional<SignRoad> sign;
};

std::filesystem::path DefaultProfileFolder()
{
    const wchar_t* folder = _wgetenv(L"APPDATA");
    return std::filesystem::path(folder ? folder : L".") / kEditorName;
}

std::optional<CommandLine> Parse(std::span<wchar_t*> arguments)
{
    CommandLine line{{.profileFolder = DefaultProfileFolder()}, {}, {}};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::wstring_view argument = *next++;
        const auto remaining = arguments.end() - next;
        if (argument == L"--profile" && remaining > 0) {
            line.options.profileFolder = *next++;
        } else if (argument == L"--sign" && remaining > 1) {
            line.sign.emplace();
            line.sign->input = std::filesystem::absolute(*next++);
            line.sign->output = std::filesystem::absolute(*next++);
        } else if ((argument == L"--at" || argument == L"--initials-at") && remaining > 0 &&
                   line.sign) {
            SignRoad::Click click;
            if (!ParseSignClick(*next++, argument == L"--initials-at", click))
                return {};
            line.sign->clicks.push_back(click);
        } else if (argument == L"--account" && remaining > 0 && line.sign) {
            line.sign->account = *next++;
        } else if (argument == L"--right-to-left") {
            line.options.rightToLeft = true;
        } else if (argument.starts_with(L"--")) {
            return {};
        } else {
            line.files.push_back(std::filesystem::absolute(argument));
        }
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

int SignUnattended(Editor& running, const SignRoad& road)
{
    PrepareUnattended();
    CloudAccount& account = The<CloudAccount>();
    account.SignIn(road.account.empty() ? account.OfferedEmail() : road.account);
    StartWithPlugins(running);
    const int status = RunSignRoad(road);
    The<Frames>().CloseAll();
    return status;
}

int RunEditor(Editor& running, const CommandLine& line)
{
    if (line.sign)
        return SignUnattended(running, *line.sign);
    StartWithPlugins(running);
    for (const std::filesystem::path& file : line.files)
        OpenDocument(file);
    if (line.files.empty())
        OpenSampleDocument();
    The<Frames>().RunUntilAllClosed();
    return 0;
}

// A plug-in that kept or misused a handle is named on the way out, as the tests would name it.
int Run(const CommandLine& line)
{
    int status = 0;
    {
        Editor running(line.options);
        status = RunEditor(running, line);
    }
    for (const std::string& fault : ledger::Audit())
        std::fprintf(stderr, "VelmorEditor: %s\n", fault.c_str());
    return status;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    try {
        const std::optional<CommandLine> line = Parse({arguments + 1, arguments + count});
        if (!line || (line->sign && !line->files.empty())) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return Run(*line);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "VelmorEditor: %s\n", error.what());
        return 1;
    }
}
