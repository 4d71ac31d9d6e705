/*
 * Checks copying and moving of files, path and name helpers, the data folder and registry reading
 * against real files and keys. In the copy and move tests the failing calls come first, so that
 * the old bytes still in the target prove that a failure changes nothing. Temporary and data
 * folders belong to the profile that the fixture supplies.
 */
#include "plugin/base/file_names.h"
#include "plugin/base/files.h"
#include "plugin/base/registry.h"
#include "tests/support/editor_test.h"

#include <future>
#include <regex>

namespace {

using test::ReadBytes;
using test::WriteBytes;
using testing::ElementsAre;
using Files = test::EditorTest;

TEST_F(Files, AReplacedFileIsWhollyOldOrWhollyNew)
{
    const test::ScratchFolder folder;
    const test::Path source = WriteBytes(folder / L"new", "the new bytes");
    const test::Path target = WriteBytes(folder / L"target", "old");

    EXPECT_FALSE(CopyPath(folder / L"missing", target));
    {
        // The lock ends with this block; if it lasted longer, the copy that should succeed would
        // fail as well.
        const test::FileLock lock(target);
        EXPECT_FALSE(CopyPath(source, target));
    }
    EXPECT_EQ(ReadBytes(target), "old");

    // A second name for the old file would show it if a byte were written in place.
    ASSERT_TRUE(CreateHardLinkW((folder / L"witness").c_str(), target.c_str(), nullptr));
    EXPECT_TRUE(CopyPath(source, target));
    EXPECT_EQ(ReadBytes(target), "the new bytes");
    EXPECT_EQ(ReadBytes(folder / L"witness"), "old");
    // The full listing also proves that no intermediate file stays behind.
    EXPECT_THAT(test::ListFiles(folder.path()), ElementsAre(L"new", L"target", L"witness"));
}

TEST_F(Files, AMovedFileReplacesTheTargetWhollyAndIsGoneFromWhereItWas)
{
    const test::ScratchFolder folder;
    const test::Path source = WriteBytes(folder / L"new", "the new bytes");
    const test::Path target = WriteBytes(folder / L"target", "old");

    EXPECT_FALSE(MovePath(folder / L"missing", target));
    {
        const test::FileLock lock(target);
        EXPECT_FALSE(MovePath(source, target));
    }
    EXPECT_EQ(ReadBytes(target), "old");
    // After a failed move the source is the only copy of the new bytes, so it must be untouched.
    EXPECT_EQ(ReadBytes(source), "the new bytes");

    ASSERT_TRUE(CreateHardLinkW((folder / L"witness").c_str(), target.c_str(), nullptr));
    EXPECT_TRUE(MovePath(source, target));
    EXPECT_EQ(ReadBytes(target), "the new bytes");
    EXPECT_EQ(ReadBytes(folder / L"witness"), "old");
    EXPECT_THAT(test::ListFiles(folder.path()), ElementsAre(L"target", L"witness"));
}

TEST_F(Files, OnlyAFileHasASizeAndItIsTheWholeSize)
{
    const std::wstring file = WriteBytes(m_folder / L"file", "abc");
    // A trailing backslash after a file name is tolerated.
    EXPECT_EQ(GetFileSizeOf(file + L"\\"), 3u);
    // A folder, an absent file and an empty path give nullopt rather than 0, which is the size of
    // an empty file.
    for (const std::wstring& none : {m_folder.path().native(), file + L"x", std::wstring()})
        EXPECT_EQ(GetFileSizeOf(none), std::nullopt);
}

TEST_F(Files, PathsAreSplitAndCompared)
{
    // Both kinds of slash part a path, and without its extension a name loses only the last one:
    // c.d.pdf becomes c.d.
    EXPECT_EQ(GetFileNameFromPath(L"C:\\a.b/c.d.pdf", true), L"c.d.pdf");
    EXPECT_EQ(GetFileNameFromPath(L"C:\\a.b/c.d.pdf", false), L"c.d");
    EXPECT_EQ(GetFileNameFromPath(L"C:\\a\\", true), L"");
    // 256 + 4 = 260 characters is MAX_PATH and leaves no room for a terminator; such a name reads
    // as empty, not cut short.
    EXPECT_EQ(GetFileNameFromPath(std::wstring(256, L'n') + L".pdf", true), L"");
    EXPECT_EQ(ComparePaths(L"C:/Dir/A.pdf", L"c:\\dir\\a.PDF"), 0);
    // Case is ignored for the ASCII letters above, but not for this accented pair.
    EXPECT_NE(ComparePaths(L"\u00c9", L"\u00e9"), 0);
}

TEST_F(Files, TheDataFoldersAreMadeOrReportedMissing)
{
    EXPECT_EQ(GetSignDataFolder(false), Profile().dataFolder / L"VelmorSign\\");
    EXPECT_THAT(test::ListFiles(Profile().dataFolder), ElementsAre(L"VelmorSign"));
    std::filesystem::remove_all(Profile().dataFolder);
    // With the parent gone the answer is empty, not a path to a folder that does not exist.
    EXPECT_EQ(GetSignDataFolder(true), L"");
}

TEST_F(Files, RandomNamesKeepTheirShapeAndNeverRepeatAcrossThreads)
{
    const auto makeNames = [] {
        std::set<std::wstring> names;
        for (int i = 0; i < 300; ++i)
            names.insert(MakeRandomPdfName(L"C:\\", L"QXPS"));
        return names;
    };
    auto other = std::async(std::launch::async, makeNames);
    std::set<std::wstring> names = makeNames();
    names.merge(other.get());

    // Sets drop duplicates, so 300 + 300 names stay 600 only if none repeats within a thread or
    // between the two.
    EXPECT_EQ(names.size(), 600u);
    EXPECT_TRUE(std::regex_match(*names.begin(), std::wregex(LR"(C:\\QXPS[a-z]{15}\.pdf)")));
    EXPECT_TRUE(std::regex_match(MakeTimeGuidName(),
                                 std::regex(R"(20\d{10}-[\dA-F]{8}(-[\dA-F]{4}){3}-[\dA-F]{12})")));
}

TEST_F(Files, TemporaryNamesAreNumberedWhenTaken)
{
    // Writing the file is what takes the name and forces the next call to number its own. The %s
    // has to survive as plain text.
    for (const wchar_t* expected : {L"100%s.png", L"100%s(1).png", L"100%s(2).png"})
        EXPECT_EQ(WriteBytes(MakeUniqueTempFileName(L"100%s", L".png"), ""),
                  Profile().tempFolder / expected);
    // Without a base name the call itself creates the file, so its size is 0 and not nullopt.
    EXPECT_EQ(GetFileSizeOf(MakeUniqueTempFileName(L"", L".png")), 0u);
}

TEST_F(Files, ARegistryValueIsReadNoFurtherThanItGoes)
{
    const std::wstring key = GetHostRegistrySubkey() + L"\\Signature";
    const auto storeAndRead = [&](size_t length) {
        // Only the letters are stored, without a terminator, so a reader that trusted the data to
        // end itself would run on.
        const std::wstring unterminated(length, L'x');
        RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Value", REG_BINARY, unterminated.data(),
                        length * sizeof(wchar_t));
        return std::wstring(RegReadStringHKCU(key, L"Value").GetString());
    };
    EXPECT_TRUE(RegReadStringHKCU(key, L"Value").IsEmpty());
    EXPECT_EQ(storeAndRead(3), L"xxx");
    EXPECT_EQ(storeAndRead(130), std::wstring(130, L'x'));
    // 130 characters, or 260 bytes, are the most that is read; a longer value gives an empty
    // string instead of its first part.
    EXPECT_EQ(storeAndRead(131), L"");
}

} // namespace
