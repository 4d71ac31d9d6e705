// One request as a handler sees it, and the reply it gives. A handler turns a request down by
// throwing a Refusal, which the accessors below do for whatever is missing or malformed.

#pragma once

#include "sandbox/model/records.h"

#include <json/value.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sandbox {

namespace http {
inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kMethodNotAllowed = 405;
inline constexpr int kServerError = 500;
} // namespace http

inline constexpr char kJsonType[] = "application/json";
inline constexpr char kTextType[] = "text/plain; charset=utf-8";

using Fields = std::map<std::string, std::string>;

struct Refusal : std::runtime_error {
    explicit Refusal(const std::string& reason, int status = http::kOk)
        : runtime_error(reason), status(status)
    {
    }
    int status;
};

struct Reply {
    std::string body{};
    std::string contentType = kTextType;
    int status = http::kOk;
    Fields headers{};
};

Reply JsonReply(const Json::Value& json, int status = http::kOk);

struct Call {
    std::string scheme;
    std::string origin;
    std::string method;
    std::string path;
    std::string target; // path and query, as sent
    Fields headers;     // names in lower case
    Fields query;       // decoded, with the fields of a posted form
    std::string_view rawBody;
    Json::Value json;    // null unless the body is a JSON object
    Json::Value notes{}; // what the handler adds to the journal's line

    // Empty when absent.
    std::string Header(const std::string& name) const;
    std::string Query(const std::string& name) const;
    std::string BearerToken() const;

    // Members of the JSON body.
    bool Has(const char* member) const;
    std::string TextOrEmpty(const char* member) const; // the member must be there all the same
    std::string Text(const char* member) const;
    std::string OneOf(const char* member, std::initializer_list<std::string_view> allowed) const;
    std::string OnlyElement(const char* member) const;
    std::string Png(const char* member) const; // decoded from Base64

    void Note(const Grant& grant);
    void Note(const Envelope& envelope);

private:
    const Json::Value& Body() const;
};

} // namespace sandbox
