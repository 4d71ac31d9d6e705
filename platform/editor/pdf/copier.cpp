#include "platform/editor/pdf/copier.h"

#include "platform/editor/pdf/values.h"

namespace editor {

PdfObjRef CopyDirect(pdf_obj* value, pdf_document* target, const ReferenceMapper& mapReference,
                     PdfCopies* copies)
{
    const auto copyPart = [&](pdf_obj* part) {
        return CopyDirect(part, target, mapReference, copies);
    };
    PdfObjRef copy;
    if (Call(pdf_is_indirect, value)) {
        copy = mapReference(value);
    } else if (Call(pdf_is_array, value)) {
        const int count = Call(pdf_array_len, value);
        copy.reset(Call(pdf_new_array, target, count));
        for (int i = 0; i < count; ++i)
            Call(pdf_array_push, copy.get(), copyPart(Call(pdf_array_get, value, i)).get());
    } else if (Call(pdf_is_dict, value)) {
        const int count = Call(pdf_dict_len, value);
        copy.reset(Call(pdf_new_dict, target, count));
        for (int i = 0; i < count; ++i) {
            Call(pdf_dict_put, copy.get(), Call(pdf_dict_get_key, value, i),
                 copyPart(Call(pdf_dict_get_val, value, i)).get());
        }
    } else {
        copy = Keep(value);
    }
    if (copies)
        (*copies)[value] = copy.get();
    return copy;
}

bool IsDocumentStructure(pdf_obj* object)
{
    const pdf_obj* type = Call(pdf_resolve_indirect, Call(pdf_dict_gets, object, "Type"));
    return type == PDF_NAME(Page) || type == PDF_NAME(Pages) || type == PDF_NAME(Catalog);
}

ObjectCopier::ObjectCopier(pdf_document* target, int firstNumber, Predicate leftBehind)
    : m_target(target), m_nextNumber(firstNumber), m_leftBehind(std::move(leftBehind))
{
}

PdfObjRef ObjectCopier::Copy(pdf_obj* value)
{
    // Looking behind a reference may make MuPDF repair the file and drop what it had read.
    const PdfObjRef kept = Keep(value);
    return CopyDirect(value, m_target, [&](pdf_obj* reference) { return MapReference(reference); });
}

PdfObjRef ObjectCopier::Substitute(pdf_obj* original, PdfObjRef content)
{
    const int number = m_nextNumber++;
    m_newNumbers.emplace(Call(pdf_to_num, original), number);
    m_waiting.push_back({number, std::move(content)});
    return ReferenceTo(number);
}

void ObjectCopier::Commit()
{
    std::vector<Indirect> copies;
    for (; !m_waiting.empty(); m_waiting.pop_front())
        copies.push_back(CopyIndirect(m_waiting.front()));
    if (copies.empty())
        return;
    // Makes room for all at once; MuPDF would enlarge its table for each object.
    Call(pdf_get_incremental_xref_entry, m_target, m_nextNumber - 1);
    for (const Indirect& copy : copies) {
        Call(pdf_update_object, m_target, copy.number, copy.value.get());
        if (copy.data) {
            Call(pdf_update_stream, m_target, ReferenceTo(copy.number).get(), copy.data.get(),
                 /*compressed=*/1);
        }
    }
}

PdfObjRef ObjectCopier::MapReference(pdf_obj* reference)
{
    if (const auto known = m_newNumbers.find(Call(pdf_to_num, reference));
        known != m_newNumbers.end())
        return ReferenceTo(known->second);
    if (Call(pdf_is_null, reference) || (m_leftBehind && m_leftBehind(reference)))
        return nullptr;
    return Substitute(reference, Keep(reference));
}

PdfObjRef ObjectCopier::ReferenceTo(int number) const
{
    return PdfObjRef(Call(pdf_new_indirect, m_target, number, 0));
}

ObjectCopier::Indirect ObjectCopier::CopyIndirect(const Indirect& original)
{
    pdf_obj* const value = original.value.get();
    Indirect copy{original.number, Copy(Call(pdf_resolve_indirect, value))};
    if (Call(pdf_is_stream, value))
        copy.data.reset(Call(pdf_load_raw_stream, value));
    return copy;
}

} // namespace editor
