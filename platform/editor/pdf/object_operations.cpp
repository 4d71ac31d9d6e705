// The host operations on PDF objects of every type but dictionaries.

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/values.h"

using namespace editor;

namespace {

// Wraps a freshly made object that belongs to no document yet. HostPdfArrayAdd shows how such a
// value later enters an array: the array's table adopts it.
HostPdfObj GiveLoose(PdfObjRef value)
{
    return GiveNew<HostPdfObj>(PdfRole::Plain, std::move(value));
}

// The result is borrowed from the array and may be null, since MuPDF answers an index outside the
// array with null. The callers pass that null on to functions that accept it.
pdf_obj* ElementOf(const Held<HostPdfArray>& array, int index)
{
    return Call(pdf_array_get, array->Value(), index);
}

// Null data gives an empty view whatever the size says, so a null pointer with size 5 is never
// read.
std::string_view ViewOf(const void* data, uint32_t size)
{
    return data ? std::string_view(static_cast<const char*>(data), size) : std::string_view();
}

} // namespace

HOST_IMPLEMENTATION(void, HostPdfObjRelease, (HostPdfObj object))
{
    Release(object);
}

HOST_IMPLEMENTATION(HostPdfObjType, HostPdfObjGetType, (HostPdfObj object))
{
    return Held(object)->Type();
}

HOST_IMPLEMENTATION(int, HostPdfObjGetObjNum, (HostPdfObj object))
{
    return Held(object)->Number();
}

// A null handle gives 0, as does an object that is not a number.
HOST_IMPLEMENTATION(int, HostPdfObjGetInteger, (HostPdfObj object))
{
    return object ? Call(pdf_to_int, Held(object)->Value()) : 0;
}

// An object that is itself an array comes back as the same handle under its array type. Otherwise
// the value goes to the object's table, which deals with a reference that leads to an array.
HOST_IMPLEMENTATION(HostPdfArray, HostPdfObjGetArray, (HostPdfObj object))
{
    const Held held(object);
    return held->Type() == kPdfObjArray ? static_cast<HostPdfArray>(object)
                                        : held->Table().LendArray(held->Value());
}

// Follows the same scheme as HostPdfObjGetArray.
HOST_IMPLEMENTATION(HostPdfDict, HostPdfObjGetDict, (HostPdfObj object))
{
    const Held held(object);
    return held->Type() == kPdfObjDict ? static_cast<HostPdfDict>(object)
                                       : held->Table().LendDict(held->Value());
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfNumberNew, (int value))
{
    return GiveLoose(PdfObjRef(Call(pdf_new_int, value)));
}

// The unnamed second argument is accepted but has no effect; the bytes are stored as they are.
HOST_IMPLEMENTATION(HostPdfObj, HostPdfTextNew, (HostByteString bytes, int))
{
    return GiveLoose(NewString(Use(bytes)));
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfTextNewFromUnicode, (const wchar_t* text))
{
    return GiveLoose(NewTextString(text));
}

// Builds a temporary string object and copies its bytes out, so the result matches what
// HostPdfTextNewFromUnicode would store for the same text.
HOST_IMPLEMENTATION(void, HostEncodePdfText, (const wchar_t* text, HostByteString* bytes))
{
    Use(*bytes) = StringOf(NewTextString(text).get());
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfNameNew, (const char* name))
{
    return GiveLoose(PdfObjRef(Call(pdf_new_name, name)));
}

// NewReference comes first because it checks the number against the document and finds the
// generation. Only the copy goes into the handle; the reference bound to the document is dropped
// at the end of the statement.
HOST_IMPLEMENTATION(HostPdfObj, HostPdfReferenceNew, (HostPdfDoc doc, int number))
{
    // Tied to no document, since it may outlive this one.
    return GiveNew<HostPdfObj>(
        PdfRole::Reference,
        PdfObjectTable(nullptr).Copy(NewReference(Held(doc)->Raw(), number).get()));
}

HOST_IMPLEMENTATION(HostPdfArray, HostPdfArrayNew, ())
{
    return GiveNew<HostPdfArray>(PdfRole::Plain, PdfObjRef(Call(pdf_new_array, nullptr, 0)));
}

