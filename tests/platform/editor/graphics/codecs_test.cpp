/*
 * Checks that image files of five kinds decode to the right pixels, that broken ones do no harm,
 * and that a clipboard bitmap survives a trip through a BMP file. The samples come from GDI+ or
 * from a fixed string, so the decoder is measured against another program's encoder. A test gets
 * sample bytes, may alter them, and passes them to Load, which writes them to the test's folder
 * and decodes that file. GDI+ runs as long as the fixture lives.
 */
#include "platform/editor/graphics/codecs.h"

#include "platform/editor/graphics/gdi.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/encodings.h"

#include <objidl.h>

#include <gdiplus.h>

#include <random>

namespace {

using namespace test;

constexpr HostArgb kRed = 0xFFFF0000;

// The encoders of GDI+ differ in the first number of their class.
enum class Kind : unsigned long { Bmp = 0x557CF400, Jpeg, Gif, Tiff = 0x557CF405, Png };
constexpr Kind kAllKinds[] = {Kind::Bmp, Kind::Jpeg, Kind::Gif, Kind::Tiff, Kind::Png};

// Wine writes no GIF files.
constexpr char kSampleGif[] =
    "R0lGODlhQAAgAPABAP8AAP///yH5BAAAAAAALAAAAABAACAAAAJVhI+pi+EPo5yQ2Zuo3hF7y4XaR2biWZUqygbq"
    "2p5vGcvzV4s3nnO71/P9LsHNkFikHEHJyZLRdD4VUcmUWs1qt9yu9wsOi8fksvmMTqvX7Lb7DY9nCwA7";

class Codecs : public EditorTest {
protected:
    Codecs()
    {
        // GDI+ must be running before SampleFile makes its first Bitmap. The token is kept because
        // the shutdown needs it.
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
    }
    // The Bitmap objects are locals of SampleFile and so are gone by now, as GDI+ demands before
    // it is shut down.
    ~Codecs() override { Gdiplus::GdiplusShutdown(m_gdiplus); }

