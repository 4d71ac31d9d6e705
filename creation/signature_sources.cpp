#include "creation/signature_sources.h"

#include "creation/pdf_preview_dlg.h"
#include "platform/sdk/arrays.h"
#include "platform/sdk/bitmap.h"
#include "platform/sdk/document.h"
#include "platform/sdk/file_conversion.h"
#include "platform/sdk/optimizer_table.h"
#include "platform/sdk/pdf_content.h"
#include "platform/sdk/pdf_page.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/file_names.h"
#include "plugin/base/image_to_pdf.h"
#include "plugin/base/messages.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_utils.h"
#include "plugin/base/text.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<const wchar_t*, 9> kImportableExtensions = {
    L"pdf", L"bmp", L"gif", L"jpg", L"jpeg", L"jpe", L"png", L"tif", L"tiff"};

std::wstring LowerExtension(const std::wstring& path)
{
    const std::wstring name = GetFileNameFromPath(path, true);
    const size_t dot = name.rfind(L'.');
    return ToLowerCopy(dot == std::wstring::npos ? name : name.substr(dot + 1));
}

TempFile NewWorkingFileName()
{
    return TempFile(MakeRandomPdfName(GetTempFolder(), L"QXSS"));
}

} // namespace

TempFile ExtractPdfPage(const std::wstring& path, int pageIndex, const std::string& password)
{
    const HostHiddenDoc doc(HostDocOpen(path.c_str(), password.c_str(), 0, 0));
    const HostPdfDocGuard target(HostPdfDocNew());
    const HostIntArrayGuard pages(HostIntArrayNew());
    HostIntArrayAdd(pages.get(), pageIndex);
    TempFile file = NewWorkingFileName();
    if (!doc || !InitNewPdfDoc(target.get()) ||
        !HostDocExportPages(doc.get(), pages.get(), target.get()))
        return {};
    // The page brings along what it shares with the others, such as every picture of the file.
    if (theApp.m_hOptimizerTable)
        OptimizerExtOptimize(theApp.m_hOptimizerTable, target.get(), 0, 0);
    if (!HostPdfDocSaveAs(target.get(), file.path().c_str(), 0, 0))
        return {};
    return file;
}

