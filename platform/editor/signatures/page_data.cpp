#include "platform/editor/signatures/page_data.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/sign_obj.h"

#include <algorithm>

namespace editor {
namespace {

constexpr std::pair<const char*, int SignatureProperties::*> kNumbers[] = {
    {"Kind", &SignatureProperties::kind},
    {"Order", &SignatureProperties::order},
    {"Width", &SignatureProperties::width},
    {"Height", &SignatureProperties::height},
    {"SizeMode", &SignatureProperties::sizeMode},
    {"WidthPercent", &SignatureProperties::widthPercent},
    {"HeightPercent", &SignatureProperties::heightPercent},
};

HostPdfDict Descend(HostPdfDict dict, std::initializer_list<const char*> keys, bool create)
{
    for (const char* key : keys) {
        if (create && !HostPdfDictGetDict(dict, key))
            HostPdfDictSetNewElement(dict, key, kPdfObjDict);
        dict = HostPdfDictGetDict(dict, key);
    }
    return dict;
}

std::string StringIn(HostPdfDict dict, const char* key)
{
    HostByteStringGuard bytes;
    HostPdfDictGetString(dict, key, bytes.put());
    return bytes.str();
}

bool PutString(HostPdfDict dict, const char* key, std::string_view bytes)
{
    return HostPdfDictSetString(dict, key, HostByteStringGuard(bytes).get());
}

// Names and pages by turns, sorted by name; null when the document has none.
pdf_obj* PageNames(PdfDocument& document)
{
    return Call(pdf_dict_getp, document.Catalog(), "Names/Pages/Names");
}

int NumberAt(pdf_obj* names, int index)
{
    return Call(pdf_to_num, Call(pdf_array_get, names, index));
}

// Where the name stands, or would stand.
int PositionOf(pdf_obj* names, const std::string& name)
{
    int position = 0;
    while (position + 1 < Call(pdf_array_len, names) &&
           StringOf(Call(pdf_array_get, names, position)) < name)
        position += 2;
    return position;
}

} // namespace

SignatureProperties ReadProperties(HostPdfDict page)
{
    const HostPdfDict data = HostSignObjGetPageDataDict(page, false);
    SignatureProperties properties;
    properties.id = StringIn(data, "Id");
    properties.name = FromUtf8(StringIn(data, "Name"));
    properties.creator = StringIn(data, "Creator");
    for (const auto& [key, member] : kNumbers)
        properties.*member = HostPdfDictGetInteger(data, key);
    properties.deleteOnClose = HostPdfDictGetBoolean(data, "CloseDel");
    return properties;
}

bool WriteProperties(HostPdfDict page, const SignatureProperties& properties)
{
    const HostPdfDict data = HostSignObjGetPageDataDict(page, true);
    const auto putNumber = [&](const auto& number) {
        return HostPdfDictSetInteger(data, number.first, properties.*number.second) != 0;
    };
    return PutString(data, "Id", properties.id) &&
           PutString(data, "Name", ToUtf8(properties.name)) &&
           PutString(data, "Creator", properties.creator) &&
           std::ranges::all_of(kNumbers, putNumber) &&
           HostPdfDictSetBoolean(data, "CloseDel", properties.deleteOnClose);
}

void RemovePageNames(HostPdfDoc doc, int pageIndex)
{
    PdfDocument& document = Use(doc);
    pdf_obj* names = PageNames(document);
    const int page = Call(pdf_to_num, document.PageObject(pageIndex));
    for (int position = Call(pdf_array_len, names) / 2 * 2 - 2; position >= 0; position -= 2) {
        if (NumberAt(names, position + 1) == page) {
            Call(pdf_array_delete, names, position + 1);
            Call(pdf_array_delete, names, position);
        }
    }
}

HOST_IMPLEMENTATION(HostPdfDict, HostSignObjGetPageDataDict, (HostPdfDict page, int create))
{
    return Descend(page, {"PieceInfo", "VelmorEditor", "Private"}, create);
}

HOST_IMPLEMENTATION(int, HostSignObjSetPageName,
                    (HostPdfDoc doc, HostPdfDict page, const wchar_t* name))
{
    const HostPdfDict tree = Descend(HostPdfDocGetRoot(doc), {"Names", "Pages"}, true);
    if (!HostPdfDictGetArray(tree, "Names") &&
        !HostPdfDictSetNewElement(tree, "Names", kPdfObjArray))
        return false;

    pdf_obj* names = PageNames(Use(doc));
    const std::string key = ToUtf8(name);
    const int position = PositionOf(names, key);
    Call(pdf_array_insert, names, Use(page).Value(), position);
    Call(pdf_array_insert, names, NewString(key).get(), position);
    return true;
}

HOST_IMPLEMENTATION_FAILING_WITH(-1, int, HostSignObjFindNamedPage,
                                 (HostPdfDoc doc, const wchar_t* name))
{
    PdfDocument& document = Use(doc);
    pdf_obj* names = PageNames(document);
    const std::string key = ToUtf8(name);
    for (int position = 0; position + 1 < Call(pdf_array_len, names); position += 2) {
        if (StringOf(Call(pdf_array_get, names, position)) != key)
            continue;
        for (int index = 0; index < document.PageCount(); ++index) {
            if (Call(pdf_to_num, document.PageObject(index)) == NumberAt(names, position + 1))
                return index;
        }
    }
    return -1;
}

} // namespace editor
