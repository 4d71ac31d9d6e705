// The sign-in as the preferences keep it, one to a domain and readable only by the same Windows
// user. A token is so never sent to another domain than the one that issued it. [any thread]

#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace editor {

inline constexpr wchar_t kCloudSection[] = L"TPDFServer";

struct CloudSession {
    std::wstring domain;
    std::wstring token;
    std::wstring email;
    std::wstring userId;
    std::wstring firstName;
    std::wstring lastName;
};

// Nothing when nobody is signed in there, or what is stored cannot be read.
std::optional<CloudSession> LoadSession(const std::wstring& domain);

// Keeps the cloud's answer to a sign-in, and records the user's region and tenant for plug-ins.
[[nodiscard]] bool SaveSession(const std::wstring& domain, const Json::Value& signIn);
[[nodiscard]] bool ForgetSession(const std::wstring& domain);

} // namespace editor
