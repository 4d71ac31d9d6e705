/*
 * Composes page contents and extra PDF objects as strings in memory and passes them to
 * test::WritePdf, whose result both functions return. The large document takes its picture data
 * from Noise with the page index as seed, so repeated runs build the same bytes. The text page
 * passes no extra objects.
 */
#include "bench/documents.h"

#include "tests/support/pdf_files.h"

#include <cstdint>

namespace bench {
namespace {

constexpr int kLargePages = 100;
// 256 by 266 pixels of RGB: 204288 bytes a page, 19.5 MiB in all.
constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 266;

std::string Noise(size_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Only the top byte is used, since the low bits of such a sequence modulo 2^32 repeat
        // after short periods.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

} // namespace

test::Path WriteLargeDocument(const test::Path& file)
{
    test::FixtureExtras extras;
    extras.objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::vector<test::FixturePage> pages;
    for (int i = 0; i < kLargePages; ++i) {
        // The font takes the first extra object number and the pictures follow, so page 0 uses
        // kFirstExtraObject + 1. An object pushed between them would shift these references.
        const int picture = test::kFirstExtraObject + 1 + i;
        extras.objects.push_back(test::StreamObject(
            "/Type /XObject /Subtype /Image /Width " + std::to_string(kPictureWidth) + " /Height " +
                std::to_string(kPictureHeight) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
            Noise(size_t{3} * kPictureWidth * kPictureHeight, i)));
        pages.push_back({test::TextContent("Page " + std::to_string(i + 1)) +
                             "q 256 0 0 266 72 300 cm /Im Do Q\n",
                         "/Resources << /Font << /F " + std::to_string(test::kFirstExtraObject) +
                             " 0 R >> /XObject << /Im " + std::to_string(picture) + " 0 R >> >>"});
    }
    return test::WritePdf(file, pages, extras);
}

test::Path WriteTextPage(const test::Path& file)
{
    std::string content = "BT /F 11 Tf 13 TL 72 740 Td\n";
    // The ' operator moves down by the 13-point leading before it shows, so the baselines run from
    // 740 - 13 = 727 to 740 - 650 = 90.
    for (int line = 0; line < 50; ++line)
        content += "(Line " + std::to_string(line + 1) +
                   " of a page of text, as a contract has them, set in a plain face.) '\n";
    content += "ET\n";
    return test::WritePdf(file, {{content}});
}

} // namespace bench
