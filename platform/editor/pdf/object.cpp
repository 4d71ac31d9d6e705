/*
 * Lends stable handles for MuPDF objects and moves loose objects into the table that becomes their
 * owner. Every lending function ends in LendAs, which looks a handle up by role and identity
 * before it makes a new one. Adopt and AdoptAsIndirect first copy the value, recording which copy
 * replaces which original, and then TakeHandles uses that record to point the existing handles at
 * the copies. A handle a plug-in holds therefore stays valid across the move.
 */
#include "platform/editor/pdf/object.h"

#include "platform/editor/pdf/values.h"

namespace editor {

HostPdfObj PdfObjectTable::Lend(pdf_obj* value)
{
    const auto lock = LockEngine();
    if (Call(pdf_is_null, value))
        return nullptr;
    return LendAs(Call(pdf_is_stream, value) ? PdfRole::Stream : PdfRole::Plain, value);
}

HostPdfArray PdfObjectTable::LendArray(pdf_obj* value)
{
    return Call(pdf_is_array, value) ? static_cast<HostPdfArray>(Lend(value)) : nullptr;
}

HostPdfDict PdfObjectTable::LendDict(pdf_obj* value)
{
    // Lend would give a stream's handle for a stream, since MuPDF counts a stream as a dictionary
    // too. The Plain role gives its dictionary a separate handle.
    return Call(pdf_is_dict, value) ? static_cast<HostPdfDict>(LendAs(PdfRole::Plain, value))
                                    : nullptr;
}

HostPdfStream PdfObjectTable::LendStream(pdf_obj* value)
{
    return Call(pdf_is_stream, value) ? static_cast<HostPdfStream>(Lend(value)) : nullptr;
}

HostPdfObj PdfObjectTable::LendRaw(pdf_obj* value)
{
    return Call(pdf_is_indirect, value) ? LendAs(PdfRole::Reference, value) : Lend(value);
}

PdfObjRef PdfObjectTable::Adopt(Loan<HostPdfObj> loose)
{
    const PdfObject& object = Use(loose.get());
    // The bytes of a stream belong to a numbered object of a document, so a stream has to go
    // through AdoptAsIndirect.
    if (object.m_role == PdfRole::Stream)
        throw EngineError("only a document can hold a stream");
    if (object.m_table == this)
        throw EngineError("an object cannot hold itself");
    // Copy fills this with pairs of original and copy; Enter looks them up.
    PdfCopies copies;
    PdfObjRef copy = Copy(object.Value(), copies);
    TakeHandles(std::move(loose), copies);
    return copy;
}

int PdfObjectTable::AdoptAsIndirect(Loan<HostPdfObj> loose)
{
    PdfObject& object = Use(loose.get());
    PdfCopies copies;
    const PdfObjRef copy = Copy(object.Value(), copies);
    const PdfObjRef reference(Call(pdf_add_object, m_document, copy.get()));
    if (object.m_role == PdfRole::Stream) {
        // The data a loose stream has kept so far moves into the document, which holds it from now
        // on.
        const BufferRef data = NewBuffer(std::exchange(object.m_looseStreamData, {}));
        Call(pdf_update_stream, m_document, reference.get(), data.get(), /*compressed=*/1);
    }
    // The handle must lead to the new indirect object and not to the direct copy, so that KeyOf
    // finds its number and later lookups by reference meet the same handle.
    copies[object.Value()] = reference.get();
    TakeHandles(std::move(loose), copies);
    return Call(pdf_to_num, reference.get());
}

PdfObjRef PdfObjectTable::Copy(pdf_obj* value) const
{
    PdfCopies copies;
    return Copy(value, copies);
}

PdfObjectTable::Key PdfObjectTable::KeyOf(PdfRole role, pdf_obj* value)
{
    const int number = Call(pdf_to_num, value);
    // References to one object can be separate values in memory, so a numbered object leaves the
    // address out: two values for object 7 both give {role, 7, nullptr}. A direct object has
    // number 0 and is told apart by address.
    return {role, number, number == 0 ? value : nullptr};
}

HostPdfObj PdfObjectTable::LendAs(PdfRole role, pdf_obj* value)
{
    const auto lock = LockEngine();
    const Key key = KeyOf(role, value);
    // Enter may file several handles under one key, hence the multimap; lower_bound picks the
    // first of them.
    auto entry = m_loans.lower_bound(key);
    if (entry == m_loans.end() || entry->first != key)
        entry = m_loans.emplace(key, std::make_shared<PdfObject>(role, Keep(value), *this));
    return entry->second.get();
}

PdfObjRef PdfObjectTable::Copy(pdf_obj* value, PdfCopies& copies) const
{
    const auto rebind = [&](pdf_obj* reference) {
        // A reference is just a number within its document, and in another document the same
        // number names something else. The check is skipped if either side has no document, as
        // with loose objects, and the new reference is bound to this table's document.
        const pdf_document* owner = Call(pdf_get_indirect_document, reference);
        if (owner && m_document && owner != m_document)
            throw EngineError("the reference is to an object of another document");
        return PdfObjRef(Call(pdf_new_indirect, m_document, Call(pdf_to_num, reference),
                              Call(pdf_to_gen, reference)));
    };
    return CopyDirect(value, m_document, rebind, &copies);
}

void PdfObjectTable::TakeHandles(Loan<HostPdfObj> loose, const PdfCopies& copies)
{
    // The object gives up its own table here, which also marks it as no longer loose. The local
    // pointer keeps the table alive until its loans, the handles to inner objects, have moved
    // over.
    const std::unique_ptr<PdfObjectTable> old = std::move(Use(loose.get()).m_ownTable);
    Enter(std::move(loose), copies);
    for (auto& [key, loan] : old->m_loans)
        Enter(std::move(loan), copies);
}

void PdfObjectTable::Enter(Loan<HostPdfObj> loan, const PdfCopies& copies)
{
    PdfObject& object = Use(loan.get());
    const auto copy = copies.find(object.Value());
    // An object that had been removed from the loose one stays apart.
    object.m_value = copy != copies.end() ? Keep(copy->second) : Copy(object.Value());
    object.m_table = this;
    // The key is computed afresh, because the value now has another address or number than in the
    // old table.
    m_loans.emplace(KeyOf(object.m_role, object.Value()), std::move(loan));
}

// A loose object has a table without a document. m_table is read from m_ownTable, so the header
// must declare m_ownTable first.
PdfObject::PdfObject(PdfRole role, PdfObjRef value)
    : m_role(role), m_value(std::move(value)),
      m_ownTable(std::make_unique<PdfObjectTable>(nullptr)), m_table(m_ownTable.get())
{
}

PdfObject::PdfObject(PdfRole role, PdfObjRef value, PdfObjectTable& table)
    : m_role(role), m_value(std::move(value)), m_table(&table)
{
}

HostPdfObjType PdfObject::Type() const
{
    if (m_role == PdfRole::Reference)
        return kPdfObjReference;
    return Engine([&](fz_context* ctx) {
        // A stream and its dictionary both pass pdf_is_dict, so the role decides between them.
        if (pdf_is_dict(ctx, Value()))
            return m_role == PdfRole::Stream ? kPdfObjStream : kPdfObjDict;
        if (pdf_is_array(ctx, Value()))
            return kPdfObjArray;
        if (pdf_is_name(ctx, Value()))
            return kPdfObjName;
        if (pdf_is_string(ctx, Value()))
            return kPdfObjString;
        if (pdf_is_number(ctx, Value()))
            return kPdfObjNumber;
        return pdf_is_bool(ctx, Value()) ? kPdfObjBoolean : kPdfObjNull;
    });
}

int PdfObject::Number() const
{
    // A reference is itself a direct value, although pdf_to_num would give the number of its
    // target.
    return m_role == PdfRole::Reference ? 0 : Call(pdf_to_num, Value());
}

HostPdfDict PdfObject::StreamDict()
{
    return m_table->LendDict(Value());
}

void PdfObject::SetStreamData(std::string_view data, bool encoded)
{
    if (Type() != kPdfObjStream)
        throw EngineError("not a stream");
    // Plain data must not keep the old filter entries, or readers would try to decode it. For
    // encoded data they stay and have to match the bytes.
    if (!encoded) {
        Call(pdf_dict_dels, Value(), "Filter");
        Call(pdf_dict_dels, Value(), "DecodeParms");
    }
    // With the compressed flag MuPDF leaves the filter entries alone. A loose stream has no
    // document to write to, so its data waits for AdoptAsIndirect.
    if (pdf_document* document = m_table->Document())
        Call(pdf_update_stream, document, Value(), NewBuffer(data).get(), /*compressed=*/1);
    else
        m_looseStreamData = data;
}

void PdfObject::SetStreamDict(Loan<HostPdfObj> dict)
{
    // Only a loose object has a table of its own, so this turns away streams that a document has
    // adopted.
    if (!m_ownTable || m_role != PdfRole::Stream || Use(dict.get()).Type() != kPdfObjDict)
        throw EngineError("not a new stream and a dictionary");
    // The dictionary's handles move into this stream's table, and its copy becomes the stream's
    // value.
    m_value = m_table->Adopt(std::move(dict));
}

} // namespace editor
