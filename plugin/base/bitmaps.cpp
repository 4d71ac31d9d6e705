/*
 * Converts pictures between encoded bytes, files, Base64 text and host bitmaps, and crops or
 * scales them. Both decoders end in DecodeStream, and everything that is encoded goes through
 * BitmapToPng. Results travel in guards or strings, and an empty one passes a failure on to the
 * next step. NormalizeSignatureImage relies on that: it chains decoding, cropping and encoding,
 * and tests only the final text.
 */
#include "plugin/base/bitmaps.h"

#include "platform/mfc/file.h"
#include "platform/sdk/sign_obj.h"
#include "plugin/base/encoding.h"
#include "plugin/base/files.h"

#include <algorithm>

namespace {

// Borrowed memory: the bytes must outlive the stream that reads them.
struct MemoryStreamClient {
    const char* data;
    uint32_t length;
};

int MemoryStreamReadBlock(void* client, uint8_t* buffer, uint32_t offset, uint32_t size)
{
    const auto& memory = *static_cast<MemoryStreamClient*>(client);
    // The sum is formed in 64 bits. In 32 bits, offset 0xFFFFFFFF plus size 2 would wrap to 1 and
    // pass the test.
    if (uint64_t{offset} + size > memory.length)
        return 0;
    std::copy_n(memory.data + offset, size, buffer);
    return 1;
}

HostBitmapGuard DecodeStream(const HostFileStreamGuard& stream)
{
    return HostBitmapGuard(stream ? HostBitmapLoadFromStream(stream.get()) : nullptr);
}

HostBitmapGuard CreateWhiteCanvas(int width, int height, int alpha)
{
    HostBitmapGuard canvas(HostBitmapNew());
    if (!HostBitmapCreate(canvas.get(), width, height, kBitmapArgb, nullptr, 0))
        return {};
    HostBitmapClear(canvas.get(), HostColorMakeArgb(alpha, RGB(255, 255, 255)));
    return canvas;
}

// The whole picture when it is blank.
RECT GetContentBox(HostBitmap bitmap)
{
    const int width = HostBitmapGetWidth(bitmap);
    const int height = HostBitmapGetHeight(bitmap);
    HostFloatRect box;
    HostDibUtilGetContentBox(HostBitmapGetBuffer(bitmap), HostBitmapGetFormat(bitmap), width,
                             height, HostBitmapGetPitch(bitmap), 1, kArgbWhite, 1, 1, &box);
    // A box without width means that no content was found. Returning it would have the caller make
    // a canvas of width 0.
    if (box.left == box.right)
        return {0, 0, width, height};
    return {static_cast<LONG>(box.left), static_cast<LONG>(box.top), static_cast<LONG>(box.right),
            static_cast<LONG>(box.bottom)};
}

// Where a picture lies along one side of a box.
struct Extent {
    int start;
    int length;
};

// A length of 50 in a side of 100 starts at 50 - 25 = 25. A length below one pixel is raised to 1,
// so that a very flat picture, 1000 by 2 fitted into 100 by 100 and thus 0.2 high, is not
// stretched to nothing.
Extent Centre(float length, int side)
{
    // The box's middle is taken in whole pixels.
    const int middle = side / 2;
    return {static_cast<int>(static_cast<float>(middle) - length / 2),
            static_cast<int>(std::max(1.0f, length))};
}

} // namespace

HostBitmapGuard CreateTransparentBitmap(int width, int height)
{
    return CreateWhiteCanvas(width, height, 0);
}

HostBitmapGuard DecodeImageBuffer(std::string_view bytes)
{
    // The stream keeps a pointer to this local. That holds because the stream guard is a temporary
    // of the return statement and is gone before the locals are.
    MemoryStreamClient client{bytes.data(), static_cast<uint32_t>(bytes.size())};
    ReadStreamCallbacks callbacks;
    callbacks.client = &client;
    callbacks.ReadBlock = MemoryStreamReadBlock;
    callbacks.GetSize = [](void* memory) {
        return static_cast<MemoryStreamClient*>(memory)->length;
    };
    // Nothing to free: the bytes belong to the caller.
    callbacks.Release = [](void*) {};
    return DecodeStream(HostFileStreamGuard(HostFileStreamNewFromCallbacks(&callbacks)));
}