HOST_IMPLEMENTATION(void, HostPdfArrayRelease, (HostPdfArray array))
{
    Release(array);
}

HOST_IMPLEMENTATION(int, HostPdfArrayGetCount, (HostPdfArray array))
{
    return Call(pdf_array_len, Held(array)->Value());
}

// The element is lent through the array's own table, so its handle is managed where the array's
// other objects are.
HOST_IMPLEMENTATION(HostPdfObj, HostPdfArrayGetElement, (HostPdfArray array, int index))
{
    const Held held(array);
    return held->Table().Lend(ElementOf(held, index));
}

HOST_IMPLEMENTATION(HostPdfArray, HostPdfArrayGetArray, (HostPdfArray array, int index))
{
    const Held held(array);
    return held->Table().LendArray(ElementOf(held, index));
}

// Gives 0 for an index outside the array and for an element that is not a number.
HOST_IMPLEMENTATION(float, HostPdfArrayGetNumber, (HostPdfArray array, int index))
{
    return Call(pdf_to_real, ElementOf(Held(array), index));
}

// Replaces what the byte string held. A null array is answered here and never reaches Held.
HOST_IMPLEMENTATION(void, HostPdfArrayGetString,
                    (HostPdfArray array, int index, HostByteString* bytes))
{
    Use(*bytes) = array ? StringOf(ElementOf(Held(array), index)) : "";
}

HOST_IMPLEMENTATION(int, HostPdfArrayAdd, (HostPdfArray array, HostPdfObj value))
{
    // Ownership of the value passes to this function before the array is looked up. The array's
    // table then adopts it, and the adopted object is what gets pushed, not necessarily the one
    // passed in. The array keeps its own reference, so the local one may go at the end.
    auto loose = Loan<HostPdfObj>::Take(value);
    const Held held(array);
    const PdfObjRef adopted = held->Table().Adopt(std::move(loose));
    Call(pdf_array_push, held->Value(), adopted.get());
    return true;
}

HOST_IMPLEMENTATION(int, HostPdfArrayAddInteger, (HostPdfArray array, int value))
{
    Call(pdf_array_push_int, Held(array)->Value(), value);
    return true;
}

HOST_IMPLEMENTATION(int, HostPdfArrayAddNumber, (HostPdfArray array, float value))
{
    Call(pdf_array_push_real, Held(array)->Value(), value);
    return true;
}

// A stream starts as an empty dictionary bound to no document; HostPdfStreamInit or
// HostPdfStreamSetData supplies the bytes afterwards.
HOST_IMPLEMENTATION(HostPdfStream, HostPdfStreamNew, ())
{
    return GiveNew<HostPdfStream>(PdfRole::Stream, PdfObjRef(Call(pdf_new_dict, nullptr, 0)));
}

// Takes over the dictionary handle, then sets the dictionary before the data. The bytes count as
// already encoded, so they must be in the form that the dictionary's filters describe.
HOST_IMPLEMENTATION(int, HostPdfStreamInit,
                    (HostPdfStream stream, const void* data, uint32_t size, HostPdfDict dict))
{
    auto loose = Loan<HostPdfObj>::Take(dict);
    const Held held(stream);
    held->SetStreamDict(std::move(loose));
    held->SetStreamData(ViewOf(data, size), /*encoded=*/true);
    return true;
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfStreamGetDict, (HostPdfStream stream))
{
    return Held(stream)->StreamDict();
}

// Here the caller says whether the bytes are encoded, and the dictionary is not replaced. The last
// argument is ignored.
HOST_IMPLEMENTATION(int, HostPdfStreamSetData,
                    (HostPdfStream stream, const void* data, uint32_t size, int encoded, int))
{
    Held(stream)->SetStreamData(ViewOf(data, size), encoded);
    return true;
}

HOST_IMPLEMENTATION(HostPdfDict, HostFormXObjectGetDict, (HostFormXObject form))
{
    return Held(form)->StreamDict();
}
