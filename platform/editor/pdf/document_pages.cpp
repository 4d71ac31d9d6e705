// The page tree of a PdfDocument. MuPDF's own page functions trust /Count and /Parent, on which a
// damaged file makes them miscount or run for ever; these trust only /Kids.

#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace editor {
namespace {

constexpr const char* kInheritedKeys[] = {"Resources", "MediaBox", "CropBox", "Rotate"};
// What ties a page to the rest of its document.
constexpr const char* kTyingKeys[] = {"Parent", "B", "StructParents"};

pdf_obj* PageTreeRoot(const PdfDocument& document)
{
    return Call(pdf_dict_gets, document.Catalog(), "Pages");
}

std::vector<PdfObjRef> ListPages(pdf_obj* root)
{
    std::vector<PdfObjRef> pages;
    std::set<int> visitedNodes;
    std::vector<PdfObjRef> waiting;
    waiting.push_back(Keep(root));
    while (!waiting.empty()) {
        PdfObjRef node = std::move(waiting.back());
        waiting.pop_back();
        if (!Call(pdf_is_indirect, node.get()) || !Call(pdf_is_dict, node.get()))
            throw EngineError("a page is missing");
        const PdfObjRef kids = Keep(Call(pdf_dict_gets, node.get(), "Kids"));
        if (!kids && StringOf(Call(pdf_dict_gets, node.get(), "Type")) != "Pages") {
            pages.push_back(std::move(node));
            continue;
        }
        if (!visitedNodes.insert(Call(pdf_to_num, node.get())).second ||
            !Call(pdf_is_array, kids.get()))
            throw EngineError("the page tree is damaged");
        for (int i = Call(pdf_array_len, kids.get()); i-- > 0;)
            waiting.push_back(Keep(Call(pdf_array_get, kids.get(), i)));
    }
    return pages;
}

std::vector<pdf_obj*> Borrow(std::span<const PdfObjRef> objects)
{
    std::vector<pdf_obj*> borrowed;
    for (const PdfObjRef& object : objects)
        borrowed.push_back(object.get());
    return borrowed;
}

// Gives `dictionary` its own copy of every entry that `page` inherits.
void AddInheritedEntries(PdfDocument& document, pdf_obj* page, pdf_obj* dictionary)
{
    for (const char* key : kInheritedKeys) {
        pdf_obj* inherited = InheritedEntry(page, key);
        if (inherited && !Call(pdf_dict_gets, page, key))
            Call(pdf_dict_puts, dictionary, key, document.Objects().Copy(inherited).get());
    }
}

// The page's dictionary as it would stand alone; the document stays as it is.
PdfObjRef DetachedPage(PdfDocument& document, pdf_obj* page)
{
    PdfObjRef detached = document.Objects().Copy(Call(pdf_resolve_indirect_chain, page));
    AddInheritedEntries(document, page, detached.get());
    for (const char* key : kTyingKeys)
        Call(pdf_dict_dels, detached.get(), key);
    return detached;
}

void RequireIndex(int index, int last)
{
    if (index < 0 || index > last)
        throw EngineError("no such page");
}

} // namespace

int PdfDocument::PageCount()
{
    const auto lock = LockEngine();
    return static_cast<int>(Pages().size());
}

pdf_obj* PdfDocument::PageObject(int index)
{
    const auto lock = LockEngine();
    return index >= 0 && index < PageCount() ? m_pages[index].get() : nullptr;
}

void PdfDocument::InsertPage(int index, pdf_obj* page)
{
    const PdfObjRef added[] = {Keep(page)};
    InsertPages(index, added);
}

void PdfDocument::InsertBlankPage(int index, float width, float height)
{
    const PdfObjRef page(
        Call(pdf_add_page, Raw(), fz_rect{0, 0, width, height}, 0, nullptr, nullptr));
    InsertPage(index, page.get());
}

void PdfDocument::ImportPages(int index, PdfDocument& source, std::span<const int> sourcePages)
{
    const auto lock = LockEngine();
    RequireIndex(index, PageCount());
    ObjectCopier copier(Raw(), Call(pdf_xref_len, Raw()), IsDocumentStructure);
    std::vector<PdfObjRef> added;
    for (const int sourceIndex : sourcePages) {
        RequireIndex(sourceIndex, source.PageCount() - 1);
        pdf_obj* page = source.PageObject(sourceIndex);
        added.push_back(copier.Substitute(page, DetachedPage(source, page)));
    }
    // Without their settings, the layers that the source hides would show.
    PdfObjRef layers;
    if (!Call(pdf_dict_gets, Catalog(), "OCProperties"))
        layers = copier.Copy(Call(pdf_dict_gets, source.Catalog(), "OCProperties"));
    copier.Commit();
    InsertPages(index, added);
    if (layers)
        Call(pdf_dict_puts, Catalog(), "OCProperties", layers.get());
}

void PdfDocument::ImportAllPages(int index, PdfDocument& source)
{
    std::vector<int> all(source.PageCount());
    std::iota(all.begin(), all.end(), 0);
    ImportPages(index, source, all);
}

void PdfDocument::DeletePage(int index)
{
    const auto lock = LockEngine();
    RequireIndex(index, PageCount() - 1);
    std::vector<pdf_obj*> pages = Borrow(m_pages);
    const int number = Call(pdf_to_num, pages[index]);
    pages.erase(pages.begin() + index);
    const bool listedTwice =
        std::ranges::any_of(pages, [&](pdf_obj* page) { return Call(pdf_to_num, page) == number; });
    SetPages(pages);
    // Or a bookmark would keep the page and its content in the saved file.
    if (!listedTwice)
        Call(pdf_delete_object, Raw(), number);
}

const std::vector<PdfObjRef>& PdfDocument::Pages()
{
    const auto lock = LockEngine();
    // A plug-in may give the catalog another tree.
    const PdfObjRef root = Keep(PageTreeRoot(*this));
    if (!m_listedRoot || Call(pdf_to_num, root.get()) != Call(pdf_to_num, m_listedRoot.get())) {
        m_pages = ListPages(root.get());
        m_listedRoot = Keep(root.get());
    }
    return m_pages;
}

void PdfDocument::InsertPages(int index, std::span<const PdfObjRef> added)
{
    const auto lock = LockEngine();
    RequireIndex(index, PageCount());
    std::vector<pdf_obj*> pages = Borrow(m_pages);
    const std::vector<pdf_obj*> borrowed = Borrow(added);
    pages.insert(pages.begin() + index, borrowed.begin(), borrowed.end());
    SetPages(pages);
}

// Hangs all pages from the root, which then has nothing that a new page could inherit by mistake.
void PdfDocument::SetPages(std::span<pdf_obj* const> pages)
{
    pdf_obj* root = m_listedRoot.get();
    const int count = static_cast<int>(pages.size());
    const PdfObjRef kids(Call(pdf_new_array, Raw(), count));
    for (pdf_obj* page : pages) {
        AddInheritedEntries(*this, page, page);
        Call(pdf_dict_puts, page, "Parent", root);
        Call(pdf_array_push, kids.get(), page);
    }
    for (const char* key : kInheritedKeys)
        Call(pdf_dict_dels, root, key);
    Call(pdf_dict_puts, root, "Kids", kids.get());
    Call(pdf_dict_put_int, root, PDF_NAME(Count), count);
    m_pages = ListPages(root);
}

} // namespace editor
