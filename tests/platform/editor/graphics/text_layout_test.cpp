/*
 * Lays out names in installed and script fonts and checks where the ink falls, which font supplies
 * a character, and that threads do not disturb one another. The fixture holds one font map, which
 * the edits of a test share, on worker threads too. Render draws a fitted name on a bitmap, while
 * the thread test compares content boxes and needs no drawing. The last test goes below the edits
 * and counts the outline points of the fonts themselves.
 */
#include "platform/sdk/text_layout.h"

#include "platform/editor/graphics/fonts.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"

#include <array>
#include <future>
#include <latch>
#include <map>

namespace {

using namespace test;

constexpr int kWidth = 528, kHeight = 266, kBorder = 20;

class TextLayout : public EditorTest {
protected:
    int FindFont(const wchar_t* face)
    {
        return HostUtilFontMapFindFont(m_fonts, L'A', face, 0, kFontCharsetDefault, 2, 0);
    }

    // Fitted and centred, with a border around the bounds in which stray ink would show.
    HostBitmapGuard Render(const wchar_t* text, const wchar_t* face)
    {
        const HostTextEditGuard edit(HostUtilEditNew());
        HostUtilEditSetFontMap(edit.get(), m_fonts, FindFont(face));
        // The y axis of an edit points up, so the bounds hang below zero.
        HostUtilEditSetBounds(edit.get(), {0, -kHeight, kWidth, 0}, 0, 0);
        HostUtilEditSetHorzAlign(edit.get(), kTextAlignCentre, 1);
        HostUtilEditSetVertAlign(edit.get(), kTextAlignCentre, 1);
        HostUtilEditSetAutoFit(edit.get(), true);
        HostUtilEditSetText(edit.get(), text, kFontCharsetDefault, nullptr, nullptr);
        const HostWordRangeGuard range(HostUtilWordRangeNew());
        HostUtilEditGetWholeRange(edit.get(), range.get());
        const HostFloatRect box = HostUtilEditGetContentRect(edit.get());
        // Turns y downwards for the bitmap and centres the content box. A box of 500 by 200 is
        // moved by (528 - 500) / 2 = 14 and (266 - 200) / 2 = 33.
        const HostMatrix matrix{
            1, 0, 0, -1, (kWidth - box.Width()) / 2, (kHeight - box.Height()) / 2};

        auto canvas =
            BlockPicture(kWidth + 2 * kBorder, kHeight + 2 * kBorder, kArgbTransparent, {}, 0);
        const HostDeviceGuard device(HostBitmapDeviceNew());
        HostBitmapDeviceAttach(device.get(), canvas.get(), 0);
        EXPECT_TRUE(HostUtilEditDraw(device.get(), &matrix, edit.get(), 0xFF000000, 0, {}, kBorder,
                                     kBorder, range.get()));
        return canvas;
    }

