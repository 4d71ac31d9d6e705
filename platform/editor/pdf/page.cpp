/*
 * Ties a page dictionary to its document through a weak pointer and works out the geometry to show
 * it with. Construction checks that the dictionary belongs to the document, and later access goes
 * through Object, which throws once the document has closed. Geometry turns missing or absurd page
 * entries into usable values.
 */
#include "platform/editor/pdf/page.h"

#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

constexpr fz_rect kLetter{0, 0, 612, 792};
// Far beyond any real page, and small enough for pixel arithmetic.
constexpr fz_rect kSoundPageSpace{-1e6F, -1e6F, 1e6F, 1e6F};

fz_rect InheritedBox(pdf_obj* page, const char* key)
{
    return Call(pdf_to_rect, InheritedEntry(page, key));
}

// What the two have in common, or the fallback when that is no room to show anything.
fz_rect Narrowed(fz_rect box, fz_rect limit, fz_rect fallback)
{
    constexpr float kSmallestSide = 0.01F;
    const fz_rect common = fz_intersect_rect(box, limit);
    const bool hasArea =
        common.x1 - common.x0 >= kSmallestSide && common.y1 - common.y0 >= kSmallestSide;
    return hasArea ? common : fallback;
}

} // namespace

PdfPage::PdfPage(PdfDocument& document, int index)
    : PdfPage(document, Keep(document.PageObject(index)))
{
}

// The document must be owned by a shared_ptr, or the weak pointer stays empty and Document throws.
PdfPage::PdfPage(PdfDocument& document, PdfObjRef dictionary)
    : m_document(document.weak_from_this()), m_dictionary(std::move(dictionary))
{
    if (!Call(pdf_is_dict, m_dictionary.get()) ||
        Call(pdf_get_bound_document, m_dictionary.get()) != document.Raw())
        throw EngineError("no such page");
}

std::shared_ptr<PdfDocument> PdfPage::Document() const
{
    std::shared_ptr<PdfDocument> document = m_document.lock();
    if (!document)
        throw EngineError("the page has no open document");
    return document;
}

pdf_obj* PdfPage::Object() const
{
    // Called only for its exception. The document is not held open beyond this line, so a caller
    // who needs that must keep Document's result.
    Document();
    return m_dictionary.get();
}

PageGeometry PdfPage::Geometry() const
{
    const auto lock = LockEngine();
    const fz_rect media = Narrowed(InheritedBox(Object(), "MediaBox"), kSoundPageSpace, kLetter);
    const fz_rect shown = Narrowed(InheritedBox(Object(), "CropBox"), media, media);
    // The remainder keeps its sign in C++, so 4 is added before the second one: -90 gives -1, then
    // 3, then 270. A value of 450 gives 5, then 1, then 90.
    const int quarterTurns = Call(pdf_to_int, InheritedEntry(Object(), "Rotate")) / 90;
    return {ToHost(shown), (quarterTurns % 4 + 4) % 4 * 90};
}

// A page with no media box counts as having area, because Geometry shows it as a letter sheet.
bool PdfPage::HasArea() const
{
    const auto lock = LockEngine();
    return !InheritedEntry(Object(), "MediaBox") ||
           !fz_is_empty_rect(InheritedBox(Object(), "MediaBox"));
}

} // namespace editor
