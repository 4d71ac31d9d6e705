/*
 * Checks that string lookup by section and key reads the current language's file, turns to en-US
 * only when that was asked for, and otherwise gives the caller's default or an empty string.
 */
#include "platform/toolkit/translator.h"

#include "platform/toolkit/environment.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

using namespace TesselLib;

TEST(ToolkitTranslator, ReadsTheLanguagesFileAndFallsBackToEnglish)
{
    // A section is a folder below strings/, so a relative path leads to the test's own.
    const test::Path strings = test::Path(GetUiDirPath(L"..")) / L"strings";
    const std::wstring section = L"..\\..\\translator-test";
    const test::Path folder = (strings / section).lexically_normal();
    std::filesystem::create_directories(folder);
    // Only the first equals sign parts key from value, and a backslash followed by n in the file
    // is read as a line break.
    test::WriteBytes(folder / L"en-US.txt",
                     "IDS_BOTH = Open\nIDS_ENGLISH = a = b\\nc\n# IDS_NONE = x\n");
    // The literal is split because the hex escape \x96 would otherwise swallow the f that follows.
    test::WriteBytes(folder / L"de-DE.txt", "\xEF\xBB\xBFIDS_BOTH =  \xC3\x96"
                                            "ffnen \r\n");

    SetCurrentLanguage(L"de-DE", true);
    EXPECT_EQ(TrString(section, L"IDS_BOTH"), L"\u00D6ffnen");
    EXPECT_EQ(TrString(section, L"IDS_ENGLISH"), L"a = b\nc");
    EXPECT_EQ(TrString(section, L"IDS_NONE", L"default"), L"default");
    SetCurrentLanguage(L"de-DE", false);
    EXPECT_EQ(TrString(section, L"IDS_ENGLISH"), L"");
    SetCurrentLanguage(L"en-US", true);
    EXPECT_EQ(TrString(section, L"IDS_BOTH"), L"Open");
    std::filesystem::remove_all(folder);
}

} // namespace
