// Requests to the cloud account (docs/service-protocol.md). Each blocks, for some seconds at most.
// [any thread]

#pragma once

#include <json/value.h>

#include <stdexcept>
#include <string>

namespace editor {

// Its text, in UTF-8, is fit to be shown.
struct CloudError : std::runtime_error {
    using runtime_error::runtime_error;
    // With one of the editor's own texts.
    explicit CloudError(const wchar_t* textId);
};

// Both give the object under the reply's "data", or throw CloudError. The token may be empty.
Json::Value CloudGet(const std::wstring& url);
Json::Value CloudPost(const std::wstring& url, const std::wstring& token, const Json::Value& body);

// Empty unless the value is an object with a text of that name.
std::wstring MemberText(const Json::Value& object, const std::string& name);

// Null when the text is not a JSON object.
Json::Value ParseJsonObject(const std::string& text);
std::string WriteJsonLine(const Json::Value& value);

} // namespace editor
