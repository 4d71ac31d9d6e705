// The host operations on a page as a whole.

#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/content.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/values.h"

namespace editor {

struct ParseOptions {
    // When set, HostPdfPageParseContent passes it to PageContent.
    bool textOnly;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostParseOptions, editor::ParseOptions);

using namespace editor;

HOST_IMPLEMENTATION(HostParseOptions, HostParseOptionsNew, (int textOnly, int, int, int))
{
    return GiveNew<HostParseOptions>(textOnly != 0);
}

HOST_IMPLEMENTATION(void, HostParseOptionsDestroy, (HostParseOptions options))
{
    Release(options);
}

// The new page stands for nothing until HostPdfPageLoad fills it in.
HOST_IMPLEMENTATION(HostPdfPage, HostPdfPageNew, ())
{
    return GiveNew<HostPdfPage>();
}

HOST_IMPLEMENTATION(void, HostPdfPageDestroy, (HostPdfPage page))
{
    Release(page);
}

// The new page is complete before it is assigned, so if its constructor throws, the handle keeps
// its former page. On success any content parsed earlier goes with the old page.
HOST_IMPLEMENTATION(int, HostPdfPageLoad,
                    (HostPdfPage page, HostPdfDoc doc, HostPdfDict pageDict, int))
{
    const Held held(page);
    *held = PdfPage(Use(doc), Keep(Use(pageDict).Value()));
    return true;
}

// Null options mean a full parse. Parsing again replaces the earlier content, but only after the
// new PageContent has been built.
HOST_IMPLEMENTATION(int, HostPdfPageParseContent, (HostPdfPage page, HostParseOptions options))
{
    const Held held(page);
    held->content = std::make_shared<PageContent>(*held, options && Use(options).textOnly);
    return true;
}

// The handle comes from the document's object table, not from the page, so this throws when the
// document has closed.
HOST_IMPLEMENTATION(HostPdfDict, HostPdfPageGetDict, (HostPdfPage page))
{
    const Held held(page);
    return held->Document()->Objects().LendDict(held->Object());
}

// The nearest entry wins: the page's own first, then those of its ancestors. See InheritedEntry.
HOST_IMPLEMENTATION(HostPdfObj, HostPdfPageGetInheritedAttr, (HostPdfPage page, const char* key))
{
    const Held held(page);
    return held->Document()->Objects().Lend(InheritedEntry(held->Object(), key));
}

// Asks HasArea first, because Geometry would replace an empty media box with a letter sheet and
// hide that the page encloses nothing.
HOST_IMPLEMENTATION(HostFloatRect, HostPdfPageGetBBox, (HostPdfPage page))
{
    const Held held(page);
    return held->HasArea() ? held->Geometry().box : HostFloatRect();
}

// Unlike HostPdfPageGetBBox this does not ask HasArea, so a page with an empty media box is
// measured as the letter sheet that stands in for it.
HOST_IMPLEMENTATION(float, HostPdfPageGetWidth, (HostPdfPage page))
{
    return Held(page)->Geometry().Width();
}

HOST_IMPLEMENTATION(float, HostPdfPageGetHeight, (HostPdfPage page))
{
    return Held(page)->Geometry().Height();
}

HOST_IMPLEMENTATION(HostMatrix, HostPdfPageGetPageMatrix, (HostPdfPage page))
{
    return Held(page)->Geometry().PageMatrix();
}

HOST_IMPLEMENTATION(HostMatrix, HostPdfPageGetDisplayMatrix,
                    (HostPdfPage page, int left, int top, int width, int height, int quarterTurns))
{
    return Held(page)->Geometry().DisplayMatrix(left, top, width, height, quarterTurns);
}
