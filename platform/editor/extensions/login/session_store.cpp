#include "platform/editor/extensions/login/session_store.h"

#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/login/cloud_client.h"

#include <wincrypt.h>

#include <mutex>

namespace editor {
namespace {

constexpr wchar_t kSessionKey[] = L"ProtectedSession";
constexpr wchar_t kTenantKey[] = L"EnterpriseTenantID";

using LocalBytes = std::unique_ptr<BYTE, decltype(&LocalFree)>;

ValueStore& Preferences()
{
    return Editor::Current().profile.preferences;
}

std::wstring SectionOf(const std::wstring& domain)
{
    const size_t scheme = domain.find(L"://");
    return kCloudSection + (L'\\' + domain.substr(scheme == domain.npos ? 0 : scheme + 3));
}

// Hexadecimal text; empty on failure.
std::wstring Protect(std::string secret)
{
    DATA_BLOB in{static_cast<DWORD>(secret.size()), reinterpret_cast<BYTE*>(secret.data())};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const LocalBytes owner(out.pbData, LocalFree);
    return FromUtf8(ToHex({reinterpret_cast<const char*>(out.pbData), out.cbData}));
}

std::string Unprotect(const std::wstring& hex)
{
    std::vector<BYTE> bytes(hex.size());
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    DATA_BLOB out{};
    if (hex.empty() ||
        !CryptStringToBinaryW(hex.c_str(), hex.size(), CRYPT_STRING_HEX, in.pbData, &in.cbData,
                              nullptr, nullptr) ||
        !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out))
        return {};
    const LocalBytes owner(out.pbData, LocalFree);
    return {reinterpret_cast<const char*>(out.pbData), out.cbData};
}

// A plug-in asks who is signed in before each of its requests, so the session last read is kept
// as it was decrypted, for as long as the preferences hold the same.
std::string UnprotectSession(const std::wstring& stored)
{
    static std::mutex lock;
    static std::wstring lastStored;
    static std::string lastPlain;
    const std::lock_guard guard(lock);
    if (stored != lastStored || lastPlain.empty()) {
        lastPlain = Unprotect(stored);
        lastStored = stored;
    }
    return lastPlain;
}

} // namespace

std::optional<CloudSession> LoadSession(const std::wstring& domain)
{
    const std::wstring stored = Preferences().Get(SectionOf(domain), kSessionKey).value_or(L"");
    const Json::Value signIn = ParseJsonObject(UnprotectSession(stored));
    if (signIn.isNull())
        return std::nullopt;
    return CloudSession{
        .domain = domain,
        .token = MemberText(signIn, "token"),
        .email = MemberText(signIn, "email"),
        .userId = MemberText(signIn, "userId"),
        .firstName = MemberText(signIn, "firstName"),
        .lastName = MemberText(signIn, "lastName"),
    };
}

bool SaveSession(const std::wstring& domain, const Json::Value& signIn)
{
    const std::wstring section = SectionOf(domain);
    const std::wstring stored = Protect(WriteJsonLine(signIn));
    return !stored.empty() &&
           Preferences().Set(section + L'\\' + MemberText(signIn, "email"), L"KeyLoginedUserRegion",
                             MemberText(signIn, "region")) &&
           Preferences().Set(kCloudSection, kTenantKey, MemberText(signIn, "tenantId")) &&
           Preferences().Set(section, kSessionKey, stored);
}

bool ForgetSession(const std::wstring& domain)
{
    return Preferences().Set(SectionOf(domain), kSessionKey, L"") &&
           Preferences().Set(kCloudSection, kTenantKey, L"");
}

} // namespace editor