    // 64 by 32 and white, with a red top-left quarter, as another program's encoder writes it.
    std::string SampleFile(Kind kind)
    {
        if (kind == Kind::Gif)
            return FromBase64(kSampleGif);
        Gdiplus::Bitmap picture(64, 32, PixelFormat24bppRGB);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x)
                picture.SetPixel(x, y, x < 32 && y < 16 ? kRed : kArgbWhite);
        }
        const CLSID encoder{static_cast<unsigned long>(kind),
                            0x1A04,
                            0x11D3,
                            {0x9A, 0x73, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
        EXPECT_EQ(picture.Save((m_folder / "sample").c_str(), &encoder, nullptr), Gdiplus::Ok);
        return ReadBytes(m_folder / "sample");
    }

    HostBitmapGuard Load(std::string_view file)
    {
        // The name "in" has no extension, so the kind of picture can be told from the bytes alone.
        return HostBitmapGuard(HostBitmapLoadFromFile(WriteBytes(m_folder / "in", file).c_str()));
    }

private:
    ULONG_PTR m_gdiplus = 0;
};

TEST_F(Codecs, EveryKindOfFileDecodes)
{
    for (const Kind kind : kAllKinds) {
        // The probes lie well inside the red quarter (8, 8) and the white one below it (8, 24).
        // They allow a small distance because JPEG does not keep colours exactly.
        const auto picture = Load(SampleFile(kind));
        ASSERT_TRUE(picture) << static_cast<int>(kind);
        EXPECT_EQ(VisibleBox(PixelsOf(picture)), (Box{0, 0, 64, 32}));
        EXPECT_LE(ColorDistance(PixelsOf(picture).Pixel(8, 8), kRed), 8);
        EXPECT_LE(ColorDistance(PixelsOf(picture).Pixel(8, 24), kArgbWhite), 8);
    }
}

TEST_F(Codecs, PhotographIsTurnedAsTheCameraNoted)
{
    using namespace std::string_literals;
    // For each Exif orientation, where the stored top-left quarter belongs.
    const POINT corners[] = {{8, 8}, {56, 8}, {56, 24}, {8, 24},
                             {8, 8}, {24, 8}, {24, 56}, {8, 56}};
    for (char orientation = 1; orientation <= 8; ++orientation) {
        // A big-endian Exif segment with one entry, the orientation tag 0x0112. Its length of 0x22
        // is 34 bytes: 2 for the length, 6 for the name, 8 for the TIFF header, 2 for the count,
        // 12 for the entry and 4 for the end. The literal is split after \x22 because the E of
        // Exif would be read as one more hex digit, and the s suffix keeps the zero bytes.
        const std::string exif = "\xFF\xE1\0\x22"
                                 "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s +
                                 orientation + std::string(6, '\0');
        // Offset 2 is just behind the marker that starts a JPEG file.
        const auto picture = Load(SampleFile(Kind::Jpeg).insert(2, exif));
        const POINT red = corners[orientation - 1];
        // Orientations 5 to 8 swap the sides, so 64 by 32 becomes 32 by 64. Number 6, a quarter
        // turn clockwise, brings the red to the top right, at (24, 8).
        ASSERT_EQ(PixelsOf(picture).Width(), orientation <= 4 ? 64 : 32);
        EXPECT_LE(ColorDistance(PixelsOf(picture).Pixel(red.x, red.y), kRed), 8) << +orientation;
    }
}

TEST_F(Codecs, HostileFilesAreRefusedOrDecodedButNeverFatal)
{
    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(Load("P1 1 1 1 a kind of picture that nobody asked for"));
    // The width and height of a GIF follow its six-byte signature, low byte first. 0x4E20 is
    // 20,000, so the file claims 400 million pixels.
    constexpr size_t kGifSizeOffset = 6;
    EXPECT_FALSE(Load(SampleFile(Kind::Gif).replace(kGifSizeOffset, 4, "\x20\x4E\x20\x4E")));

    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const Kind kind : kAllKinds) {
        const std::string whole = SampleFile(kind);
        EXPECT_FALSE(Load(whole.substr(0, 12)));
        for (int round = 0; round < 200; ++round) {
            // One round in four cuts the file short. At least one byte is left, as the offset
            // below is a remainder by the file's size.
            std::string file =
                whole.substr(0, round % 4 ? whole.size() : 1 + random() % whole.size());
            // Headers and directories lie at either end.
            const size_t offset = random() % std::min<size_t>(file.size(), 200);
            file[round % 2 ? offset : file.size() - 1 - offset] = static_cast<char>(random());
            // Either outcome will do here, so the result is dropped.
            Load(file);
        }
    }
}

TEST_F(Codecs, ClipboardBitmapReachesAFile)
{
    const struct {
        std::array<HostArgb, 2> bits;
        HostArgb first, second;
    } cases[] = {{{0x00FFFFFF, 0x00FF0000}, kArgbWhite, kRed},
                 // Alpha is believed only when it saves the picture from a black ground.
                 {{0, kRed}, kArgbWhite, kRed},
                 {{kArgbWhite, 0}, kArgbWhite, 0xFF000000}};
    // In the second case the clear pixel stands beside an opaque red and comes out white. In the
    // third the same zero stands beside an opaque white and comes out black, its alpha ignored.
    for (const auto& [bits, first, second] : cases) {
        const BITMAPINFO info = editor::DibInfo(1, 2);
        const HostBitmapGuard pasted(HostGdiBitmapFromDib(&info, bits.data()));
        ASSERT_TRUE(HostBmpFileSave(pasted.get(), (m_folder / "pasted.bmp").c_str()));
        const editor::Bitmap saved = editor::DecodeImageFile(m_folder / "pasted.bmp");
        EXPECT_EQ(saved.Pixel(0, 0), first);
        EXPECT_EQ(saved.Pixel(0, 1), second);
    }
}

} // namespace
