// The service's look-ups: region, access token, companies, plan, and where the caller is.

#include "sandbox/base/encoding.h"
#include "sandbox/routes/routes.h"

namespace sandbox {
namespace {

Reply LookUpRegion(Service&, Call& call)
{
    if (!call.query.contains("region"))
        throw Refusal("The region is missing.", http::kBadRequest);
    return JsonReply(Object({{"url", call.origin}}));
}

Reply IssueAccessToken(Service& service, Call& call)
{
    const std::optional<Grant> jwt =
        service.state.tokens.Find(TokenKind::Jwt, call.Query("velmor_access_token"));
    if (!jwt)
        throw Refusal("Error in connection with velmor JWT: it is unknown or has expired.");

    const Grant grant{TokenKind::Access, jwt->email, call.Query("companyId")};
    call.Note(grant);
    if (!AccountOf(service, grant).FindCompany(grant.companyId))
        throw Refusal("The account does not belong to company " + grant.companyId + ".");
    return Success(Object({{"access_token", service.state.tokens.Issue(grant)},
                           {"instance_url", call.origin + "/"}}));
}

Reply ListCompanies(Service& service, Call& call)
{
    const Account* account = service.state.FindAccount(call.Query("email"));
    if (!account || account->companies.empty())
        throw Refusal("No Company found for this e-mail address.");

    Json::Value companies;
    for (const Company& company : account->companies)
        companies.append(Object({{"companyId", company.id}}));
    return Success(Object({{"total_companies", companies.size()}, {"companies", companies}}));
}

Reply DescribePlan(Service& service, Call& call)
{
    const Company* company = service.state.FindCompany(call.Query("companyId"));
    if (!company)
        throw Refusal("There is no such company.");
    return Success(Object({{"plan", Object({{"planName", company->plan}})}}));
}

// The addresses come from the range that is set aside for examples, and differ so that the history
// shows which service a client took its address from.
Reply Locate(Service& service, Call& call)
{
    AuthorizeAccess(service, call);
    return JsonReply(Object({{"ip", "203.0.113.7"},
                             {"country", "Sandbox"},
                             {"region", "Loopback"},
                             {"city", "Localhost"},
                             {"latlong", "0.0,0.0"}}));
}

Reply EchoAddress(Service&, Call& call)
{
    return {std::string("203.0.113.1") + call.path.back() + "\n"};
}

} // namespace

Routes LookUpRoutes()
{
    return {
        {"GET", "/getURL", Dialect::Open, LookUpRegion},
        {"POST", "/api/v1/oauth2/access_token", Dialect::Api, IssueAccessToken},
        {"GET", "/api/v1/accounts/usercompanydetail", Dialect::Api, ListCompanies},
        {"GET", "/api/v1/accounts/subscriptiondetails", Dialect::Api, DescribePlan},
        {"GET", "/getip", Dialect::Api, Locate},
        {"GET", "/echo/1", Dialect::Open, EchoAddress},
        {"GET", "/echo/2", Dialect::Open, EchoAddress},
        {"GET", "/echo/3", Dialect::Open, EchoAddress},
    };
}

} // namespace sandbox