HostBitmapGuard LoadImageFileAsBitmap(const std::wstring& path)
{
    return DecodeStream(HostFileStreamGuard(HostFileStreamOpen(path.c_str())));
}

HostBitmapGuard CropBitmapToContent(HostBitmap source)
{
    if (!source || !HostBitmapGetBuffer(source))
        return {};
    const RECT box = GetContentBox(source);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    HostBitmapGuard cropped = CreateTransparentBitmap(width, height);
    if (!HostBitmapTransfer(cropped.get(), 0, 0, width, height, source, box.left, box.top, 0))
        return {};
    return cropped;
}

HostBitmapGuard FitBitmapToSize(HostBitmap source, int width, int height, bool opaque)
{
    if (!source || !HostBitmapGetBuffer(source))
        return {};
    const auto sourceWidth = static_cast<float>(HostBitmapGetWidth(source));
    const auto sourceHeight = static_cast<float>(HostBitmapGetHeight(source));
    // Cross products compare the two proportions without dividing. For 200 by 100 into 100 by 100,
    // `across` is 20000 and `down` 10000, so the picture is the wider one: it fills the width, and
    // its height is 10000 / 200 = 50, starting at 25.
    const float across = static_cast<float>(height) * sourceWidth;
    const float down = static_cast<float>(width) * sourceHeight;
    // Equal proportions leave no margins, so no canvas is needed and `opaque` plays no part.
    if (across == down)
        return HostBitmapGuard(HostBitmapStretchTo(source, width, height, 0, nullptr));

    const bool wider = across > down;
    const Extent x = wider ? Extent{0, width} : Centre(across / sourceHeight, width);
    const Extent y = wider ? Centre(down / sourceWidth, height) : Extent{0, height};
    const HostBitmapGuard scaled(HostBitmapStretchTo(source, x.length, y.length, 0, nullptr));
    HostBitmapGuard canvas = CreateWhiteCanvas(width, height, opaque ? kAlphaOpaque : 0);
    if (!HostBitmapTransfer(canvas.get(), x.start, y.start, width, height, scaled.get(), 0, 0, 0))
        return {};
    return canvas;
}

HostBitmapGuard CreateTransparentBitmapCopy(HostBitmap source)
{
    HostBitmapGuard copy(source ? HostBitmapClone(source, nullptr) : nullptr);
    HostBitmapGuard transparent;
    const float opacity = 1;
    // The transparent version lends only its alpha mask, and the colours stay those of the clone.
    // If that version or its mask cannot be made, the clone comes back without the mask.
    if (!copy || !HostSignObjMakeTransparent(copy.get(), transparent.put(), 0, 0, 0, &opacity))
        return copy;
    if (const HostBitmapGuard mask{HostBitmapGetAlphaMask(transparent.get())})
        HostBitmapApplyAlphaMask(copy.get(), mask.get());
    return copy;
}

std::string BitmapToPng(HostBitmap bitmap)
{
    HostEncodedBytesGuard bytes;
    uint32_t size = 0;
    if (!bitmap || !HostEncodeBitmap(bitmap, bytes.put(), &size, 0, 0))
        return {};
    // The size is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    return {reinterpret_cast<const char*>(bytes.get()), size};
}

// The bytes stay in memory: threads have no file to share, and no picture is left on the disk.
std::wstring BitmapToPngBase64(HostBitmap bitmap)
{
    return EncodeBase64(BitmapToPng(bitmap));
}

bool WriteImageFile(const std::wstring& path, HostBitmap bitmap)
{
    // Encoded before the file is opened, because modeCreate empties an existing file. A picture
    // that cannot be encoded leaves that file untouched.
    const std::string png = BitmapToPng(bitmap);
    CFile file;
    if (png.empty() || !file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite))
        return false;
    if (file.Write(png.data(), png.size()))
        return true;
    // Closed first, since Windows refuses to delete a file that is held open without delete
    // sharing.
    file.Close();
    DeletePath(path);
    return false;
}

std::wstring NormalizeSignatureImage(const std::wstring& base64Image)
{
    const HostBitmapGuard image = DecodeImageBuffer(DecodeBase64(base64Image));
    const std::wstring cropped = BitmapToPngBase64(CropBitmapToContent(image.get()).get());
    return cropped.empty() ? base64Image : cropped;
}
