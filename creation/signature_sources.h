// Outside sources of a signature, each reduced to a working file: one unprotected PDF page in the
// temporary folder, deleted with its TempFile. [UI thread]

#pragma once

#include "plugin/base/files.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

// By the extension, whatever its case: PDF, BMP, GIF, JPEG, PNG or TIFF.
bool IsImportableFileName(const std::wstring& path);

struct WorkingFile {
    TempFile file;
    // The page of a longer PDF file that the user chose; 0 otherwise.
    int chosenPage = 0;
};

// A PDF file or a picture as a working file. A PDF of several pages goes to the page chooser,
// over `parent`. Nothing when the user cancels, or after a message that says why not.
std::optional<WorkingFile> MakeWorkingFile(const std::wstring& path, HWND parent);

// The page alone, as an unprotected working file; an empty TempFile when the file does not open.
TempFile ExtractPdfPage(const std::wstring& path, int pageIndex, const std::string& password = {});

// Where the pixels of a clipboard DIB begin, after its header, colour table and masks.
struct DibLayout {
    size_t bitsOffset = 0;
    size_t bitsSize = 0;
};

// Nothing for a header that does not describe a picture that the block holds whole, or for a
// format other than uncompressed 1, 8, 16, 24 or 32 bits a pixel.
std::optional<DibLayout> CheckDib(const void* block, size_t size);

// The clipboard's bitmap as a BMP file in the temporary folder; an empty TempFile when there is
// none that can be used.
TempFile SaveClipboardBitmap();
