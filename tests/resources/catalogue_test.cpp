// Reads the sources, and finds every text and picture that they name but the product lacks.

#include "platform/editor/core/strings.h"
#include "plugin/base/messages.h"
#include "tests/support/editor_test.h"

#include <map>
#include <regex>

namespace {

// Two of the tests search these folders, relative to the source folder; names used in a folder
// that is not listed here go unchecked.
const std::vector<test::Path> kPluginFolders = {"plugin",  "service",  "store",
                                                "signing", "creation", "commands"};

// What the pattern's first group matches in the files below the folders.
std::set<std::wstring> FindNames(const std::vector<test::Path>& folders, const char* pattern)
{
    const std::regex expression(pattern);
    std::set<std::wstring> names;
    for (const test::Path& folder : folders) {
        // A folder that cannot be opened yields no entries instead of an exception, so a wrong
        // folder name looks like an empty result. That is why the first test asserts that it found
        // some names.
        std::error_code absent;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(test::SourceFolder() / folder, absent)) {
            // A directory counts as empty text and so matches nothing. The text needs a name of
            // its own, because the regex iterators point into it.
            const std::string text = entry.is_regular_file() ? test::ReadBytes(entry) : "";
            for (std::sregex_iterator match(text.begin(), text.end(), expression), end;
                 match != end; ++match)
                names.insert(editor::FromUtf8(match->str(1)));
        }
    }
    return names;
}

TEST(Catalogue, HasEveryTextThatTheCodeOrALayoutNames)
{
    const auto inCode = FindNames(kPluginFolders, R"((IDS_\w+))");
    ASSERT_FALSE(inCode.empty());
    // The code may name a text of either section, so the two lookups are joined and the result is
    // empty only if both lack it.
    for (const std::wstring& id : inCode)
        EXPECT_NE(Translate(id) + Translate(id, kHostSection), L"") << editor::ToUtf8(id);

    // A layout gets no such choice: its texts must be in the section that the layout belongs to.
    for (const wchar_t* section : {kPluginSection, kHostSection}) {
        const test::Path layouts = test::Path("platform/toolkit/data/ui") / section;
        for (const std::wstring& id : FindNames({layouts}, R"(=(IDS_\w+))"))
            EXPECT_NE(Translate(id, section), L"") << editor::ToUtf8(id);
    }
}

TEST(Catalogue, HasPlaceholdersOnlyWhereTheCodeFillsThem)
{
    // The whole maps are compared, so a placeholder that is added to a text fails the test just as
    // a lost one does.
    const std::map<std::wstring, std::wstring> expected = {{L"IDS_STRING_UNKNOWN_ERROR", L"%d"},
                                                           {L"IDS_STR_TOTAL", L"%d%d"},
                                                           {L"IDS_STR_UNDOCREATE", L"%s"},
                                                           {L"IDS_STR_UNDOMOVE", L"%s"}};
    std::map<std::wstring, std::wstring> found;
    for (const std::wstring& id : FindNames({"platform/toolkit/data/strings"}, R"((IDS_\w+) =)")) {
        const std::wstring text = Translate(id) + Translate(id, kHostSection);
        // Takes two characters at each percent sign and steps over both, so "%d of %d" gives
        // "%d%d". A text without a percent sign makes no entry in the map.
        for (size_t at = 0; (at = text.find(L'%', at)) != text.npos; at += 2)
            found[id] += text.substr(at, 2);
    }
    EXPECT_EQ(found, expected);
}

TEST(Catalogue, HasEveryPictureThatTheCodeNames)
{
    // The first group of each pattern is the picture's name without "@2x.png", and the folder is
    // relative to the product. The raw strings need the delimiter "re" because some patterns
    // contain a parenthesis followed by a quote.
    const struct {
        const char* pattern;
        const char* folder;
    } kinds[] = {
        {R"re("((?:other|Dialog)_\w+)")re", "skin"},
        {R"re("(Ribbon_VelmorSign_\w+)")re", "icons"},
        {R"re("([\w/-]+)@2x\.png")re", "images/VelmorSign"},
        {R"re("(Sign/[\w-]+)[."])re", "images/VelmorSign"},
        {R"re(GetScaledImagePath\(L"([\w/-]+)")re", "images/VelmorSign"},
    };
    const test::Path product = test::BuiltPluginFile().parent_path().parent_path();
    for (const auto& [pattern, folder] : kinds) {
        for (const std::wstring& name : FindNames(kPluginFolders, pattern)) {
            // A ribbon button names its icons without the size, which AddRibbonButton appends.
            const bool sized = exists(product / folder / (name + L"_32@2x.png")) &&
                               exists(product / folder / (name + L"_16@2x.png"));
            // Either both the 32 and the 16 size exist, or the plain name does; one size alone is
            // not enough.
            EXPECT_TRUE(sized || exists(product / folder / (name + L"@2x.png")))
                << editor::ToUtf8(name);
        }
    }
}

} // namespace
