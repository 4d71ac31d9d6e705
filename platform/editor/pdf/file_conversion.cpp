// Pictures become documents of one page that shows them whole.

#include "platform/sdk/file_conversion.h"
#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/image_page.h"
#include "platform/toolkit/translator.h"

namespace editor {
namespace {

// One code for each step that can fail, in the order HostAppConvertFileToPdf takes them;
// HostAppGetConvertErrorText turns them into text.
enum ConvertError : int { kUnreadable = 1, kNoPicture = 2, kNotWritten = 3 };

} // namespace

HOST_IMPLEMENTATION(int, HostAppConvertFileToPdf,
                    (const wchar_t* source, const wchar_t* target, int, int, int, int))
{
    const std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes)
        return kUnreadable;
    std::optional<Bitmap> picture;
    // Decoding alone is inside the try, so an EngineError thrown while the page is built is not
    // reported as kNoPicture.
    try {
        picture = DecodeImage(*bytes);
    } catch (const EngineError&) {
        return kNoPicture;
    }
    const std::shared_ptr<PdfDocument> document = PdfDocument::New();
    // The catch above returns, so `picture` holds a value here.
    InsertImagePage(*document, 0, *picture);
    return document->SaveToFile(target) ? kConvertDone : kNotWritten;
}

HOST_IMPLEMENTATION(void, HostAppGetConvertErrorText, (int code, HostWideString* text))
{
    // A code other than the first two gets the text for a failed write, so a new enumerator needs
    // a branch of its own here.
    const wchar_t* id = code == kUnreadable  ? L"IDS_CONVERT_UNREADABLE"
                        : code == kNoPicture ? L"IDS_CONVERT_NO_PICTURE"
                                             : L"IDS_CONVERT_NOT_WRITTEN";
    Use(*text) = TesselLib::TrString(L"Globalwnd", id);
}

} // namespace editor