    // A font map belongs to a document, but reads nothing from it.
    HostFontMap m_fonts = HostUtilGetDocFontMap(reinterpret_cast<HostPdfDoc>(this));
};

TEST_F(TextLayout, ListsTheInstalledFontsOnceAndFindsOnlyThose)
{
    std::vector<std::wstring> names;
    for (int index = 0; index < HostUtilGetFontCount(); ++index) {
        HostWideStringGuard name;
        HostUtilGetFontName(index, name.put());
        names.push_back(name.str());
    }
    // Times(1) also fails when a font is listed twice.
    EXPECT_THAT(names, testing::Contains(L"Dancing Script").Times(1));
    EXPECT_THAT(names, testing::Contains(L"Kaushan Script").Times(1));

    EXPECT_NE(FindFont(L"Helvetica"), kNoFont);
    // A name with a style added finds a font too, while an unknown one gives kNoFont instead of a
    // substitute.
    EXPECT_NE(FindFont(L"Dancing Script Bold"), kNoFont);
    EXPECT_EQ(FindFont(L"No Such Handwriting"), kNoFont);
}

TEST_F(TextLayout, NameFillsItsBoundsAndStaysInsideOnAnyThread)
{
    const auto check = [&](const wchar_t* face) {
        for (const wchar_t* name : {L"Ángela Jürgens-Wolf", L"Фёдор Щукин", L"Ξένια Ψαρρά"}) {
            const auto [left, top, right, bottom] = VisibleBox(PixelsOf(Render(name, face)));
            // The ink may begin at 20 to 36 and end at 532 to 548. The outer limits are the edges
            // of the bounds, so the name can neither spill over them nor miss them by more than 16
            // pixels.
            EXPECT_NEAR(left, kBorder + 8, 8);
            EXPECT_NEAR(right, kBorder + kWidth - 8, 8);
            EXPECT_NEAR((top + bottom) / 2.0, kBorder + kHeight / 2.0, 15);
        }
    };
    // The worker lays out text with the same font map while this thread goes on with the script
    // faces.
    auto worker = std::async(std::launch::async, check, L"Helvetica");
    check(L"Dancing Script");
    check(L"Kaushan Script");
    // Waits for the worker, which uses the fixture through check, and passes on an exception it
    // may have thrown.
    worker.get();
}

// A synchronisation sets typed names on its worker while dialogs show them on the UI thread. Here
// many threads lay out names in the same faces at once, fallbacks included, and each must find
// what one thread alone finds.
TEST_F(TextLayout, ManyThreadsLayOutTheSameNamesAsOneThreadDoes)
{
    constexpr int kThreads = 8, kRounds = 30;
    const wchar_t* const faces[] = {L"Helvetica", L"Dancing Script", L"Kaushan Script"};
    const wchar_t* const names[] = {L"Ángela Jürgens-Wolf", L"Фёдор Щукин", L"Ξένια Ψαρρά"};
    const auto layOut = [&](const wchar_t* face, const wchar_t* name) {
        const HostTextEditGuard edit(HostUtilEditNew());
        HostUtilEditSetFontMap(edit.get(), m_fonts, FindFont(face));
        HostUtilEditSetBounds(edit.get(), {0, -60, 300, 0}, 0, 0);
        HostUtilEditSetAutoFit(edit.get(), true);
        HostUtilEditSetText(edit.get(), name, kFontCharsetDefault, nullptr, nullptr);
        const HostFloatRect box = HostUtilEditGetContentRect(edit.get());
        return std::array{box.left, box.bottom, box.right, box.top};
    };
    // Filled before the first thread starts and read but not changed afterwards, so it needs no
    // lock.
    std::map<std::pair<int, int>, std::array<float, 4>> alone;
    for (int face = 0; face < 3; ++face) {
        for (int name = 0; name < 3; ++name)
            alone[{face, name}] = layOut(faces[face], names[name]);
    }

    std::latch start(kThreads);
    const auto race = [&](int thread) {
        // Holds the threads back until the last has arrived, so that their first layouts collide.
        start.arrive_and_wait();
        int differing = 0;
        for (int round = 0; round < kRounds; ++round) {
            // In a round the threads share a name but differ in face. Thread 1 in round 4 takes
            // face 2 and name 1. A thread meets three of the nine pairs, and threads 0 to 2
            // together meet them all.
            const int face = (thread + round) % 3, name = round % 3;
            // The floats are compared exactly, as the same work must give the same result.
            differing += layOut(faces[face], names[name]) != alone.at({face, name});
        }
        return differing;
    };
    std::vector<std::future<int>> threads;
    threads.reserve(kThreads);
    // The async policy matters: a deferred call would run inside get, one at a time, and wait at
    // the latch for good.
    for (int thread = 0; thread < kThreads; ++thread)
        threads.push_back(std::async(std::launch::async, race, thread));
    for (std::future<int>& thread : threads)
        EXPECT_EQ(thread.get(), 0);
}

TEST_F(TextLayout, OnlyMissingCharactersComeFromAnotherFont)
{
    const editor::Font script(*editor::FindFontFamily(L"Dancing Script"), 0);
    const editor::Font plain(editor::SansSerifFamily(), 0);
    // The number of outline points serves as a fingerprint of the font that drew the text.
    const auto points = [](const editor::Font& font, const wchar_t* text) {
        return font.Outline(text).path.points.size();
    };
    // Without this difference the next check could not tell which font supplied the A.
    ASSERT_NE(points(script, L"A"), points(plain, L"A"));
    EXPECT_EQ(points(script, L"ЖAλ"), points(plain, L"Жλ") + points(script, L"A"));
    // An e with a combining accent must give the same outline count as the single letter é.
    EXPECT_EQ(points(script, L"e\u0301"), points(script, L"é"));
}

} // namespace
