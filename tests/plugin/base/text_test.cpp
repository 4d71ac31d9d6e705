#include "plugin/base/encoding.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/json.h"
#include "plugin/base/text.h"
#include "tests/support/editor_test.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Text = test::EditorTest;

TEST_F(Text, ConvertsEveryCharacterBothWays)
{
    const std::wstring wide = L"\u00e9\0\u0416\U0001F58A"s;
    const std::string utf8 = "\xC3\xA9\0\xD0\x96\xF0\x9F\x96\x8A"s;
    EXPECT_EQ(WStringToUtf8(wide), utf8);
    EXPECT_EQ(Utf8ToWString(utf8), wide);

    Json::Value object;
    object["cl\xC3\xA9"] = JsonValueFromWide(wide);
    EXPECT_EQ(object["cl\xC3\xA9"].asString(), utf8);
    EXPECT_EQ(JsonValueAsWString(object["cl\xC3\xA9"]), wide);
}

TEST_F(Text, FormatsWideArgumentsOfAnyLength)
{
    const std::wstring longText(5000, L'\u0416');
    EXPECT_EQ(FormatWString(L"%s|%S|%03d", longText, "narrow", 7), longText + L"|narrow|007");
    EXPECT_EQ(FormatString("%s%s", "100%s"s, "!"), "100%s!");
    EXPECT_EQ(FormatWString(nullptr), L"");
}

TEST_F(Text, SplitsTrimsAndReplaces)
{
    EXPECT_THAT(SplitLines(L"\na\r\n\nb\n"), ElementsAre(L"a\r", L"b"));
    EXPECT_THAT(SplitLines(L"a"), ElementsAre(L"a"));
    EXPECT_EQ(TrimTrailingSpace(L" a\t  "), L" a\t");
    EXPECT_EQ(TrimTrailingSpace(L"  "), L"");
    EXPECT_EQ(ReplaceAllText(L"a-a", L"a", L"aa"), L"aa-aa");
    EXPECT_EQ(ReplaceAllText(L"a", L"", L"b"), L"a");
}

TEST_F(Text, EncodesBytesAndRefusesWhatIsNotEncoded)
{
    const std::string bytes = "\x00\xAB\x5F\xFF"s;
    EXPECT_EQ(HexEncode(bytes), "00AB5FFF");
    EXPECT_EQ(HexDecode("00ab5FfF"), bytes);
    for (const char* bad : {"00A", "0G", "-1", "+1", " 1"})
        EXPECT_EQ(HexDecode(bad), std::nullopt) << bad;

    EXPECT_EQ(EncodeBase64(bytes), L"AKtf/w==");
    EXPECT_EQ(DecodeBase64(L"AKtf\r\n/w=="), bytes);
    EXPECT_EQ(EncodeBase64(std::string(300, '\0')), std::wstring(400, L'A'));
    for (const wchar_t* bad : {L"", L"AK!f", L"AK\u0141f"})
        EXPECT_EQ(DecodeBase64(bad), "");
}

int Throw(int)
{
    throw 1;
}

TEST(HostCallbacks, TurnAnyExceptionIntoAResult)
{
    EXPECT_EQ(HostCallback<Throw>(5), 0);
    EXPECT_EQ((HostCallback<Throw, 2>(5)), 2);
}

} // namespace
