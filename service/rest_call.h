// The terms in which each call of ESignNimbraAPI describes itself to the one routine that makes
// them all, ESignNimbraAPI::Call. Only the client's own sources include this.

#pragma once

#include "plugin/base/json.h"
#include "service/async_winhttp.h"
#include "service/esign_types.h"

#include <functional>
#include <optional>

inline constexpr wchar_t kJsonContentType[] = L"Content-Type:application/json\r\n";

enum class RestOutcome {
    NotPrepared, // no access token or no domain
    NotSent,
    BadStatus,  // any but 200, a request error included
    Unreadable, // not the JSON object that all replies are
    Refused,
    Unusable, // called a success, but what it should bring is missing or of the wrong type
    Success,
};

// What a bad status does to the error text. "Unknown" is the unknown-error text with the status.
enum class StatusText { Keep, ReplyOrUnknownIfEmpty, UnknownIfEmpty, Reply, Unknown };

// The lines that a call writes besides those of its failures to send or to get status 200.
enum RestLog : unsigned {
    kLogBegin = 1 << 0,
    kLogRequestBody = 1 << 1,
    kLogResponse = 1 << 2,
    kLogRetry = 1 << 3,
    kLogFinish = 1 << 4,
    kLogRefusal = 1 << 5,
    kLogRefusalAfterUpload = 1 << 6,
    kLogRefusalWithReply = 1 << 7,
    kLogEnd = 1 << 8,
};

struct RestCall {
    const wchar_t* name;
    ApiEndpoint endpoint = {};
    const wchar_t* verb = L"POST";
    bool needsToken = true;
    // A first 401 is answered with a new token and the same request.
    bool retries = true;
    StatusText statusText = StatusText::Keep;
    // A refusal's reason is its "message" before its "error_description".
    bool readsMessage = true;
    // A reply that fails and leaves the error text empty gets the unknown-error text.
    bool explainsFailures = false;
    // The caller takes a refusal for an answer, so that it is not explained or logged as an end.
    bool refusalIsAnswer = false;
    // Picks out the refusal that only says there was nothing to do, which counts as success.
    bool (*harmlessRefusal)(const std::wstring& reason) = nullptr;
    unsigned logs = 0;
    bool endsAfterBadStatus = true;
};

struct RestRequest {
    std::wstring urlSuffix{};
    HttpBody body{};
    // Takes the members of a reply of success, and says whether they will do. What it took counts
    // only when the outcome is Success.
    std::function<bool(const JsonView& reply)> read = [](const JsonView&) { return true; };
};

struct HttpReply {
    int status = 0;
    std::wstring text;
};

// One synchronous request on a client of its own. When it cannot be sent, that is logged for the
// named call and there is no reply.
std::optional<HttpReply> Exchange(const wchar_t* name, const std::wstring& url, const wchar_t* verb,
                                  const std::wstring& headers, const HttpBody& body = {},
                                  uint32_t timeoutMs = kHttpNoTimeout);

// The headers of a call to the service; without a token they name the application only.
std::wstring ServiceHeaders(const std::wstring& token);
