// The endpoints of the service and the cloud account, and what their handlers have in common.
// docs/service-protocol.md describes each of them.

#pragma once

#include "sandbox/model/authority.h"
#include "sandbox/model/state.h"
#include "sandbox/routes/call.h"

#include <string_view>
#include <vector>

namespace sandbox {

struct Service {
    State& state;
    const Authority& authority;
};

// Decides how a refusal is worded, and whether the application identifier is required.
enum class Dialect { Api, Cloud, Page, Open };

struct Route {
    std::string_view method;
    std::string_view path;
    Dialect dialect;
    Reply (*handle)(Service&, Call&);
};

using Routes = std::vector<Route>;

Routes CloudRoutes();
Routes CloudPageRoutes();
Routes LookUpRoutes();
Routes SignatureImageRoutes();
Routes EnvelopeRoutes();
Routes ServicePageRoutes();

// Finds the call's handler and runs it. A refusal comes back as a reply.
Reply Answer(Service& service, Call& call);

// What the token stands for; refuses with 401 when it is no valid token of that kind.
Grant Authorize(Service& service, Call& call, TokenKind kind, const std::string& token);

// The same for the access token in the Authorization header.
Grant AuthorizeAccess(Service& service, Call& call);

Account& AccountOf(Service& service, const Grant& grant);

// The grant's company; refuses with 401 when the account has left it since.
const Company& CompanyOf(Service& service, const Grant& grant);

// A success of the e-signature service.
Reply Success(Json::Value members = {});

} // namespace sandbox