namespace {

// The colour that the page paints the object in.
COLORREF FillColorOf(HostPageObj object)
{
    const HostColorStateGuard guard(HostColorStateNew());
    HostColorState state = guard.get();
    HostPageObjGetColorState(object, &state);
    int red = 0;
    int green = 0;
    int blue = 0;
    if (!HostPdfColorGetRgb(HostColorStateGetFillColor(guard.get()), &red, &green, &blue))
        return RGB(0, 0, 0);
    return RGB(red, green, blue);
}

// A stencil paints the page's fill colour where its mask is set. As a picture it is that colour on
// white, so that it loses its paper as any picture does and keeps its colour.
HostBitmapGuard PaintStencil(HostPageObj object, HostBitmap mask)
{
    // One byte to a sample, or the stencil stays as it is.
    if (HostBitmapGetBpp(mask) != 8)
        return {};
    const int width = HostBitmapGetWidth(mask);
    const int height = HostBitmapGetHeight(mask);
    HostBitmapGuard painted(HostBitmapNew());
    if (!HostBitmapCreate(painted.get(), width, height, kBitmapRgb24, nullptr, 0))
        return {};
    HostBitmapClear(painted.get(), kArgbWhite);
    const COLORREF color = FillColorOf(object);
    const uint8_t* from = HostBitmapGetBuffer(mask);
    uint8_t* to = HostBitmapGetBuffer(painted.get());
    const int fromPitch = HostBitmapGetPitch(mask);
    const int toPitch = HostBitmapGetPitch(painted.get());
    for (int y = 0; y < height; ++y) {
        const uint8_t* mark = from + static_cast<ptrdiff_t>(y) * fromPitch;
        uint8_t* pixel = to + static_cast<ptrdiff_t>(y) * toPitch;
        for (int x = 0; x < width; ++x, pixel += 3) {
            if (mark[x] == 0)
                continue;
            pixel[0] = GetBValue(color);
            pixel[1] = GetGValue(color);
            pixel[2] = GetRValue(color);
        }
    }
    return painted;
}

// The page's pictures lose their paper, as a picture file does: a scan saved as PDF comes out as
// ink alone. Its lines and text stay as they are. Nothing when no picture changed.
TempFile MaskPageImages(const std::wstring& path)
{
    const PdfFile file(path);
    const HostPdfPageGuard page(HostPdfPageNew());
    const HostParseOptionsGuard options(HostParseOptionsNew(0, 1, 1, 1));
    if (!file || file.PageCount() < 1 ||
        !HostPdfPageLoad(page.get(), file.doc(), file.Page(0), 1) ||
        !HostPdfPageParseContent(page.get(), options.get()))
        return {};
    bool changed = false;
    for (HostPagePosition at = HostPdfPageGetFirstObjectPosition(page.get());
         at != kPagePositionEnd; at = HostPdfPageGetNextObjectPosition(page.get(), at)) {
        const HostPageObj object = HostPdfPageGetObjectAt(page.get(), at);
        if (HostPageObjGetType(object) != kPageObjImage)
            continue;
        HostBitmapSource maskSource = nullptr;
        uint32_t matte = kPdfNoMatte;
        const HostBitmapGuard picture(
            HostPdfImageLoadDib(HostImageObjGetImage(object), &maskSource, &matte, 0, 0, 0));
        const HostBitmapGuard mask(maskSource);
        HostBitmapGuard argb;
        if (picture && HostBitmapIsAlphaMask(picture.get()))
            argb = PaintStencil(object, picture.get());
        else if (picture)
            argb.reset(HostBitmapCloneConvert(picture.get(), kBitmapArgb, nullptr));
        if (!argb)
            continue;
        if (mask)
            HostBitmapApplyAlphaMask(argb.get(), mask.get());
        const HostBitmapGuard clean = CreateTransparentBitmapCopy(argb.get());
        const HostPdfImageGuard image(HostPdfImageNew(file.doc()));
        if (clean && HostPdfImageSetBitmap(image.get(), clean.get(), 1, nullptr) &&
            HostImageObjSetImage(object, image.get()))
            changed = true;
    }
    const HostPdfPageGeneratorGuard generator(HostPdfPageGeneratorNew(page.get()));
    TempFile masked = NewWorkingFileName();
    if (!changed || !HostPdfPageGeneratorStart(generator.get(), nullptr) ||
        !HostPdfPageGeneratorContinue(generator.get(), nullptr) ||
        !HostPdfDocSaveAs(file.doc(), masked.path().c_str(), 0, 0))
        return {};
    return masked;
}

void TellConversionFailed()
{
    ShowMessageBoxById(L"IDS_CONVERT_IMG_FAIL", kButtonsOk, kIconInformation);
}

// Each tells the user why it gives nothing, unless the user cancelled.
std::optional<WorkingFile> FromPdf(const std::wstring& path, HWND parent)
{
    const PdfFile file(path);
    if (!file || file.PageCount() < 1) {
        TellConversionFailed();
        return std::nullopt;
    }
    if (HostPdfDocIsPortfolio(file.doc())) {
        ShowMessageBoxById(L"IDS_PORTFOLIO_DOC", kButtonsOk, kIconWarning);
        return std::nullopt;
    }
    WorkingFile working;
    if (file.PageCount() > 1) {
        const std::optional<int> chosen = ChoosePdfPage(file.doc(), parent);
        if (!chosen)
            return std::nullopt;
        working.chosenPage = *chosen;
    }
    working.file = ExtractPdfPage(path, working.chosenPage);
    if (working.file.path().empty()) {
        TellConversionFailed();
        return std::nullopt;
    }
    if (TempFile masked = MaskPageImages(working.file.path()); !masked.path().empty())
        working.file = std::move(masked);
    return working;
}

// A larger picture is brought down to this on its longer side: every document that it signs
// carries it, and no placement needs more.
constexpr int kLargestPicture = 1600;

HostBitmapGuard LimitSize(HostBitmapGuard picture)
{
    if (!picture || (HostBitmapGetWidth(picture.get()) <= kLargestPicture &&
                     HostBitmapGetHeight(picture.get()) <= kLargestPicture))
        return picture;
    const HostBitmapGuard fitted =
        FitBitmapToSize(picture.get(), kLargestPicture, kLargestPicture, false);
    return fitted ? CropBitmapToContent(fitted.get()) : HostBitmapGuard();
}

// The picture's paper becomes transparent on the way.
std::optional<WorkingFile> FromImage(const std::wstring& path)
{
    const HostBitmapGuard picture = LoadImageFileAsBitmap(path);
    const HostBitmapGuard clean =
        picture ? LimitSize(CreateTransparentBitmapCopy(picture.get())) : HostBitmapGuard();
    const TempFile png(MakeRandomFileName(GetTempFolder() + L"tempSignatureImage", L".png"));
    if (!clean || !WriteImageFile(png.path(), clean.get())) {
        TellConversionFailed();
        return std::nullopt;
    }
    const HostPdfDocGuard doc = ImageFileToPdf(png.path());
    WorkingFile working{NewWorkingFileName()};
    if (!doc || !HostPdfDocSaveAs(doc.get(), working.file.path().c_str(), 0, 0)) {
        TellConversionFailed();
        return std::nullopt;
    }
    return working;
}

// A TIFF scan goes through the host's own conversion, which tells what went wrong.
std::optional<WorkingFile> FromTiff(const std::wstring& path)
{
    WorkingFile working{NewWorkingFileName()};
    const int code = HostAppConvertFileToPdf(path.c_str(), working.file.path().c_str(), 0, 0, 0, 0);
    if (code != kConvertDone) {
        HostWideStringGuard text;
        HostAppGetConvertErrorText(code, text.put());
        ShowMessageBoxText(text.str(), kButtonsOk, kIconNone);
        return std::nullopt;
    }
    if (TempFile masked = MaskPageImages(working.file.path()); !masked.path().empty())
        working.file = std::move(masked);
    return working;
}

bool HasPicture(const std::wstring& path)
{
    const PdfFile file(path);
    return file && RenderPdfPageToBitmap(file.doc(), 0);
}

} // namespace

