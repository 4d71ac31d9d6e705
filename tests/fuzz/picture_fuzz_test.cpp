// Mutated pictures and clipboard bitmaps through the plug-in's decoding and its bitmap helpers: a
// few in ./test, the long runs in scripts/fuzz.

#include "creation/signature_sources.h"
#include "plugin/base/bitmaps.h"
#include "tests/fuzz/mutator.h"
#include "tests/support/editor_test.h"

#include <cstring>

namespace {

using namespace test;

// Feeds mutated picture files and clipboard bitmaps to the plug-in's decoding, then to its bitmap
// helpers. Both tests run the same loop: take a seed, mutate it, hand it to KeepInput, decode it
// and pass the result to UsePicture. An input that is refused is no failure; decoded and refused
// inputs are merely counted and printed. The picture seeds are read from files by Seeds, while
// ClipboardDib builds the others in memory and PutOnClipboard sends them through the real
// clipboard.
std::vector<std::string> Seeds(const std::vector<const char*>& names)
{
    std::vector<std::string> seeds;
    seeds.reserve(names.size());
    for (const char* name : names)
        seeds.push_back(ReadBytes(SourceFolder() / "tests/fuzz/seeds" / name));
    return seeds;
}

// What the plug-in does with a picture that it was given: crop it, fit it, clear its paper and
// encode it again.
void UsePicture(const HostBitmapGuard& picture)
{
    // An empty guard means that the input was refused, which is a legal outcome, so there is
    // nothing to use.
    if (!picture)
        return;
    const HostBitmapGuard cropped = CropBitmapToContent(picture.get());
    const HostBitmapGuard fitted = FitBitmapToSize(picture.get(), 61, 23, true);
    const HostBitmapGuard clear = CreateTransparentBitmapCopy(picture.get());
    // Cropping may give nothing, and then the uncropped picture is encoded; either way a decoded
    // picture must yield a PNG. The fitted and the clear copy are made without a check on their
    // content.
    EXPECT_FALSE(BitmapToPng(cropped ? cropped.get() : picture.get()).empty());
}

// A DIB as the clipboard holds it, with pixels that are not all alike.
std::string ClipboardDib(int width, int height, int bits, DWORD compression = BI_RGB,
                         DWORD headerSize = sizeof(BITMAPINFOHEADER))
{
    // The long header begins with the fields of the short one, so one struct serves for both: the
    // first headerSize bytes are copied out, 40 or 124.
    BITMAPV5HEADER header{};
    header.bV5Size = headerSize;
    header.bV5Width = width;
    // A negative height means rows stored from the top down; the sign is dropped only where the
    // pixel bytes are counted.
    header.bV5Height = height;
    header.bV5Planes = 1;
    header.bV5BitCount = static_cast<WORD>(bits);
    header.bV5Compression = compression;
    header.bV5RedMask = bits == 16 ? 0xF800 : 0xFF0000;
    header.bV5GreenMask = bits == 16 ? 0x07E0 : 0xFF00;
    header.bV5BlueMask = bits == 16 ? 0x001F : 0xFF;
    std::string dib(reinterpret_cast<const char*>(&header), headerSize);
    // After a short header BI_BITFIELDS needs the three masks as 12 bytes of their own. The long
    // header holds them already, and a second copy would shift the pixels.
    if (compression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER))
        dib.append(reinterpret_cast<const char*>(&header.bV5RedMask), 12);
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i)
            dib.append({static_cast<char>(i * 7), static_cast<char>(255 - i), '\x40', '\0'});
    }
    // Rows are padded to whole 32-bit words: 9 pixels of 24 bits are 216 bits, and (216 + 31) / 32
    // * 4 gives 28 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    for (size_t i = 0; i < stride * static_cast<size_t>(std::abs(height)); ++i)
        dib += static_cast<char>(i * 37 % 251);
    return dib;
}

