#include "platform/editor/pdf/annotation_list.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>

namespace editor {
namespace {

int NumberOf(const PdfObjRef& entry)
{
    return Call(pdf_to_num, entry.get());
}

void SetList(const PdfPage& page, const std::vector<PdfObjRef>& entries)
{
    const PdfObjRef list(Call(pdf_new_array, page.Document()->Raw(), 1));
    for (const PdfObjRef& entry : entries)
        Call(pdf_array_push, list.get(), entry.get());
    Call(pdf_dict_puts, page.Object(), "Annots", list.get());
}

} // namespace

std::vector<PdfObjRef> ListedAnnotations(const PdfPage& page)
{
    const auto lock = LockEngine();
    pdf_obj* list = Call(pdf_dict_gets, page.Object(), "Annots");
    const int count = Call(pdf_array_len, list);
    std::vector<PdfObjRef> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(Keep(Call(pdf_array_get, list, i)));
    return entries;
}

int PlaceInList(const PdfPage& page, int objectNumber)
{
    const std::vector<PdfObjRef> entries = ListedAnnotations(page);
    const auto found = std::ranges::find(entries, objectNumber, NumberOf);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

void AddToList(const PdfPage& page, pdf_obj* annotation, int place)
{
    std::vector<PdfObjRef> entries = ListedAnnotations(page);
    entries.insert(entries.begin() + std::clamp(place, 0, static_cast<int>(entries.size())),
                   Keep(annotation));
    SetList(page, entries);
}

int RemoveFromList(const PdfPage& page, int objectNumber)
{
    const int place = PlaceInList(page, objectNumber);
    if (place >= 0) {
        std::vector<PdfObjRef> entries = ListedAnnotations(page);
        std::erase_if(entries, [&](const auto& entry) { return NumberOf(entry) == objectNumber; });
        SetList(page, entries);
    }
    return place;
}

} // namespace editor