bool IsImportableFileName(const std::wstring& path)
{
    const std::wstring extension = LowerExtension(path);
    for (const wchar_t* accepted : kImportableExtensions) {
        if (extension == accepted)
            return true;
    }
    return false;
}

std::optional<WorkingFile> MakeWorkingFile(const std::wstring& path, HWND parent)
{
    const std::wstring extension = LowerExtension(path);
    std::optional<WorkingFile> working = extension == L"pdf"   ? FromPdf(path, parent)
                                         : extension == L"tif" ? FromTiff(path)
                                                               : FromImage(path);
    if (working && !HasPicture(working->file.path())) {
        TellConversionFailed();
        return std::nullopt;
    }
    return working;
}

std::optional<DibLayout> CheckDib(const void* block, size_t size)
{
    if (!block || size < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    BITMAPINFOHEADER header;
    std::memcpy(&header, block, sizeof header);
    const unsigned bits = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biPlanes != 1 ||
        (bits != 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return std::nullopt;

    size_t tableSize = 0;
    if (header.biCompression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return std::nullopt;
        // A version 4 or 5 header holds the masks itself.
        if (header.biSize == sizeof(BITMAPINFOHEADER))
            tableSize = 3 * sizeof(DWORD);
    } else if (header.biCompression != BI_RGB) {
        return std::nullopt;
    }
    if (bits <= 8) {
        const uint64_t largest = uint64_t{1} << bits;
        const uint64_t used = header.biClrUsed == 0 ? largest : header.biClrUsed;
        if (used > largest)
            return std::nullopt;
        tableSize = static_cast<size_t>(used) * sizeof(RGBQUAD);
    } else if (header.biCompression == BI_RGB && header.biClrUsed != 0) {
        // A table that only suggests a palette still lies before the pixels.
        if (header.biClrUsed > 256)
            return std::nullopt;
        tableSize = header.biClrUsed * sizeof(RGBQUAD);
    }

    const uint64_t stride = (uint64_t{static_cast<uint32_t>(header.biWidth)} * bits + 31) / 32 * 4;
    const uint64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
    const uint64_t offset = uint64_t{header.biSize} + tableSize;
    const uint64_t pixels = stride * height;
    if (offset > size || pixels > size - offset)
        return std::nullopt;
    return DibLayout{static_cast<size_t>(offset)};
}

TempFile SaveClipboardBitmap()
{
    if (!OpenClipboard(nullptr))
        return {};
    TempFile file;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        if (const void* block = GlobalLock(data)) {
            const std::optional<DibLayout> layout = CheckDib(block, GlobalSize(data));
            if (layout) {
                // The header's own copy, with its masks, for the host to read the pixels by.
                const auto* bytes = static_cast<const uint8_t*>(block);
                const HostBitmapGuard bitmap(HostGdiBitmapFromDib(
                    static_cast<const BITMAPINFO*>(block), bytes + layout->bitsOffset));
                TempFile bmp(MakeRandomFileName(GetTempFolder() + L"tempImage", L".bmp"));
                if (bitmap && HostBmpFileSave(bitmap.get(), bmp.path().c_str()))
                    file = std::move(bmp);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return file;
}
