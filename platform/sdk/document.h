// The documents that the host has open, and the events that it reports about them.
//
// A document is shown in a tab, belongs to the user and is used on the UI thread. Or it is opened
// without a view, for processing: then its opener must close it, may use it on any one thread, and
// no event tells of it. A handle ends when its document closes; a HostDocGuard tells when it has.

#pragma once

#include "platform/sdk/app.h"
#include "platform/sdk/arrays.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/record.h"

#include <windows.h>

HOST_HANDLE(HostDoc);
HOST_HANDLE(HostDocGuard);
HOST_HANDLE(HostDocView);

// Bits of a PDF's permissions.
inline constexpr unsigned kPermissionModifyAnnots = 32;

// Results of HostDocGetMode. In the modes from the first to the last restricted one the document
// is only for reading; in the preview mode all of its ribbon commands are off.
inline constexpr int kDocModeNormal = 0;
inline constexpr int kDocModeFirstRestricted = 1;
inline constexpr int kDocModeLastRestricted = 4;
inline constexpr int kDocModePreview = 5;

// What HostDocIsReadOnly gives for a document that may not be changed.
inline constexpr int kDocReadOnly = 1;

struct DocOpenParams {
    uint32_t version = 1;
    // No message and no question for a password.
    uint32_t silent = 1;
    uint32_t show = 0;
    uint32_t activate = 0;
    const wchar_t* password = L"";
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 1;
    uint8_t zero[32]{};
};
static_assert(sizeof(DocOpenParams) == 64);

// The first argument of each callback is the host's own.
struct DocEventCallbacks {
    using Callback = void (*)(void*, HostDoc doc);

    HostRecordHeader<DocEventCallbacks> header;
    HostUnusedSlot slots1To3[3]{};
    // The document has become the active one.
    Callback OnActivated = nullptr;
    HostUnusedSlot slot5{};
    // The document is about to be written.
    Callback OnWillSave = nullptr;
    HostUnusedSlot slot7{};
    // Its view is about to go. A document is always the active one while it closes.
    Callback OnViewClosing = nullptr;
    // The last event of a document.
    Callback OnClosing = nullptr;
    HostUnusedSlot slots10To15[6]{};
    // The view was scrolled, zoomed, rotated or resized.
    void (*OnViewChanged)(void*, HostDocView view) = nullptr;
    HostUnusedSlot slots17To24[8]{};
    HostUnusedSlot slot25{};
    HostUnusedSlot slots26To40[15]{};
    // Another tab or frame is about to become the active one.
    Callback OnDeactivated = nullptr;
    HostUnusedSlot slots42To71[30]{};
    HostUnusedSlot slot72{};
    HostUnusedSlot slots73To97[25]{};
};
HOST_RECORD_SIZE(DocEventCallbacks, 784);
HOST_RECORD_SLOT(DocEventCallbacks, OnActivated, 4);
HOST_RECORD_SLOT(DocEventCallbacks, OnWillSave, 6);
HOST_RECORD_SLOT(DocEventCallbacks, OnViewClosing, 8);
HOST_RECORD_SLOT(DocEventCallbacks, OnClosing, 9);
HOST_RECORD_SLOT(DocEventCallbacks, OnViewChanged, 16);
HOST_RECORD_SLOT(DocEventCallbacks, slot25, 25);
HOST_RECORD_SLOT(DocEventCallbacks, OnDeactivated, 41);
HOST_RECORD_SLOT(DocEventCallbacks, slot72, 72);

// The document in the front tab of the frame that the user works in, or null.
HOST_OPERATION(App, 67, HostDoc, HostAppGetActiveDoc, ());
// Every shown document is closed before the plug-ins unload, and no event is sent after that.
HOST_OPERATION(App, 68, int, HostAppRegisterDocEvents, (const DocEventCallbacks* callbacks));
// Non-zero when the document has a file of its own, in a folder that exists.
HOST_OPERATION(App, 245, int, HostAppIsDocSaveable, (HostDoc doc));
// The same, and `path` names that file.
HOST_OPERATION(App, 250, int, HostAppCheckDocPath, (HostDoc doc, const wchar_t* path));

