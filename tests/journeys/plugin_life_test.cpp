// The built library from outside: its exports, its life in the editor, and its log.

#include "platform/editor/core/strings.h"
#include "platform/sdk/tables.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"

#include <map>
#include <regex>

namespace {

// Hidden ones included.
int CountThreadWindows()
{
    int count = 0;
    // The enumeration is over before this call returns, so the callback may write to the local
    // count through the pointer passed as LPARAM. The lambda captures nothing, because only then
    // does it convert to the plain function pointer that Windows takes.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            // FALSE would end the enumeration at the first window and the count would stay at 1.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Every file below the folder with its bytes.
std::map<std::wstring, std::string> ReadFiles(const test::Path& folder)
{
    std::map<std::wstring, std::string> files;
    for (const std::wstring& name : test::ListFiles(folder)) {
        // Folders have no bytes to read and are left out, so a new but empty folder does not show
        // when two of these maps are compared.
        if (!is_directory(folder / name))
            files[name] = test::ReadBytes(folder / name);
    }
    return files;
}

using State = editor::Plugin::State;
using testing::HasSubstr;

class PluginLife : public test::EditorTest {
protected:
    // Set before the test body runs, so the plug-in finds logging switched on when it starts.
    PluginLife() { Profile().preferences.SetInt(L"VelmorSign", L"Log", 1); }

    std::string LogText() const
    {
        const std::string bytes = test::ReadBytes(m_logFile);
        // Takes the bytes as UTF-16, two to a character. An odd last byte would be dropped here,
        // which is why the log test checks the even length by itself.
        return editor::ToUtf8({reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2});
    }

    const test::Path m_logFile = Profile().desktopFolder / L"VelmorSign.Log";
};

TEST(PluginLibrary, IsA64BitLibraryWithTwoExportsAndAVersion)
{
    const test::Path file = test::BuiltPluginFile();
    const std::string dump =
        test::RunNative({"x86_64-w64-mingw32-objdump", "-p", test::NativePath(file)}).output;
    EXPECT_THAT(dump, HasSubstr("(PE32+)"));
    // The blank line right after the second name is part of the expected text, so a third export
    // would break the match.
    EXPECT_THAT(dump, HasSubstr("[Ordinal/Name Pointer] Table\n"
                                "\t[   0] PlugInMain\n"
                                "\t[   1] VelmorGetPluginSDKVersion\n\n"));

    std::string block(GetFileVersionInfoSizeW(file.c_str(), nullptr), '\0');
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, block.size(), block.data()));
    void* version = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &version, &size));
    // The high word holds the major number and MAKELONG takes the low word first, so this is
    // version 2026.2, or 0x07EA0002.
    EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(version)->dwFileVersionMS, MAKELONG(2, 2026));
}

TEST(PluginLibrary, RefusesAnotherHandshakeVersionWithoutTouchingTheHost)
{
    const HMODULE library = LoadLibraryW(test::BuiltPluginFile().c_str());
    const auto find = [&](const char* name) {
        return reinterpret_cast<HostFunction>(GetProcAddress(library, name));
    };
    EXPECT_STREQ(reinterpret_cast<const char* (*)()>(find("VelmorGetPluginSDKVersion"))(),
                 "2026.2.0");

    uint32_t version = 0;
    HostSetupFunction setup = nullptr;
    // An assertion, since setup is called below and is null until the handshake has filled it.
    ASSERT_EQ(reinterpret_cast<HostPluginMain>(find("PlugInMain"))(&version, &setup), 1);
    EXPECT_EQ(version, 0x10000u);
    HostSetupRecord withoutFunctions{};
    // The library offered 0x10000 and is answered with 0x20000. The record is all null, so a setup
    // that used a host function before it compared the versions would crash here.
    EXPECT_EQ(setup(0x20000, &withoutFunctions), 0);
}

