// The host operations on PDF dictionaries.

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/geometry.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/values.h"

using namespace editor;

namespace {

// One key of a dictionary, which may have no value yet.
class Entry {
public:
    Entry(HostPdfDict dict, const char* key) : m_dict(dict), m_key(key) {}

    pdf_obj* Value() const { return Call(pdf_dict_gets, m_dict->Value(), m_key); }
    PdfObjectTable& Table() const { return m_dict->Table(); }

    template <class Handle>
    Handle LendWith(Handle (PdfObjectTable::*lend)(pdf_obj*)) const
    {
        return (Table().*lend)(Value());
    }

    // True, for the operation to return: a failure throws.
    bool Set(const PdfObjRef& value) const
    {
        Call(pdf_dict_puts, m_dict->Value(), m_key, value.get());
        return true;
    }

    // Stores what that function of MuPDF makes.
    template <class Make, class... Arguments>
    bool SetNew(Make* make, Arguments... arguments) const
    {
        return Set(PdfObjRef(Call(make, arguments...)));
    }

    bool SetCopy(pdf_obj* value) const { return Set(Table().Copy(value)); }

private:
    Held<HostPdfDict> m_dict;
    const char* m_key;
};

bool SetLoose(HostPdfDict dict, const char* key, HostPdfObj value)
{
    auto loose = Loan<HostPdfObj>::Take(value);
    const Entry entry(dict, key);
    return entry.Set(entry.Table().Adopt(std::move(loose)));
}

bool SetReferenceTo(HostPdfDict dict, const char* key, HostPdfDoc doc, HostPdfObj object)
{
    const Held held(object);
    return held->Number() != 0 && held->Table().Document() == Use(doc).Raw() &&
           Entry(dict, key).SetCopy(held->Value());
}

} // namespace

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDictNew, ())
{
    return GiveNew<HostPdfDict>(PdfRole::Plain, PdfObjRef(Call(pdf_new_dict, nullptr, 0)));
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfDictGetRawElement, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).LendWith(&PdfObjectTable::LendRaw);
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfDictGetElement, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).LendWith(&PdfObjectTable::Lend);
}

HOST_IMPLEMENTATION(HostPdfArray, HostPdfDictGetArray, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).LendWith(&PdfObjectTable::LendArray);
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDictGetDict, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).LendWith(&PdfObjectTable::LendDict);
}

HOST_IMPLEMENTATION(HostPdfStream, HostPdfDictGetStream, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).LendWith(&PdfObjectTable::LendStream);
}

HOST_IMPLEMENTATION(void, HostPdfDictGetString,
                    (HostPdfDict dict, const char* key, HostByteString* bytes))
{
    Use(*bytes) = dict ? StringOf(Entry(dict, key).Value()) : "";
}

HOST_IMPLEMENTATION(void, HostPdfDictGetUnicodeText,
                    (HostPdfDict dict, const char* key, HostWideString* text))
{
    Use(*text) = dict ? TextOf(Entry(dict, key).Value()) : L"";
}

HOST_IMPLEMENTATION(int, HostPdfDictGetInteger, (HostPdfDict dict, const char* key))
{
    return Call(pdf_to_int, Entry(dict, key).Value());
}

HOST_IMPLEMENTATION(int, HostPdfDictGetBoolean, (HostPdfDict dict, const char* key))
{
    return Call(pdf_to_bool, Entry(dict, key).Value());
}

HOST_IMPLEMENTATION(HostFloatRect, HostPdfDictGetRect, (HostPdfDict dict, const char* key))
{
    const Entry entry(dict, key);
    return Call(pdf_is_array, entry.Value()) ? ToHost(Call(pdf_to_rect, entry.Value()))
                                             : HostFloatRect();
}

HOST_IMPLEMENTATION(int, HostPdfDictHasKey, (HostPdfDict dict, const char* key))
{
    return Entry(dict, key).Value() != nullptr;
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfDictSetNewElement,
                    (HostPdfDict dict, const char* key, HostPdfObjType type))
{
    if (type != kPdfObjDict && type != kPdfObjArray)
        return nullptr;
    const Entry entry(dict, key);
    entry.SetNew(type == kPdfObjDict ? pdf_new_dict : pdf_new_array, entry.Table().Document(), 0);
    return entry.LendWith(&PdfObjectTable::Lend);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetElementCopy,
                    (HostPdfDict dict, const char* key, HostPdfObj value))
{
    const Held held(value);
    if (held->Type() == kPdfObjStream)
        return false;
    return Entry(dict, key).SetCopy(held->Number() != 0 ? Call(pdf_resolve_indirect, held->Value())
                                                        : held->Value());
}

HOST_IMPLEMENTATION(int, HostPdfDictSetDirectElement,
                    (HostPdfDict dict, const char* key, HostPdfObj value))
{
    return SetLoose(dict, key, value);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetElement,
                    (HostPdfDict dict, const char* key, HostPdfObj value, HostPdfDoc doc))
{
    return Held(value)->Number() != 0 ? SetReferenceTo(dict, key, doc, value)
                                      : SetLoose(dict, key, value);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetName, (HostPdfDict dict, const char* key, const char* name))
{
    return Entry(dict, key).SetNew(pdf_new_name, name);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetString,
                    (HostPdfDict dict, const char* key, HostByteString bytes))
{
    return Entry(dict, key).Set(NewString(Use(bytes)));
}

HOST_IMPLEMENTATION(int, HostPdfDictSetInteger, (HostPdfDict dict, const char* key, int value))
{
    return Entry(dict, key).SetNew(pdf_new_int, value);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetNumber, (HostPdfDict dict, const char* key, float value))
{
    return Entry(dict, key).SetNew(pdf_new_real, value);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetBoolean, (HostPdfDict dict, const char* key, int value))
{
    return Entry(dict, key).SetCopy(value ? PDF_TRUE : PDF_FALSE);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetReference,
                    (HostPdfDict dict, const char* key, HostPdfDoc doc, int number))
{
    return Entry(dict, key).SetCopy(NewReference(Use(doc).Raw(), number).get());
}

HOST_IMPLEMENTATION(int, HostPdfDictSetReferenceToObject,
                    (HostPdfDict dict, const char* key, HostPdfDoc doc, HostPdfObj indirectObject))
{
    return SetReferenceTo(dict, key, doc, indirectObject);
}

HOST_IMPLEMENTATION(int, HostPdfDictSetRect,
                    (HostPdfDict dict, const char* key, HostFloatRect rect))
{
    const Entry entry(dict, key);
    return entry.SetNew(pdf_new_rect, entry.Table().Document(), ToEngine(rect));
}

HOST_IMPLEMENTATION(int, HostPdfDictSetMatrix,
                    (HostPdfDict dict, const char* key, HostMatrix matrix))
{
    const Entry entry(dict, key);
    return entry.SetNew(pdf_new_matrix, entry.Table().Document(), ToEngine(matrix));
}

HOST_IMPLEMENTATION(int, HostPdfDictRemoveKey, (HostPdfDict dict, const char* key))
{
    Call(pdf_dict_dels, Held(dict)->Value(), key);
    return true;
}
