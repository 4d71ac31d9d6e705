// The account's default signature and initials, and the final images of a signing.

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"
#include "sandbox/model/final_image.h"
#include "sandbox/routes/routes.h"

namespace sandbox {
namespace {

std::string FieldType(const Call& call)
{
    return call.OneOf("fieldType", {"signature", "initial"});
}

// Looks the id up with find, as the account is const and a missing default has to be refused, not
// added as an empty entry. Callers that can do without a default must check for one first.
std::filesystem::path DefaultImagePath(const State& state, const Account& account,
                                       const std::string& fieldType)
{
    const auto found = account.defaultImageIds.find(fieldType);
    if (found == account.defaultImageIds.end())
        throw Refusal("Default " + fieldType + " details not be found.");
    return state.ImagePath(found->second);
}

// Stores the image under a new id and makes it the account's default for the field type. The image
// name, input type and sign type are read from the call but not kept.
Reply SaveDefault(Service& service, Call& call)
{
    // Must be a reference, or the new id would be set on a copy and lost.
    Account& account = AccountOf(service, AuthorizeAccess(service, call));
    const std::string fieldType = FieldType(call);
    call.Text("imageName");
    call.OneOf("inputType", {"base64"});
    if (call.Has("signType"))
        call.OneOf("signType", {"typed", "drawn", "image"});

    // The new image is read and added before the old one is touched, so a failure here leaves the
    // old default in place.
    const std::string id = service.state.AddImage(call.Png("source"));
    // The first save has no old image, and DefaultImagePath would refuse it. The removal must also
    // come before the id is replaced, or it would delete the new file.
    if (account.defaultImageIds.contains(fieldType))
        std::filesystem::remove(DefaultImagePath(service.state, account, fieldType));
    account.defaultImageIds[fieldType] = id;
    return Success();
}

Reply DeleteDefault(Service& service, Call& call)
{
    Account& account = AccountOf(service, AuthorizeAccess(service, call));
    // This request is a GET, so the field type comes from the query and is checked here instead of
    // by FieldType.
    const std::string fieldType = call.Query("fieldType");
    if (fieldType != "signature" && fieldType != "initial")
        throw Refusal("The field type is missing or unknown.");
    // The path is found through the entry, so the file goes before the entry does. A missing file
    // is no error to remove, and the entry is then still erased.
    std::filesystem::remove(DefaultImagePath(service.state, account, fieldType));
    account.defaultImageIds.erase(fieldType);
    return Success();
}

Reply GetImage(Service& service, Call& call)
{
    const Account& account = AccountOf(service, AuthorizeAccess(service, call));
    const std::string fieldType = FieldType(call);
    // An image sent with the call wins over the stored default, and is widened to make room for
    // the details. The default is used as it was stored.
    const std::string png = call.Has("imageSource")
                                ? WidenForDetails(call.Png("imageSource"))
                                : ReadFile(DefaultImagePath(service.state, account, fieldType));
    // Taken once, so that the time drawn into the image and the one in addDateTime are the same.
    const std::string time = FormatNow("%Y-%m-%d %H:%M:%S UTC");
    const std::string withDetails =
        DrawDetailsUnder(png, {account.Name(), time, "ID " + account.UserId()});
    return Success(Object({{"imageSource", ToBase64(png)},
                           {"imageSourceWithDetails", ToBase64(withDetails)},
                           {"signerName", account.Name()},
                           {"signerId", account.UserId()},
                           {"addDateTime", time}}));
}

} // namespace

Routes SignatureImageRoutes()
{
    return {
        {"POST", "/api/parties/saveDefaultSignature", Dialect::Api, SaveDefault},
        {"GET", "/api/parties/deleteDefaultSignImage", Dialect::Api, DeleteDefault},
        {"POST", "/api/parties/getPartySignImage", Dialect::Api, GetImage},
    };
}

} // namespace sandbox
