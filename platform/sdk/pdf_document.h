// PDF documents apart from any window: reading, making and writing them. [any thread]
//
// A document is read into memory and holds no file. A file is written whole or not at all.
// Passwords are UTF-8.

#pragma once

#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/preferences.h"

HOST_HANDLE(HostPdfParser);
HOST_HANDLE(HostPdfCreator);

// Every save writes the whole document, without the objects that nothing refers to; the flags say
// what the caller counts on.
inline constexpr int kPdfSaveDefault = 0;
inline constexpr int kPdfSaveWithoutOriginal = 2;
inline constexpr int kPdfSaveWithoutUnused = 8;

HOST_FAMILY(PdfDoc, 34);
// Without pages, but with a catalog, a page tree and an empty information dictionary.
HOST_OPERATION(PdfDoc, 0, HostPdfDoc, HostPdfDocNew, ());
HOST_OPERATION(PdfDoc, 1, void, HostPdfDocDestroy, (HostPdfDoc doc));
// The caller closes the document. Null when the file cannot be opened.
HOST_OPERATION(PdfDoc, 2, HostPdfDoc, HostPdfDocOpenFile,
               (const wchar_t* path, const char* password));
HOST_OPERATION(PdfDoc, 3, void, HostPdfDocClose, (HostPdfDoc doc));
// Keeps the document's encryption.
HOST_OPERATION(PdfDoc, 4, int, HostPdfDocSaveAs,
               (HostPdfDoc doc, const wchar_t* path, int flags, int reserved));
HOST_OPERATION(PdfDoc, 7, HostPdfDict, HostPdfDocGetRoot, (HostPdfDoc doc));
HOST_OPERATION(PdfDoc, 8, HostPdfDict, HostPdfDocGetInfo, (HostPdfDoc doc));
HOST_OPERATION(PdfDoc, 9, int, HostPdfDocIsPortfolio, (HostPdfDoc doc));
// Non-zero when the document's security withholds a permission, or a certifying signature limits
// the changes to it.
HOST_OPERATION(PdfDoc, 10, int, HostPdfDocIsRestricted, (HostPdfDoc doc));
HOST_OPERATION(PdfDoc, 11, int, HostPdfDocCountPages, (HostPdfDoc doc));
// Null when there is no such page.
HOST_OPERATION(PdfDoc, 12, HostPdfDict, HostPdfDocGetPageDict, (HostPdfDoc doc, int index));
// Inserts an empty page, for an index from 0 to the page count, and returns its dictionary.
HOST_OPERATION(PdfDoc, 13, HostPdfDict, HostPdfDocInsertPage, (HostPdfDoc doc, int index));
// Inserts copies of all pages of `source`, the first at `index`.
HOST_OPERATION(PdfDoc, 14, int, HostPdfDocImportPages,
               (HostPdfDoc doc, int index, HostPdfDoc source));
HOST_OPERATION(PdfDoc, 41, HostPdfObj, HostPdfDocGetIndirect, (HostPdfDoc doc, int number));
// Takes the object over and returns its number. An indirect object keeps the one it has.
HOST_OPERATION(PdfDoc, 42, int, HostPdfDocAddIndirect, (HostPdfDoc doc, HostPdfObj object));
HOST_OPERATION(PdfDoc, 43, void, HostPdfDocDeleteIndirect, (HostPdfDoc doc, int number));

using HostPdfDocGuard = HostGuard<HostPdfDoc, HostPdfDocDestroy>;
using HostOpenedPdfDocGuard = HostGuard<HostPdfDoc, HostPdfDocClose>;

enum HostPdfOpenStatus : int {
    kPdfOpened = 0,
    kPdfUnreadable = 1,
    kPdfDamaged = 2,
    kPdfNeedsPassword = 3,
    kPdfNotPdf = 4,
};

HOST_FAMILY(PdfParser, 35);
HOST_OPERATION(PdfParser, 0, HostPdfParser, HostPdfParserNew, ());
// Closes the document too.
HOST_OPERATION(PdfParser, 1, void, HostPdfParserDestroy, (HostPdfParser parser));
HOST_OPERATION(PdfParser, 2, void, HostPdfParserSetPassword,
               (HostPdfParser parser, const char* password));
// Both close the previous document first.
HOST_OPERATION(PdfParser, 3, HostPdfOpenStatus, HostPdfParserOpenFile,
               (HostPdfParser parser, const wchar_t* path, int reserved));
HOST_OPERATION(PdfParser, 4, HostPdfOpenStatus, HostPdfParserOpenMemory,
               (HostPdfParser parser, const void* bytes, uint32_t size, int reserved));
// Valid until the parser is closed; null when nothing is open.
HOST_OPERATION(PdfParser, 5, HostPdfDoc, HostPdfParserGetDocument, (HostPdfParser parser));
HOST_OPERATION(PdfParser, 6, void, HostPdfParserClose, (HostPdfParser parser, int reserved));

using HostPdfParserGuard = HostGuard<HostPdfParser, HostPdfParserDestroy>;

inline constexpr uint32_t kPdfAllPermissions = 0xFFFFFFFC;
inline constexpr int kPdfCipherAes = 2;
inline constexpr int kPdfAes128KeyBytes = 16;

HOST_FAMILY(PdfCreator, 36);
// A writer for the document, which keeps its encryption unless it is told otherwise.
HOST_OPERATION(PdfCreator, 0, HostPdfCreator, HostPdfCreatorNew, (HostPdfDoc doc));
HOST_OPERATION(PdfCreator, 1, void, HostPdfCreatorDestroy, (HostPdfCreator creator));
HOST_OPERATION(PdfCreator, 2, void, HostPdfCreatorRemoveSecurity, (HostPdfCreator creator));
// Only AES with a key of 16 bytes and encrypted metadata is offered; after a refusal the writer
// saves nothing. Without an owner password the user password serves as both.
HOST_OPERATION(PdfCreator, 3, int, HostPdfCreatorSetEncryption,
               (HostPdfCreator creator, uint32_t permissions, const char* userPassword,
                int userLength, const char* ownerPassword, int ownerLength, int cipher,
                int keyBytes, int encryptMetadata));
HOST_OPERATION(PdfCreator, 4, int, HostPdfCreatorSave,
               (HostPdfCreator creator, const wchar_t* path, int flags));

using HostPdfCreatorGuard = HostGuard<HostPdfCreator, HostPdfCreatorDestroy>;
