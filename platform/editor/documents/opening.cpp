/*
 * Turns a path into a shown document. A tab that already shows the file is reused, unless the
 * bytes on disk have changed and the tab holds no edits; then a fresh document takes its place.
 * Reading for a tab goes through ReadPdf, which tries the given password, asks for another and
 * reports a failure, the last two not for a silent request. Plug-ins come in by the same path when
 * they want a tab, and get a bare document without questions or messages when they do not.
 */
#include "platform/editor/documents/opening.h"
#include "platform/editor/core/files.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

std::wstring FailureText(HostPdfOpenStatus status, const std::filesystem::path& path)
{
    const std::wstring name = Quoted(path.filename());
    // Takes the overload of exists that reports through an error code, so that making a message
    // does not throw.
    std::error_code ignored;
    switch (status) {
    case kPdfUnreadable:
        if (!std::filesystem::exists(path, ignored))
            return name + L" cannot be found. It may have been moved, renamed or deleted.";
        return name + L" cannot be read. Another program may be using it, or you may not have "
                      L"permission to open it.";
    case kPdfNotPdf:
        return name + L" is not a PDF file.";
    // ReadPdf comes here with a file that did open but has a page count of 0.
    case kPdfOpened:
        return name + L" has no pages.";
    default:
        return name + L" is damaged and cannot be opened.";
    }
}

// Null when it does not open, or has nothing to show.
std::shared_ptr<PdfDocument> ReadPdf(const std::filesystem::path& path, const OpenRequest& request)
{
    PdfOpenResult result = PdfDocument::OpenFile(path, request.password);
    if (result.status == kPdfNeedsPassword && !request.silent) {
        // Each try overwrites `result`, so the code below judges the last one. A status other than
        // kPdfNeedsPassword ends the matter, even a failure: a damaged file is then reported as
        // damaged.
        const bool given = AskForPassword(path.filename(), [&](const std::wstring& password) {
            result = PdfDocument::OpenFile(path, ToUtf8(password));
            return result.status != kPdfNeedsPassword;
        });
        // No message here, since the user gave up knowingly.
        if (!given)
            return nullptr;
    }
    if (result.document && result.document->PageCount() > 0)
        return result.document;
    if (!request.silent)
        ShowMessage({FailureText(result.status, path)});
    return nullptr;
}

// Compares the whole file with the bytes the document was opened from. A file that cannot be read
// counts as current, so a tab outlives the deletion of its file.
bool IsOutOfDate(const Document& document)
{
    const std::optional<std::string> bytes = ReadWholeFile(document.Path());
    return bytes && *bytes != document.Pdf().OriginalBytes();
}

} // namespace

std::shared_ptr<Document> OpenDocument(const std::filesystem::path& path,
                                       const OpenRequest& request)
{
    Documents& documents = The<Documents>();
    std::shared_ptr<Document> document = documents.FindShown(path);
    // The test for changes comes first: a tab with unsaved edits is kept whatever the disk holds.
    if (!document || (!document->IsModified() && IsOutOfDate(*document))) {
        std::shared_ptr<PdfDocument> pdf = ReadPdf(path, request);
        if (!pdf)
            return nullptr;
        // `old` keeps the replaced document alive until the new one is in its tab; it is null when
        // no tab showed the file.
        const auto old = std::exchange(document, std::make_shared<Document>(std::move(pdf), path));
        // The old one may have changed while the password was asked for.
        if (old && old->View() && !old->IsModified())
            documents.ShowInPlaceOf(document, *old);
        else
            documents.Show(document, false);
    }
    // Show was told not to activate, so this one place decides it for new and reused tabs alike.
    if (request.activate && document->View())
        document->View()->Reveal();
    return document;
}

void ChooseAndOpenDocument()
{
    const std::filesystem::path path = ChoosePdfToOpen();
    if (!path.empty())
        OpenDocument(path);
}

std::shared_ptr<Document> OpenSampleDocument()
{
    std::shared_ptr<PdfDocument> pdf = ReadPdf(ProgramFolder() / L"samples" / L"agreement.pdf", {});
    if (!pdf)
        return nullptr;
    // The desktop path only proposes a name and folder to the save dialog; the bytes come from the
    // program's own folder.
    auto document = std::make_shared<Document>(
        std::move(pdf), Editor::Current().profile.desktopFolder / L"Sample Agreement.pdf",
        Document::Origin::New);
    The<Documents>().Show(document);
    return document;
}

static HostDoc OpenForPlugin(const wchar_t* path, bool show, const OpenRequest& request)
{
    if (!path || !*path)
        return nullptr;
    if (show) {
        const std::shared_ptr<Document> document = OpenDocument(path, request);
        return document ? document->Handle() : nullptr;
    }
    // Tabs are not searched here, so a file that is already shown gets a second, separate
    // document. One without pages is accepted too.
    PdfOpenResult result = PdfDocument::OpenFile(path, request.password);
    return result.document ? GiveNew<HostDoc>(std::move(result.document), path) : nullptr;
}

HOST_IMPLEMENTATION(HostDoc, HostDocOpen,
                    (const wchar_t* path, const char* password, int show, int activate))
{
    // `silent` keeps its default of false, so with `show` this call may ask for a password.
    return OpenForPlugin(path, show, {password ? password : "", activate != 0});
}

HOST_IMPLEMENTATION(HostDoc, HostDocOpenWithParams,
                    (const wchar_t* path, const DocOpenParams* params))
{
    return OpenForPlugin(path, params->show,
                         {ToUtf8(params->password ? params->password : L""), params->activate != 0,
                          params->silent != 0});
}

HOST_IMPLEMENTATION(int, HostDocClose, (HostDoc doc, int askToSave, int, int))
{
    // With a view, the frame closes the tab and its answer is passed on. Without one, askToSave is
    // not looked at.
    if (const DocumentView* view = Use(doc).View())
        return view->GetFrame().CloseTab(*view, askToSave ? Asking::Allowed : Asking::Never);
    Use(doc).Close();
    Release(doc);
    return true;
}

} // namespace editor