TEST_F(PluginLife, RunsFromHandshakeToUnloadAndAppendsToItsLog)
{
    // Two lives in a row, since only a second one can show that the log is continued and not begun
    // again.
    for (int run = 0; run < 2; ++run) {
        const editor::Plugin& plugin = StartBuiltPlugin();
        EXPECT_EQ(plugin.state, State::Active);
        EXPECT_EQ(plugin.internalName, "VelmorInnerPluginVelmorSign");
        EXPECT_EQ(plugin.displayName, L"Velmor Sign");
        EXPECT_NE(HostHftFind("VelmorSign Extension HFT", 1), nullptr);
        RestartEditor();
    }

    const std::string time = R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)";
    const std::string run = ">{8}" + time + R"(={30}\[Start of VelmorSign_Log\.txt\]={29}\r\n)" +
                            "(" + time + R"(\.{5}.*\.{5}\r\n)*)" + //
                            ">{8}" + time + R"(={30}\[End of VelmorSign_Log\.txt\]={31}\r\n)";
    // The line on the system stands once at the top, followed by one block for each of the two
    // runs. A dot does not match a line end, so each message has to keep to its own line.
    const std::regex whole(R"(Operating System : Windows .* \(\d+\.\d\.[ \d]{4,}\)\r\n)" + run +
                           run);
    EXPECT_TRUE(std::regex_match(LogText(), whole)) << LogText();
    // UTF-16LE, two bytes to a character and no byte-order mark.
    const std::string bytes = test::ReadBytes(m_logFile);
    // The length is given because the text holds zero bytes, and without it the string would end
    // after the "O".
    EXPECT_EQ(bytes.substr(0, 6), std::string("O\0p\0e\0", 6));
    EXPECT_EQ(bytes.size() % 2, 0u);
}

TEST_F(PluginLife, StaysInertAndCreatesNothingWhenItIsNotWanted)
{
    constexpr wchar_t kPolicy[] = L"Preferences\\DisableVelmorSignService";
    const auto switchOff = [](editor::Editor& editor) {
        editor.profile.preferences.SetInt(L"VelmorSign\\Preferences\\Sign",
                                          L"DisableVelmorSignService", 1);
    };
    const struct {
        const char* name;
        State expected;
        std::function<void(editor::Editor&)> arrange;
    } cases[] = {
        {"preference", State::Inert, switchOff},
        {"policy", State::Inert, [&](auto& e) { e.profile.policy.SetInt(kPolicy, L"Mode", 1); }},
        {"policy over preference", State::Active,
         [&](auto& e) {
             // The preference alone makes the plug-in inert, as the first case shows; a policy of
             // 0 has to win over it.
             switchOff(e);
             e.profile.policy.SetInt(kPolicy, L"Mode", 0);
         }},
        {"disabled by the host", State::Inert,
         [](auto& e) { e.options.disabledPlugins.insert("VelmorInnerPluginVelmorSign"); }},
        {"restricted mode", State::Inert, [](auto& e) { e.options.restrictedMode = true; }},
        {"unlisted language", State::Inert, [](auto& e) { e.options.language = L"de-DE"; }},
        {"listed language", State::Active,
         [](auto& e) {
             e.options.language = L"de-DE";
             e.profile.preferences.SetInt(L"VelmorSign\\SupportLang", L"da-DK", 1);
             e.profile.preferences.SetInt(L"VelmorSign\\SupportLang", L"de-DE", 1);
         }},
    };
    for (const auto& [name, expected, arrange] : cases) {
        SCOPED_TRACE(name);
        // Each case has a profile folder of its own, so files left by an active case cannot count
        // in the next.
        m_options.profileFolder = m_folder / name;
        RestartEditor();
        // The restart moved to another profile, so the setting made by the fixture has to be made
        // again. With the log on, an inert plug-in that still wrote to it would be noticed.
        Profile().preferences.SetInt(L"VelmorSign", L"Log", 1);
        arrange(Editor());
        // Taken after the case is arranged, so that the test's own settings are not counted as the
        // plug-in's work.
        const auto before = ReadFiles(m_options.profileFolder);
        const int windowsBefore = CountThreadWindows();

        EXPECT_EQ(StartBuiltPlugin().state, expected);
        // The comparison works both ways: an inert plug-in must leave the number of windows alone,
        // and an active one must change it.
        EXPECT_EQ(CountThreadWindows() == windowsBefore, expected == State::Inert);
        // The editor is stopped before the files are compared, so what is written on the way out
        // counts too.
        StopEditor();
        EXPECT_EQ(ReadFiles(m_options.profileFolder) == before, expected == State::Inert);
    }
}

} // namespace
