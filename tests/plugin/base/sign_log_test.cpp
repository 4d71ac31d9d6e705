/*
 * Checks the log file on the desktop and the wording of the Windows version. Open stores the
 * preference and then makes a fresh SignLog, and Messages reads the file back without banners and
 * time stamps. Write is called with a pointer to the log, which may be null.
 */
#include "plugin/base/os_version.h"
#include "plugin/base/sign_log.h"
#include "tests/support/editor_test.h"

#include <thread>

namespace {

class Log : public test::EditorTest {
protected:
    void Open(int preference)
    {
        Profile().preferences.SetInt(L"VelmorSign", L"Log", preference);
        m_log = std::make_unique<SignLog>();
        m_log->Open();
    }

    // What follows the time stamp on each line that is not a banner.
    std::vector<std::wstring> Messages() const
    {
        const std::string bytes = test::ReadBytes(m_file);
        std::vector<std::wstring> messages;
        // The file holds UTF-16, so two bytes make one wchar_t.
        for (const std::wstring& line :
             SplitLines({reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2})) {
            if (!line.starts_with(L">>>>>>>>") && !line.starts_with(L"Operating System"))
                messages.push_back(line.substr(std::size(L"2026/01/01 00:00:00") - 1));
        }
        return messages;
    }

    const test::Path m_file = Profile().desktopFolder / L"VelmorSign.Log";
    std::unique_ptr<SignLog> m_log;
};

TEST_F(Log, IsOffUnlessThePreferenceIsOne)
{
    // Values above 1 must not count as on.
    for (const int preference : {0, 2, 3}) {
        Open(preference);
        SignLog::Write(m_log.get(), L"unseen");
    }
    SignLog::Write(nullptr, L"unseen");
    EXPECT_FALSE(exists(m_file));
}

TEST_F(Log, WritersOnSeveralThreadsLeaveWholeLinesAndTheirTextIsData)
{
    Open(1);
    // The percent signs arrive as an argument and must reach the file unchanged; formatting the
    // finished line a second time would act on them.
    const auto write = [&] {
        for (int i = 0; i < 200; ++i)
            SignLog::Write(m_log.get(), L"path %s", std::wstring(L"\u0416%s%n"));
    };
    {
        // Both threads are joined at the end of this block, so all 2 * 200 lines are written
        // before the file is read.
        const std::jthread first(write), second(write);
    }
    EXPECT_EQ(Messages(), std::vector<std::wstring>(400, L".....path \u0416%s%n.....\r"));
}

TEST_F(Log, TakesUpTheFileOnceAnotherProcessLetsGo)
{
    {
        const test::FileLock lock(test::WriteBytes(m_file, ""));
        Open(1);
        // This line is dropped, not kept for later; the next Write after the lock has gone opens
        // the file.
        SignLog::Write(m_log.get(), L"lost");
    }
    SignLog::Write(m_log.get(), L"kept");
    EXPECT_THAT(Messages(), testing::ElementsAre(L".....kept.....\r"));
}

TEST(OSVersion, IsNamedByNumberAndProductType)
{
    // The build number is padded to four places, hence the two blanks before 42. A server with
    // version 10.0 gets no name, so its text starts with the service pack.
    const struct {
        DWORD major, minor;
        BYTE type;
        const wchar_t* text;
    } cases[] = {
        {5, 2, VER_NT_SERVER, L"Windows Server 2003 R2 SP (5.2.  42)\r\n"},
        {6, 1, VER_NT_SERVER, L"Windows Server 2008 R2 SP (6.1.  42)\r\n"},
        {6, 2, VER_NT_WORKSTATION, L"Windows 8 SP (6.2.  42)\r\n"},
        {6, 3, VER_NT_WORKSTATION, L"Windows 8.1 SP (6.3.  42)\r\n"},
        {10, 0, VER_NT_WORKSTATION, L"Windows 10 SP (10.0.  42)\r\n"},
        {10, 0, VER_NT_SERVER, L"SP (10.0.  42)\r\n"},
    };
    for (const auto& [major, minor, type, text] : cases) {
        OSVERSIONINFOEXW version{0, major, minor, 42, 0, L"SP"};
        version.wProductType = type;
        EXPECT_EQ(DescribeOSVersion(version, true), text);
    }
}

} // namespace