HOST_FAMILY(Doc, 26);
// `password` is UTF-8. Without `show` a failure is silent; with it the user is told, or asked for
// the password. A file that a tab already shows is read again if it has changed on disk and the tab
// has no unsaved changes: a new document then takes the old one's place.
HOST_OPERATION(Doc, 0, HostDoc, HostDocOpen,
               (const wchar_t* path, const char* password, int show, int activate));
HOST_OPERATION(Doc, 1, HostDoc, HostDocOpenWithParams,
               (const wchar_t* path, const DocOpenParams* params));
// Unsaved changes are dropped unless `askToSave` is set; 0 when the user keeps the document open.
HOST_OPERATION(Doc, 3, int, HostDocClose,
               (HostDoc doc, int askToSave, int reserved1, int reserved2));
// What the Save command does, with its questions and messages.
HOST_OPERATION(Doc, 4, int, HostDocSave,
               (HostDoc doc, int reserved1, int reserved2, int showProgress));
// Writes the file whole or not at all, silently and with the document's own encryption. With
// `asCopy` the document keeps its path and its unsaved changes. Changes are appended to the bytes
// that were read when `append` is set, and always in a signed document.
HOST_OPERATION(Doc, 69, int, HostDocSaveAs,
               (HostDoc doc, const wchar_t* path, int reserved1, int reserved2, int asCopy,
                int append));

HOST_OPERATION(Doc, 5, HostPdfDoc, HostDocGetPdfDoc, (HostDoc doc));
HOST_OPERATION(Doc, 27, void, HostDocGetFilePath, (HostDoc doc, HostWideString* path));
// The window of its frame; null without a view.
HOST_OPERATION(Doc, 6, HWND, HostDocGetWindow, (HostDoc doc));
HOST_OPERATION(Doc, 7, int, HostDocIsActive, (HostDoc doc));
// Non-zero until a document that has no file of its own is first saved.
HOST_OPERATION(Doc, 8, int, HostDocIsNew, (HostDoc doc));
HOST_OPERATION(Doc, 9, int, HostDocIsModified, (HostDoc doc));
HOST_OPERATION(Doc, 10, void, HostDocSetModified, (HostDoc doc));
// For a document that was certified against all changes. A write-protected file does not count.
HOST_OPERATION(Doc, 11, int, HostDocIsReadOnly, (HostDoc doc));
HOST_OPERATION(Doc, 12, int, HostDocGetMode, (HostDoc doc));
HOST_OPERATION(Doc, 13, int, HostDocHasPermission, (HostDoc doc, unsigned permission));
HOST_OPERATION(Doc, 14, int, HostDocCanCreateAnnot, (HostDoc doc, const char* subtype));
HOST_OPERATION(Doc, 15, int, HostDocIsEncrypted, (HostDoc doc));
// Empty for a document that is not encrypted.
HOST_OPERATION(Doc, 16, void, HostDocGetSecurityHandlerName, (HostDoc doc, HostWideString* name));

// Pages are copied, by their indices from 0. The first two need a document without a view.
HOST_OPERATION(Doc, 17, int, HostDocInsertPages,
               (HostDoc doc, int position, HostPdfDoc source, HostIntArray pages, int reserved1,
                int reserved2, int reserved3, const wchar_t* reserved4, int reserved5));
HOST_OPERATION(Doc, 18, int, HostDocReplacePages,
               (HostDoc doc, int position, HostPdfDoc source, HostIntArray pages));
// Appends the pages to `target`.
HOST_OPERATION(Doc, 19, int, HostDocExportPages,
               (HostDoc doc, HostIntArray pages, HostPdfDoc target));

HOST_FAMILY(DocGuard, 324);
HOST_OPERATION(DocGuard, 0, HostDocGuard, HostDocGuardNew, (HostDoc doc));
HOST_OPERATION(DocGuard, 1, void, HostDocGuardRelease, (HostDocGuard guard));
// 0 once the document has closed.
HOST_OPERATION(DocGuard, 2, int, HostDocGuardIsValid, (HostDocGuard guard));

using HostDocWatch = HostGuard<HostDocGuard, HostDocGuardRelease>;

// Owns a document that was opened without a view.
inline constexpr auto kCloseHostDoc = [](HostDoc doc) { HostDocClose(doc, 0, 0, 0); };
using HostHiddenDoc = HostGuard<HostDoc, kCloseHostDoc>;
