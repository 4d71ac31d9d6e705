#include "platform/editor/core/arrays.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

HOST_HANDLE_OBJECT(HostDocGuard, std::weak_ptr<editor::Document>);

namespace editor {
namespace {

// A view does not follow pages that come and go.
PdfDocument& PagesToChange(HostDoc doc)
{
    if (Use(doc).View())
        throw std::logic_error("the pages of a shown document cannot be exchanged");
    Use(doc).SetModified();
    return Use(doc).Pdf();
}

} // namespace

HOST_IMPLEMENTATION(HostPdfDoc, HostDocGetPdfDoc, (HostDoc doc))
{
    return Use(doc).Pdf().Handle();
}

HOST_IMPLEMENTATION(void, HostDocGetFilePath, (HostDoc doc, HostWideString* path))
{
    Use(*path) = Use(doc).Path();
}

HOST_IMPLEMENTATION(HWND, HostDocGetWindow, (HostDoc doc))
{
    return Use(doc).View() ? Use(doc).View()->GetFrame().Hwnd() : nullptr;
}

HOST_IMPLEMENTATION(int, HostDocIsActive, (HostDoc doc))
{
    return doc && doc == The<Documents>().ActiveHandle();
}

HOST_IMPLEMENTATION(int, HostDocIsNew, (HostDoc doc))
{
    return Use(doc).IsNew();
}

HOST_IMPLEMENTATION(int, HostDocIsModified, (HostDoc doc))
{
    return Use(doc).IsModified();
}

HOST_IMPLEMENTATION(void, HostDocSetModified, (HostDoc doc))
{
    Use(doc).SetModified();
}

HOST_IMPLEMENTATION(int, HostDocIsReadOnly, (HostDoc doc))
{
    return Use(doc).readOnly ? kDocReadOnly : 0;
}

HOST_IMPLEMENTATION(int, HostDocGetMode, (HostDoc doc))
{
    return Use(doc).mode;
}

HOST_IMPLEMENTATION(int, HostDocHasPermission, (HostDoc doc, unsigned permission))
{
    return Use(doc).HasPermission(permission);
}

HOST_IMPLEMENTATION(int, HostDocCanCreateAnnot, (HostDoc doc, const char*))
{
    return Use(doc).AllowsAnnotations();
}

HOST_IMPLEMENTATION(int, HostDocIsEncrypted, (HostDoc doc))
{
    return Use(doc).Pdf().IsEncrypted();
}

HOST_IMPLEMENTATION(void, HostDocGetSecurityHandlerName, (HostDoc doc, HostWideString* name))
{
    pdf_obj* trailer = Call(pdf_trailer, Use(doc).Pdf().Raw());
    Use(*name) = FromUtf8(StringOf(Call(pdf_dict_getp, trailer, "Encrypt/Filter")));
}

HOST_IMPLEMENTATION(int, HostDocInsertPages,
                    (HostDoc doc, int position, HostPdfDoc source, HostIntArray pages, int, int,
                     int, const wchar_t*, int))
{
    PagesToChange(doc).ImportPages(position, Use(source), Use(pages));
    return true;
}

HOST_IMPLEMENTATION(int, HostDocReplacePages,
                    (HostDoc doc, int position, HostPdfDoc source, HostIntArray pages))
{
    PdfDocument& pdf = PagesToChange(doc);
    const int count = static_cast<int>(Use(pages).size());
    if (position < 0 || position > pdf.PageCount() - count)
        return false;
    // The new pages go in first, so that a failure loses none.
    pdf.ImportPages(position + count, Use(source), Use(pages));
    for (int i = 0; i < count; ++i)
        pdf.DeletePage(position);
    return true;
}

HOST_IMPLEMENTATION(int, HostDocExportPages, (HostDoc doc, HostIntArray pages, HostPdfDoc target))
{
    Use(target).ImportPages(Use(target).PageCount(), Use(doc).Pdf(), Use(pages));
    return true;
}

HOST_IMPLEMENTATION(HostDocGuard, HostDocGuardNew, (HostDoc doc))
{
    return GiveNew<HostDocGuard>(Use(doc).weak_from_this());
}

HOST_IMPLEMENTATION(void, HostDocGuardRelease, (HostDocGuard guard))
{
    Release(guard);
}

HOST_IMPLEMENTATION(int, HostDocGuardIsValid, (HostDocGuard guard))
{
    const std::shared_ptr<Document> document = Use(guard).lock();
    return document && !document->IsClosed();
}

} // namespace editor
