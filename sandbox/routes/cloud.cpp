// The cloud account: signing in, its web services, and the images saved online.

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"
#include "sandbox/routes/routes.h"

#include <algorithm>
#include <ranges>

namespace sandbox {
namespace {

Reply Data(const Json::Value& data = Json::objectValue)
{
    return JsonReply(Object({{"ret", 0}, {"data", data}}));
}

Grant AuthorizeCloud(Service& service, Call& call)
{
    return Authorize(service, call, TokenKind::Cloud, call.BearerToken());
}

// The web services take the token in the one place that /cloud/services announces.
Grant AuthorizeWebService(Service& service, Call& call)
{
    const std::string token =
        service.state.bearerSupported ? call.BearerToken() : call.Query("access-token");
    return Authorize(service, call, TokenKind::Cloud, token);
}

Json::Value NameOf(const Account& account)
{
    return Object({{"email", account.email},
                   {"firstName", account.firstName},
                   {"lastName", account.lastName}});
}

Reply ListAccounts(Service& service, Call&)
{
    Json::Value data;
    for (const Account& account : service.state.accounts)
        data["accounts"].append(NameOf(account));
    return Data(data);
}

Reply SignIn(Service& service, Call& call)
{
    const Account* account = service.state.FindAccount(call.Text("email"));
    if (!account)
        throw Refusal("No sandbox account has this e-mail address.");

    const Grant grant{TokenKind::Cloud, account->email};
    call.Note(grant);
    Json::Value data = NameOf(*account);
    data["token"] = service.state.tokens.Issue(grant);
    data["userId"] = account->UserId();
    data["region"] = account->region;
    data["tenantId"] = account->tenantId;
    return Data(data);
}

Reply SignOut(Service& service, Call& call)
{
    AuthorizeCloud(service, call);
    service.state.tokens.Revoke(call.BearerToken());
    return Data();
}

Reply ListServices(Service& service, Call& call)
{
    const Json::Value services =
        Object({{"vcp_users_jwt", call.origin + "/cloud/jwt"},
                {"vcp_get_users_by_jwt", call.origin + "/cloud/user"},
                {"vcp_signature", call.origin + "/cloud/signature?access-token=%s&source=editor"},
                {"vcp_sign_up", call.origin + "/cloud/signup"}});
    return Data(Object({{"bearer", service.state.bearerSupported}, {"services", services}}));
}

Reply IssueTicket(Service& service, Call& call)
{
    const Grant grant = AuthorizeCloud(service, call);
    call.Text("returnUrl");
    return Data(Object({{"ticket", service.state.tokens.Issue({TokenKind::Ticket, grant.email})}}));
}

Reply UploadImage(Service& service, Call& call)
{
    Account& account = AccountOf(service, AuthorizeCloud(service, call));
    call.OneOf("contentType", {"image/png"});
    const std::string id = service.state.AddImage(call.Png("data"));
    account.cloudImageIds.push_back(id);
    return Data(Object({{"id", id}}));
}

Reply IssueJwt(Service& service, Call& call)
{
    const Grant grant = AuthorizeWebService(service, call);
    if (call.Query("usedFor") != "VelmorSign")
        throw Refusal("A JWT is issued only for VelmorSign.");
    return Data(Object({{"jwt", service.state.tokens.Issue({TokenKind::Jwt, grant.email})}}));
}

Json::Value ListEnterprises(const Account& account, bool invited)
{
    Json::Value enterprises(Json::arrayValue);
    for (const Company& company : account.companies) {
        if (company.enterpriseId.empty() || company.invited != invited)
            continue;
        const auto listed = std::find_if(enterprises.begin(), enterprises.end(),
                                         [&](const Json::Value& enterprise) {
                                             return enterprise["id"] == company.enterpriseId;
                                         });
        Json::Value& enterprise = listed != enterprises.end()
                                      ? *listed
                                      : enterprises.append(Object({{"id", company.enterpriseId}}));
        enterprise["companyId"].append(company.id);
    }
    return enterprises;
}

Reply DescribeUser(Service& service, Call& call)
{
    const Account& account = AccountOf(service, AuthorizeWebService(service, call));
    const std::optional<Grant> jwt = service.state.tokens.Find(TokenKind::Jwt, call.Query("JWT"));
    if (!jwt || jwt->email != account.email)
        throw Refusal("The JWT is unknown, has expired or belongs to another account.");
    return Data(
        Object({{"enterpriseList", Object({{"enterprise", ListEnterprises(account, false)},
                                           {"invitedByEnts", ListEnterprises(account, true)}})}}));
}

bool OwnsImage(const Account& account, const std::string& id)
{
    return std::ranges::count(account.cloudImageIds, id) > 0 ||
           std::ranges::count(account.defaultImageIds | std::views::values, id) > 0;
}

Reply DownloadImage(Service& service, Call& call)
{
    const std::string pageToken = call.Query("access-token");
    const Grant grant = pageToken.empty()
                            ? AuthorizeCloud(service, call)
                            : Authorize(service, call, TokenKind::SignaturePage, pageToken);
    const std::string id = call.Query("id");
    if (!OwnsImage(AccountOf(service, grant), id))
        throw Refusal("The account has no such image.", http::kNotFound);
    return {ReadFile(service.state.ImagePath(id)), "image/png"};
}

} // namespace

Routes CloudRoutes()
{
    return {
        {"GET", "/cloud/accounts", Dialect::Cloud, ListAccounts},
        {"POST", "/cloud/signin", Dialect::Cloud, SignIn},
        {"POST", "/cloud/signout", Dialect::Cloud, SignOut},
        {"GET", "/cloud/services", Dialect::Cloud, ListServices},
        {"POST", "/cloud/ticket", Dialect::Cloud, IssueTicket},
        {"POST", "/cloud/upload", Dialect::Cloud, UploadImage},
        {"GET", "/cloud/jwt", Dialect::Cloud, IssueJwt},
        {"GET", "/cloud/user", Dialect::Cloud, DescribeUser},
        {"GET", "/cloud/image", Dialect::Cloud, DownloadImage},
    };
}

} // namespace sandbox
