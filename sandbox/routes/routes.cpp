#include "sandbox/routes/routes.h"

#include "sandbox/base/encoding.h"
#include "sandbox/routes/html.h"

namespace sandbox {
namespace {

Routes AllRoutes()
{
    Routes all;
    for (const Routes& routes : {CloudRoutes(), CloudPageRoutes(), LookUpRoutes(),
                                 SignatureImageRoutes(), EnvelopeRoutes(), ServicePageRoutes()})
        all.insert(all.end(), routes.begin(), routes.end());
    return all;
}

const Route& FindRoute(const Call& call)
{
    static const Routes routes = AllRoutes();
    bool pathExists = false;
    for (const Route& route : routes) {
        if (route.path == call.path && route.method == call.method)
            return route;
        pathExists = pathExists || route.path == call.path;
    }
    if (pathExists)
        throw Refusal("This address does not take " + call.method + ".", http::kMethodNotAllowed);
    throw Refusal("There is nothing at this address.", http::kNotFound);
}

void CheckAppId(const State& state, const Call& call)
{
    const std::string appId = call.Header("app_id");
    if (appId != state.appId && appId != state.developAppId)
        throw Refusal("The application identifier is missing or unknown.", http::kForbidden);
}

Reply Refuse(Dialect dialect, const Refusal& refusal)
{
    const std::string reason = refusal.what();
    switch (dialect) {
    case Dialect::Api:
        return JsonReply(
            Object({{"result", "error"}, {"message", reason}, {"error_description", reason}}),
            refusal.status);
    case Dialect::Cloud:
        return JsonReply(Object({{"ret", 1}, {"message", reason}}), refusal.status);
    case Dialect::Page:
        return Page("That did not work", Html("<p>{}</p>", reason), refusal.status);
    case Dialect::Open:
        break;
    }
    return {reason, kTextType, refusal.status};
}

} // namespace

Reply Answer(Service& service, Call& call)
{
    Dialect dialect = Dialect::Open;
    try {
        const Route& route = FindRoute(call);
        dialect = route.dialect;
        if (dialect == Dialect::Api)
            CheckAppId(service.state, call);
        return route.handle(service, call);
    } catch (const Refusal& refusal) {
        call.notes["refusal"] = refusal.what();
        return Refuse(dialect, refusal);
    }
}

Grant Authorize(Service& service, Call& call, TokenKind kind, const std::string& token)
{
    const std::optional<Grant> grant = service.state.tokens.Find(kind, token);
    if (!grant)
        throw Refusal("The token is missing, unknown or has expired.", http::kUnauthorized);
    call.Note(*grant);
    return *grant;
}

Grant AuthorizeAccess(Service& service, Call& call)
{
    return Authorize(service, call, TokenKind::Access, call.BearerToken());
}

Account& AccountOf(Service& service, const Grant& grant)
{
    Account* account = service.state.FindAccount(grant.email);
    if (!account)
        throw Refusal("The account no longer exists.", http::kUnauthorized);
    return *account;
}

const Company& CompanyOf(Service& service, const Grant& grant)
{
    const Company* company = AccountOf(service, grant).FindCompany(grant.companyId);
    if (!company)
        throw Refusal("The account does not belong to this company.", http::kUnauthorized);
    return *company;
}

Reply Success(Json::Value members)
{
    members["result"] = "success";
    return JsonReply(members);
}

} // namespace sandbox
