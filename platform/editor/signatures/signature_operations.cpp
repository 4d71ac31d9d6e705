#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/signatures/pending_properties.h"
#include "platform/editor/signatures/stored_signature.h"

namespace editor {
namespace {

StoredSignature::Facts& FactsOf(HostSignObj object)
{
    return Use(object).facts;
}

SignatureProperties& PropertiesOf(HostSignObj object)
{
    return FactsOf(object).properties;
}

StoredSignature::NaturalSize& NaturalSizeToSet(HostSignObj object)
{
    auto& size = FactsOf(object).naturalSize;
    if (!size)
        size = StoredSignature::NaturalSize{};
    return *size;
}

void Keep(HostSignObj object, int SignatureProperties::*member, int value)
{
    if (std::exchange(PropertiesOf(object).*member, value) != value)
        Use(object).KeepProperties();
}

} // namespace

HOST_IMPLEMENTATION(HostSignObj, HostSignObjNew, ())
{
    return GiveNew<HostSignObj>();
}

HOST_IMPLEMENTATION(void, HostSignObjDestroy, (HostSignObj object))
{
    Release(object);
}

HOST_IMPLEMENTATION(int, HostSignObjPrepare, (HostSignObj object))
{
    return Use(object).Prepare();
}

HOST_IMPLEMENTATION(int, HostSignObjCommit, (HostSignObj object))
{
    return Use(object).Commit();
}

HOST_IMPLEMENTATION(int, HostSignObjDelete, (HostSignObj object))
{
    return Use(object).DeletePage();
}

HOST_IMPLEMENTATION(int, HostSignObjImportPdf,
                    (HostSignObj object, const wchar_t* sourcePath, HostWideString* preparedPath,
                     int pageIndex, bool))
{
    const auto document = PdfDocument::OpenFile(sourcePath).document;
    if (!document || !document->PageObject(pageIndex))
        return 0;
    const bool needsCopy = document->WasRepaired() || document->IsEncrypted();
    if (needsCopy && !document->SaveToFile(Use(*preparedPath), {PdfSecurity::Kind::None}))
        return 0;
    FactsOf(object).path = needsCopy ? Use(*preparedPath) : sourcePath;
    FactsOf(object).pageIndex = pageIndex;
    return kSignImportAccepted;
}

HOST_IMPLEMENTATION(HostBitmap, HostSignObjGetBitmap, (HostSignObj object))
{
    return Use(object).Picture();
}

HOST_IMPLEMENTATION(void, HostSignObjSetBitmap, (HostSignObj object, HostBitmap bitmap))
{
    Use(object).picture = bitmap ? Loan<HostBitmap>::Take(bitmap) : Loan<HostBitmap>();
}

HOST_IMPLEMENTATION(void, HostSignObjSetPage, (HostSignObj object, HostPdfPage page))
{
    Use(object).TakeFromPage(Use(page));
}

HOST_IMPLEMENTATION(void, HostSignObjSetInMemory, (HostSignObj object, int inMemory))
{
    FactsOf(object).inMemory = inMemory;
}

HOST_IMPLEMENTATION(void, HostSignObjGetFilePath, (HostSignObj object, HostWideString* path))
{
    Use(*path) = FactsOf(object).path;
}

HOST_IMPLEMENTATION(void, HostSignObjSetFilePath, (HostSignObj object, HostWideString* path))
{
    FactsOf(object).path = Use(*path);
}

HOST_IMPLEMENTATION(int, HostSignObjGetPageIndex, (HostSignObj object))
{
    return FactsOf(object).pageIndex;
}

HOST_IMPLEMENTATION(void, HostSignObjSetPageIndex, (HostSignObj object, int index))
{
    FactsOf(object).pageIndex = index;
}

HOST_IMPLEMENTATION(int, HostSignObjGetPassword, (HostSignObj object, HostByteString* password))
{
    return static_cast<int>((Use(*password) = FactsOf(object).password).size());
}

HOST_IMPLEMENTATION(void, HostSignObjSetPassword, (HostSignObj object, const char* const* password))
{
    FactsOf(object).password = *password;
}

HOST_IMPLEMENTATION(void, HostSignObjGetGuid, (HostSignObj object, HostWideString* guid))
{
    Use(*guid) = FactsOf(object).guid;
}

HOST_IMPLEMENTATION(void, HostSignObjSetGuid, (HostSignObj object, HostWideString* guid))
{
    FactsOf(object).guid = Use(*guid);
}

HOST_IMPLEMENTATION(void, HostSignObjSetName, (HostSignObj object, HostWideString* name))
{
    PropertiesOf(object).name = Use(*name);
}

HOST_IMPLEMENTATION(void, HostSignObjSetCreator, (HostSignObj object, HostByteString* creator))
{
    PropertiesOf(object).creator = Use(*creator);
}

HOST_IMPLEMENTATION(void, HostSignObjSetKind, (HostSignObj object, int kind))
{
    PropertiesOf(object).kind = kind;
}

HOST_IMPLEMENTATION(void, HostSignObjSetDeleteOnClose, (HostSignObj object, int deleted))
{
    PropertiesOf(object).deleteOnClose = deleted;
}

HOST_IMPLEMENTATION(float, HostSignObjGetImageWidth, (HostSignObj object))
{
    return Use(object).Natural().width;
}

HOST_IMPLEMENTATION(float, HostSignObjGetImageHeight, (HostSignObj object))
{
    return Use(object).Natural().height;
}

HOST_IMPLEMENTATION(void, HostSignObjSetImageWidth, (HostSignObj object, float width))
{
    NaturalSizeToSet(object).width = width;
}

HOST_IMPLEMENTATION(void, HostSignObjSetImageHeight, (HostSignObj object, float height))
{
    NaturalSizeToSet(object).height = height;
}

HOST_IMPLEMENTATION(int, HostSignObjIsRotated, (HostSignObj object))
{
    return Use(object).Natural().rotated;
}

HOST_IMPLEMENTATION(int, HostSignObjGetOrder, (HostSignObj object))
{
    return PropertiesOf(object).order;
}

HOST_IMPLEMENTATION(int, HostSignObjGetWidth, (HostSignObj object))
{
    return PropertiesOf(object).width;
}

HOST_IMPLEMENTATION(int, HostSignObjGetHeight, (HostSignObj object))
{
    return PropertiesOf(object).height;
}

HOST_IMPLEMENTATION(void, HostSignObjSetOrder, (HostSignObj object, int order))
{
    Keep(object, &SignatureProperties::order, order);
}

HOST_IMPLEMENTATION(void, HostSignObjSetWidth, (HostSignObj object, int width))
{
    Keep(object, &SignatureProperties::width, width);
}

HOST_IMPLEMENTATION(void, HostSignObjSetHeight, (HostSignObj object, int height))
{
    Keep(object, &SignatureProperties::height, height);
}

HOST_IMPLEMENTATION(void, HostSignObjSetWidthPercent, (HostSignObj object, int percent))
{
    Keep(object, &SignatureProperties::widthPercent, percent);
}

HOST_IMPLEMENTATION(void, HostSignObjSetHeightPercent, (HostSignObj object, int percent))
{
    Keep(object, &SignatureProperties::heightPercent, percent);
}

HOST_IMPLEMENTATION(void, HostSignObjSetSizeMode, (HostSignObj object, int mode))
{
    Keep(object, &SignatureProperties::sizeMode, mode);
    // The user has chosen this size, so it does not wait for the editor's end.
    The<PendingProperties>().WriteAll();
}

} // namespace editor
