// The client's error text, and where the service is.

#include "service/esign_api.h"

#include "plugin/base/availability.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "plugin/base/settings.h"
#include "plugin/base/text.h"
#include "service/user_info.h"

namespace {

constexpr struct {
    ApiEndpoint kind;
    const wchar_t* path;
} kEndpoints[] = {
    {ApiEndpoint::ListSignature, L"/api/parties/getPartySignImage"},
    {ApiEndpoint::CreateSignature, L"/api/parties/saveDefaultSignature"},
    {ApiEndpoint::DeleteSignature, L"/api/parties/deleteDefaultSignImage"},
    {ApiEndpoint::CreateEnvelope, L"/api/folders/createEnvelope"},
    {ApiEndpoint::FinalSignature, L"/api/parties/getPartySignImage"},
    {ApiEndpoint::SignDigest, L"/api/folders/getPKCS7"},
    {ApiEndpoint::DocumentsList, L"/documentsList"},
    {ApiEndpoint::AccessToken, L"/api/v1/oauth2/access_token"},
    {ApiEndpoint::UserLocation, L"/getip"},
    {ApiEndpoint::EnvelopeHistory, L"/api/folders/updateEnvelopeHistory"},
    {ApiEndpoint::UploadExecutedDocument, L"/api/folders/uploadExecutedDocument"},
    {ApiEndpoint::CreateFolder, L"/api/folders/createfolder"},
    {ApiEndpoint::UserCompanies, L"/api/v1/accounts/usercompanydetail?email="},
    {ApiEndpoint::Subscription, L"/api/v1/accounts/subscriptiondetails?companyId="},
    {ApiEndpoint::OnlineFormPage, L"/landingpage?access_token=%ls&landingpage=online_form"},
    {ApiEndpoint::BulkSendPage, L"/landingpage?access_token=%ls&landingpage=bulk"},
    {ApiEndpoint::BrandingPage, L"/landingpage?access_token=%ls&landingpage=setting"},
};

const wchar_t* PathOf(ApiEndpoint kind)
{
    for (const auto& endpoint : kEndpoints) {
        if (endpoint.kind == kind)
            return endpoint.path;
    }
    return L"";
}

std::optional<ApiEndpoint> EndpointOf(LandingPage page)
{
    switch (page) {
    case LandingPage::OnlineForm:
        return ApiEndpoint::OnlineFormPage;
    case LandingPage::BulkSend:
        return ApiEndpoint::BulkSendPage;
    case LandingPage::Branding:
        return ApiEndpoint::BrandingPage;
    }
    return std::nullopt;
}

std::wstring LookUpDomain()
{
    std::wstring domain;
    return CUserInfo::GetInstance()->GetVelmorSignDomain(domain) ? domain : L"";
}

} // namespace

ESignNimbraAPI* ESignNimbraAPI::GetInstance()
{
    static ESignNimbraAPI instance;
    return &instance;
}

std::wstring ESignNimbraAPI::GetErrorMessage() const
{
    const std::lock_guard lock(m_lock);
    return m_strError;
}

std::wstring ESignNimbraAPI::GetErrorMessageOrUnknown() const
{
    const std::wstring text = GetErrorMessage();
    return text.empty() ? UnknownErrorText() : text;
}

void ESignNimbraAPI::ClearErrorMessage()
{
    SetError({});
}

void ESignNimbraAPI::SetError(const std::wstring& text)
{
    const std::lock_guard lock(m_lock);
    m_strError = text;
}

bool ESignNimbraAPI::SetErrorIfEmpty(const std::wstring& text)
{
    const std::lock_guard lock(m_lock);
    if (!m_strError.empty())
        return false;
    m_strError = text;
    return true;
}

std::wstring ESignNimbraAPI::KnownOrLookedUpDomain() const
{
    std::unique_lock lock(m_lock);
    if (!m_strDomain.empty())
        return m_strDomain;
    lock.unlock();
    return LookUpDomain();
}

std::wstring ESignNimbraAPI::GetDomain()
{
    const std::wstring domain = KnownOrLookedUpDomain();
    const std::lock_guard lock(m_lock);
    if (m_strDomain.empty())
        m_strDomain = domain;
    return m_strDomain;
}

std::wstring ESignNimbraAPI::RequireDomain()
{
    std::wstring domain = KnownOrLookedUpDomain();
    if (domain.empty())
        SetError(Translate(L"IDS_STRING_SERVICE_NOT_FOUND"));
    return domain;
}

std::wstring ESignNimbraAPI::GetRequestURL(ApiEndpoint kind)
{
    const std::wstring domain = RequireDomain();
    if (domain.empty())
        return {};
    const bool isLocation = kind == ApiEndpoint::UserLocation;
    return (isLocation ? ReadSetting(kSettingLocationService) : domain) + PathOf(kind);
}

std::wstring ESignNimbraAPI::GetLandingPageURL(LandingPage page)
{
    const std::wstring token = GetESignNimbraAccessToken(false);
    const std::optional<ApiEndpoint> endpoint = EndpointOf(page);
    if (token.empty() || !endpoint)
        return {};
    const std::wstring domain = RequireDomain();
    if (domain.empty())
        return {};
    // The domain came from a server, so it stays out of the format.
    return domain + FormatWString(PathOf(*endpoint), token) + L"&lang=" + GetUiLanguageCode();
}

std::wstring ESignNimbraAPI::GetAppId()
{
    const int environment = HostAppPrefGetInt(kPrefSection, L"IfDevelopEnv");
    return ReadSetting(environment == 1 || environment == 2 ? kSettingDevelopAppId : kSettingAppId);
}
