// The built-in digital-signature plug-in: its table, which makes signature fields, signs them with
// a plug-in's handler and adds validation information.

#include "platform/editor/core/tables.h"
#include "platform/editor/extensions/signature/document_form.h"
#include "platform/editor/extensions/signature/signing.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

int RegisterHandler(const SignatureHandlerCallbacks* handler)
{
    return The<SignatureComponent>().RegisterHandler(handler);
}

HostPdfDict CreateField(HostDoc doc, int kind)
{
    // The one kind that is made here is the electronic signature field; another kind gets null.
    if (kind != kSignatureFieldElectronic)
        return nullptr;
    Document& document = Use(doc);
    const PdfObjRef field = FormOf(document).NewSignatureField();
    // The local reference keeps the field alive until the dictionary has been lent, which is done
    // under the engine lock.
    const auto lock = LockEngine();
    return document.Pdf().Objects().LendDict(field.get());
}

int PlaceField(HostPageView view, HostPdfDict field, const HostFloatRect* rect)
{
    const PageView& page = Use(view);
    Document& document = page.View().GetDocument();
    const Held<HostPdfDict> dict(field);
    // The dictionary has to come from the same PDF as the page that the view shows; one from
    // another document is refused before the form is touched.
    if (!rect || dict->Table().Document() != document.Pdf().Raw())
        return false;
    FormOf(document).PlaceField(page.Index(), dict->Value(), *rect);
    return true;
}

uint8_t SignField(const SignParamBlock* params, const SignFieldBlock* field)
{
    // A null block ends the expression with 0 before either pointer is dereferenced.
    return params && field && The<SignatureComponent>().SignField(*params, *field);
}

uint8_t SignFieldEx(const SignParamBlock* params, const SignFieldBlock* field, int)
{
    // The unnamed last argument has no effect, so both entries behave alike.
    return SignField(params, field);
}

int AddValidation(HostDoc doc)
{
    return AddValidationInfo(Use(doc));
}

void PublishSignatureTable()
{
    // The table has to exist before its entries are set, since each SetTableEntry call stores one
    // function under its selector in it.
    const HostHft table =
        PublishTable(kSignatureTableName, kSignatureTableVersion, kSignatureTableSize);
    SetTableEntry<RegisterHandler>(table, SignatureExtRegisterHandler);
    SetTableEntry<CreateField>(table, SignatureExtCreateField);
    SetTableEntry<PlaceField>(table, SignatureExtPlaceField);
    SetTableEntry<SignField>(table, SignatureExtSignField);
    SetTableEntry<SignFieldEx>(table, SignatureExtSignFieldEx);
    SetTableEntry<AddValidation>(table, SignatureExtAddValidationInfo);
}

// The object only names the plug-in and hands over the function that publishes the table; with
// OnDemand that is not asked for at startup.
const BuiltInPlugin kSignaturePlugin(kSignaturePluginName, BuiltInPlugin::Start::OnDemand,
                                     PublishSignatureTable);

} // namespace
} // namespace editor