void PutOnClipboard(const std::string& dib)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // At least one byte is asked for, because GlobalAlloc answers a movable request of zero bytes
    // with a discarded block, which cannot be locked.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(dib.size(), 1));
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    SetClipboardData(CF_DIB, block);
    CloseClipboard();
}

class PictureFuzz : public EditorTest {};

TEST_F(PictureFuzz, MutatedPicturesDecodeOrFailCleanly)
{
    const std::vector<std::string> seeds =
        Seeds({"gradient.jpg", "progressive.jpg", "turned.jpg", "palette.gif", "transparent.gif",
               "lzw.tiff", "plain.tiff", "palette.png", "alpha.png", "deep.png", "gray.png",
               "interlaced.png", "palette.bmp", "alpha.bmp"});
    Mutator mutator(10);
    FuzzBudget budget(3000, std::chrono::seconds(900));
    int decoded = 0;
    std::chrono::steady_clock::duration slowest{};
    while (budget.Next()) {
        const std::string& seed = seeds[static_cast<size_t>(budget.Tried()) % seeds.size()];
        const std::string input = mutator.Mutate(seed, seeds);
        // Kept before decoding, since an input that ends the process leaves no later chance.
        KeepInput("picture", input);
        // The time covers the decoding and the use of the picture, so one that decodes fast but is
        // slow to crop counts as slow too.
        const auto start = std::chrono::steady_clock::now();
        const HostBitmapGuard picture = DecodeImageBuffer(input);
        decoded += picture ? 1 : 0;
        UsePicture(picture);
        // The slowest is kept too, to be looked at again.
        const auto took = std::chrono::steady_clock::now() - start;
        if (took > slowest) {
            slowest = took;
            KeepInput("slowest-picture", input);
        }
    }
    std::printf("pictures tried: %d, decoded: %d, slowest: %lld ms\n", budget.Tried(), decoded,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
}

TEST_F(PictureFuzz, MutatedClipboardBitmapsPasteOrFailCleanly)
{
    // The seeds differ in layout: palettes of 2 and 256 entries, masks behind a short header,
    // plain pixels, and masks within a long header.
    const std::vector<std::string> seeds = {
        ClipboardDib(9, 5, 1),
        ClipboardDib(9, 5, 8),
        ClipboardDib(9, -5, 16, BI_BITFIELDS),
        ClipboardDib(9, 5, 24),
        ClipboardDib(9, 5, 32),
        ClipboardDib(9, 5, 32, BI_BITFIELDS, sizeof(BITMAPV5HEADER)),
    };
    Mutator mutator(11);
    FuzzBudget budget(2000, std::chrono::seconds(900));
    int pasted = 0;
    while (budget.Next()) {
        const std::string& seed = seeds[static_cast<size_t>(budget.Tried()) % seeds.size()];
        // Most changes go to the header, where the sizes are.
        std::string input = mutator.Mutate(seed, seeds);
        if (mutator.Chance(60)) {
            input = seed;
            for (int i = 0, count = 1 + mutator.Below(3); i < count; ++i) {
                // Clearing the low two bits lands on a four-byte boundary, 38 becoming 36. As 36
                // is the highest offset, a write of four bytes still ends within the 40 bytes that
                // each seed has.
                const size_t at = static_cast<size_t>(mutator.Below(40)) & ~size_t{3};
                const uint32_t odd[] = {0, 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x10000, 3, 4};
                const uint32_t value = odd[mutator.Below(8)];
                // Two bytes change half a field, such as the planes without the bit count. The low
                // half lies first, so 0x10000 then writes a zero.
                std::memcpy(input.data() + at, &value, mutator.Chance(50) ? 4 : 2);
            }
        }
        KeepInput("clipboard", input);
        PutOnClipboard(input);
        const TempFile file = SaveClipboardBitmap();
        if (file.path().empty())
            continue;
        ++pasted;
        UsePicture(LoadImageFileAsBitmap(file.path()));
    }
    std::printf("clipboard bitmaps tried: %d, pasted: %d\n", budget.Tried(), pasted);
}

} // namespace
