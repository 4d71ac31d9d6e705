/*
 * Writes documents to disk, either whole or as the original bytes with an update behind them.
 * SaveDocument first offers the save to the signature plug-in, then settles the target, then the
 * way of writing, and marks the document saved only once the file is written. Closing a changed
 * document leads there after a question. HostDocSaveAs instead calls WriteDocument directly, so it
 * shows no dialog and reports a failure only by its result.
 */
#include "platform/editor/documents/saving.h"
#include "platform/editor/core/files.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/view/document_view.h"
#include "platform/sdk/velmor_sign_table.h"

namespace editor {
namespace {

// Asks for the folder, not the file: a document whose file was deleted can still be written back
// to its old path.
bool HasOwnFile(const Document& document)
{
    std::error_code ignored;
    return !document.IsNew() &&
           std::filesystem::is_directory(document.Path().parent_path(), ignored);
}

// A path with no file yet has no attributes and counts as writable, so new names pass.
bool IsWriteProtected(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Empty when the user cancels. Two tabs on one file would overwrite each other's changes.
std::filesystem::path ChooseTarget(const Document& document)
{
    for (;;) {
        std::filesystem::path target = ChoosePdfToSave(document.Path());
        const std::shared_ptr<Document> shown = The<Documents>().FindShown(target);
        // The document's own file is an allowed target; only another tab's file sends the user
        // round again.
        if (!shown || shown.get() == &document)
            return target;
        ShowMessage({Quoted(shown->Name()) + L" is open in another tab. Close it first, or choose "
                                             L"another name."});
    }
}

// Only appended changes leave a signature valid. Nothing when the user would rather not save.
std::optional<Writing> ChooseWriting(const Document& document)
{
    if (!document.HasSignatureFields())
        return Writing::Whole;
    // A repaired file is not appended to. The user picks between a whole rewrite and no save, and
    // any answer but Yes means no save.
    if (!document.Pdf().WasRepaired())
        return Writing::Append;
    const int answer =
        ShowMessage({Quoted(document.Name()) + L" had to be repaired when it was opened. Saving it "
                                               L"makes any signatures in it invalid. Save anyway?",
                     kHostButtonsYesNo});
    return answer == IDYES ? std::optional(Writing::Whole) : std::nullopt;
}

// A document that holds the signature plug-in's placements is saved by the plug-in, as a signed
// file; nothing when it holds none. Its answer: whether the signed file stands.
std::optional<bool> SaveBySignPlugin(Document& document, const std::filesystem::path& target,
                                     bool reopen)
{
    const HostHft table = HostHftFind(kVelmorSignTableName, kVelmorSignTableVersion);
    const HostDoc doc = document.Handle();
    if (!table || !document.View() || !VelmorSignExtDocHasSignFields(table, doc))
        return std::nullopt;
    // The save call below is given no document, so this one is brought to the front and registered
    // before it.
    document.View()->Reveal();
    // False rather than nothing: the caller must stop here and not fall back to an ordinary save
    // of a document that holds placements.
    if (!VelmorSignExtRegisterHandler(table, doc))
        return false;
    if (!reopen)
        VelmorSignExtSetSaveFlag(table, nullptr, 0);
    return VelmorSignExtDoSave(table, target.empty() ? nullptr : target.c_str(), 1) != 0;
}

} // namespace

bool WriteDocument(Document& document, const std::filesystem::path& path, Writing writing)
{
    // Documents without a view send no event, which is what lets them be written from another
    // thread.
    if (document.View())
        The<Documents>().events.Send(&DocEventCallbacks::OnWillSave, nullptr, document.Handle());
    try {
        PdfDocument& pdf = document.Pdf();
        // Checked before the PDF is built, so a protected target costs no work.
        if (IsWriteProtected(path))
            return false;
        if (writing == Writing::Whole)
            return WriteWholeFile(path, pdf.Save());
        // With 1000 original bytes and an update of 200, the file has 1200 and its first 1000 are
        // unchanged, which keeps earlier signatures valid.
        const std::string update = pdf.SaveUpdate();
        return WriteWholeFile(path, {pdf.OriginalBytes(), update});
    } catch (const std::exception& error) {
        // The engine reports errors by exception; here they become a plain false, as for a failed
        // write.
        TraceFailure(error);
        return false;
    }
}

bool SaveDocument(Document& document, std::filesystem::path target)
{
    // Holds the document while the plug-in and the dialogs run, in case its tab lets go of it
    // meanwhile.
    const std::shared_ptr<Document> alive = document.shared_from_this();
    if (const std::optional<bool> signedSave = SaveBySignPlugin(document, target, true))
        return *signedSave;
    if (target.empty()) {
        // A write-protected file is treated like a missing place: the user is asked for another
        // target.
        const bool inPlace = HasOwnFile(document) && !IsWriteProtected(document.Path());
        target = inPlace ? document.Path() : ChooseTarget(document);
    }
    // An empty target means the user cancelled, so the question about signatures is skipped and
    // false is returned without a message.
    const std::optional<Writing> writing = target.empty() ? std::nullopt : ChooseWriting(document);
    if (!writing)
        return false;
    if (!WriteDocument(document, target, *writing)) {
        ShowMessage({Quoted(target.filename()) +
                     L" could not be saved. Another program may be using it, or its folder may be "
                     L"write-protected or full. Your changes are still here; try Save As."});
        return false;
    }
    // Must follow the write: after a failure the document still counts as changed, as the message
    // promises.
    document.MarkSaved(target);
    return true;
}

bool ChooseAndSaveDocument(Document& document)
{
    const std::filesystem::path target = ChooseTarget(document);
    return !target.empty() && SaveDocument(document, target);
}

bool SettleChangesBeforeClosing(Document& document)
{
    if (!document.IsModified())
        return true;
    // A changed document must have a view when it gets here.
    document.View()->Reveal();
    const int answer = ShowMessage(
        {L"Do you want to save your changes to " + Quoted(document.Name()) + L" before closing it?",
         kHostButtonsYesNoCancel, kHostIconQuestion});
    if (answer == IDYES) {
        // Passes false for `reopen`, as the document is about to close; SaveDocument would pass
        // true. When the plug-in has nothing to save, the ordinary save below takes over.
        if (const std::optional<bool> signedSave = SaveBySignPlugin(document, {}, false))
            return *signedSave;
    }
    // No closes without saving. Cancel, or a save that failed or was cancelled, gives false and
    // keeps the document open.
    return answer == IDNO || (answer == IDYES && SaveDocument(document));
}

HOST_IMPLEMENTATION(int, HostDocSave, (HostDoc doc, int, int, int))
{
    return SaveDocument(Use(doc));
}

HOST_IMPLEMENTATION(int, HostDocSaveAs,
                    (HostDoc doc, const wchar_t* path, int, int, int asCopy, int append))
{
    Document& document = Use(doc);
    // Signature fields force an appended update even when the plug-in did not ask for one.
    const bool appends = append || document.HasSignatureFields();
    if (!WriteDocument(document, path, appends ? Writing::Append : Writing::Whole))
        return false;
    // After a copy the document keeps its own path and its unsaved state.
    if (!asCopy)
        document.MarkSaved(path);
    return true;
}

HOST_IMPLEMENTATION(int, HostAppIsDocSaveable, (HostDoc doc))
{
    return HasOwnFile(Use(doc));
}

HOST_IMPLEMENTATION(int, HostAppCheckDocPath, (HostDoc doc, const wchar_t* path))
{
    // A document that is new, or whose folder is gone, matches no path.
    return HasOwnFile(Use(doc)) && Use(doc).IsAt(path);
}

} // namespace editor
