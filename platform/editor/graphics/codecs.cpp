/*
 * Turns image files into bitmaps and bitmaps into PNG or BMP files. Decoding copies the bytes into
 * an engine buffer, checks their kind, and for TIFF the directory, before the engine parses them,
 * then reads the samples and turns them upright. PNG encoding goes through the engine, while a BMP
 * is put together by hand. Encoded bytes given to a plug-in stay in EncodedFiles until
 * HostEncodeFree returns their address.
 */
#include "platform/editor/graphics/codecs.h"

#include "platform/editor/core/editor.h"
#include "platform/editor/core/file_stream.h"
#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/gdi.h"

#include <map>
#include <optional>

// Stands for the bytes of HostEncodeBitmap in the ledger, so that a leak of them is noticed.
HOST_HANDLE(HostEncodedBytes);
HOST_HANDLE_OBJECT(HostEncodedBytes, std::string);

namespace editor {
namespace {

constexpr size_t kSignatureSize = 8;
// Stored low byte first, so the file begins with B and then M.
constexpr WORD kBmpSignature = 'B' | 'M' << 8;

// Whether the first directory of a TIFF file holds no entry with more values than the file has
// bytes. The engine trusts those counts, and one of a few billion keeps it busy for seconds and
// takes gigabytes, although no file of that size could hold the values.
bool HasSoundTiffDirectory(std::string_view file)
{
    const bool little = file[0] == 'I';
    const auto read = [&](size_t at, size_t size) -> std::optional<uint32_t> {
        // The first test keeps the subtraction in the second from wrapping.
        if (at > file.size() || size > file.size() - at)
            return std::nullopt;
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            // Bytes are taken from the most significant down. For a little-endian 10 00 (hex) the
            // 00 is read first and then the 10, which gives 16.
            const auto byte = static_cast<uint8_t>(file[at + (little ? size - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    };
    constexpr size_t kEntrySize = 12;
    const std::optional<uint32_t> directory = read(4, 4);
    const std::optional<uint32_t> entries = directory ? read(*directory, 2) : std::nullopt;
    if (!entries)
        return false;
    for (uint32_t i = 0; i < *entries; ++i) {
        // An entry is a tag and a type of two bytes each, then the count, then the value, and the
        // entries follow a two-byte total. In a directory at 8 the count of the second entry is at
        // 8 + 2 + 12 + 4 = 26. An entry beyond the end of the file fails the check too.
        const std::optional<uint32_t> count = read(*directory + 2 + i * kEntrySize + 4, 4);
        if (!count || *count > file.size())
            return false;
    }
    return true;
}

bool IsSupportedImage(fz_buffer* file)
{
    // The recognizer is given no length and may look at the first eight bytes, so a shorter file
    // must not reach it.
    if (file->len < kSignatureSize)
        return false;
    const int type =
        Engine([&](fz_context* ctx) { return fz_recognize_image_format(ctx, file->data); });
    if (type == FZ_IMAGE_TIFF)
        return HasSoundTiffDirectory({reinterpret_cast<const char*>(file->data), file->len});
    return type == FZ_IMAGE_PNG || type == FZ_IMAGE_JPEG || type == FZ_IMAGE_BMP ||
           type == FZ_IMAGE_GIF;
}

// `turn` takes the unit square onto itself.
Bitmap Turned(Bitmap stored, fz_matrix turn)
{
    if (fz_is_identity(turn))
        return stored;
    // A quarter turn swaps the axes and has 0 here, so a stored picture of 4000 by 3000 gets an
    // upright one of 3000 by 4000.
    const bool sideways = turn.a == 0;
    Bitmap upright(sideways ? stored.Height() : stored.Width(),
                   sideways ? stored.Width() : stored.Height(), stored.Format());
    const ImageRef image = stored.ToImage();
    // The engine draws an image into the unit square, so it is turned there first and only then
    // scaled to the upright size.
    const fz_matrix placement = fz_concat(
        turn, fz_scale(static_cast<float>(upright.Width()), static_cast<float>(upright.Height())));
    upright.Draw([&](fz_context* ctx, fz_device* device) {
        fz_fill_image(ctx, device, image.get(), placement, 1, fz_default_color_params);
    });
    return upright;
}

// A BMP file is a DIB with a few bytes in front.
std::string ToBmpFile(const Bitmap& bitmap)
{
    // Transparent parts are laid on white. Four bytes a pixel also make each row a multiple of
    // four bytes long, as BMP demands, so the rows need no padding.
    const Bitmap opaque = bitmap.Converted(kBitmapRgb32);
    const BITMAPINFOHEADER dib = DibInfo(opaque.Width(), opaque.Height()).bmiHeader;
    const DWORD pixelBytes =
        static_cast<DWORD>(opaque.Pitch()) * static_cast<DWORD>(opaque.Height());
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof dib;
    // The headers take 14 + 40 = 54 bytes, which is also where the pixels start. A picture of 10
    // by 10 makes a file of 54 + 400 = 454 bytes.
    const BITMAPFILEHEADER header{kBmpSignature, kHeaders + pixelBytes, 0, 0, kHeaders};
    std::string file(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(reinterpret_cast<const char*>(&dib), sizeof dib);
    file.append(reinterpret_cast<const char*>(opaque.Row(0)), pixelBytes);
    return file;
}

// The encoded files that plug-ins hold, by the address of their bytes.
class EncodedFiles : public Component {
public:
    uint8_t* Give(std::string file)
    {
        const auto handle = GiveNew<HostEncodedBytes>(std::move(file));
        // The address is taken only once the string is in its final place, since moving a short
        // string moves its bytes. The string must not change afterwards, because this address is
        // the key for taking it back.
        auto* const bytes = reinterpret_cast<uint8_t*>(Use(handle).data());
        const std::lock_guard lock(m_lock);
        m_handles[bytes] = handle;
        return bytes;
    }

    void TakeBack(uint8_t* bytes)
    {
        const std::lock_guard lock(m_lock);
        // The entry leaves the map before its memory is freed, so a later file at the same address
        // finds no old entry. Bytes returned twice are not found the second time and are recorded
        // as a fault instead of being freed again.
        if (const auto entry = m_handles.extract(bytes))
            Release(entry.mapped());
        else
            ledger::RecordFault("HostEncodeFree was given bytes that are not the encoder's");
    }

private:
    // Guards m_handles, since files may be given and taken back on different threads.
    std::mutex m_lock;
    std::map<uint8_t*, HostEncodedBytes> m_handles;
};

} // namespace

Bitmap DecodeImage(std::string_view bytes)
{
    const BufferRef file(Engine([&](fz_context* ctx) {
        return fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }));
    if (!IsSupportedImage(file.get()))
        throw EngineError("the file is no picture of a known kind");
    const ImageRef image(
        Engine([&](fz_context* ctx) { return fz_new_image_from_buffer(ctx, file.get()); }));
    // The samples come out as they are stored in the file; the orientation is asked for separately
    // and applied by Turned.
    return Turned(Bitmap::FromImage(image.get()), Engine([&](fz_context* ctx) {
                      return fz_image_orientation_matrix(ctx, image.get());
                  }));
}

Bitmap DecodeImageFile(const std::filesystem::path& path)
{
    // value() throws when there is no content to take.
    return DecodeImage(ReadWholeFile(path).value());
}

std::string EncodePng(const Bitmap& bitmap)
{
    const PixmapRef pixmap = bitmap.ToPixmap();
    const BufferRef file(Engine([&](fz_context* ctx) {
        return fz_new_buffer_from_pixmap_as_png(ctx, pixmap.get(), fz_default_color_params);
    }));
    // Copied out, because the engine's buffer is released on return.
    return {reinterpret_cast<const char*>(file->data), file->len};
}

HOST_IMPLEMENTATION(HostBitmap, HostBitmapLoadFromStream, (HostFileStream stream))
{
    return GiveNew<HostBitmap>(DecodeImage(Use(stream).ReadAll().value()));
}

HOST_IMPLEMENTATION(HostBitmap, HostBitmapLoadFromFile, (const wchar_t* path))
{
    return path ? GiveNew<HostBitmap>(DecodeImageFile(path)) : nullptr;
}

HOST_IMPLEMENTATION(int, HostEncodeBitmap,
                    (HostBitmap bitmap, uint8_t** bytes, uint32_t* size, int, int))
{
    // The result is a PNG whatever the last two arguments say. The size has to be read before the
    // string is moved into EncodedFiles, and the caller gives the bytes back through
    // HostEncodeFree.
    std::string file = EncodePng(Use(bitmap));
    *size = static_cast<uint32_t>(file.size());
    *bytes = The<EncodedFiles>().Give(std::move(file));
    return true;
}

HOST_IMPLEMENTATION(void, HostEncodeFree, (uint8_t * bytes))
{
    if (bytes)
        The<EncodedFiles>().TakeBack(bytes);
}

HOST_IMPLEMENTATION(int, HostBmpFileSave, (HostBitmap bitmap, const wchar_t* path))
{
    // A null path gives 0 without encoding anything.
    return path && WriteWholeFile(path, ToBmpFile(Use(bitmap)));
}

} // namespace editor
