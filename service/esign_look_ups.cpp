// The look-ups of the signer's location, of the user's companies and of a company's plan.

#include "plugin/app/app.h"
#include "plugin/base/settings.h"
#include "service/esign_api.h"
#include "service/rest_call.h"
#include "service/url_encode.h"
#include "service/user_info.h"

#include <algorithm>

namespace {

constexpr wchar_t kLocationCall[] = L"GetUserLocationInfo";
constexpr uint32_t kLocationTimeoutMs = 10'000;

// Matched on the start of the reason. Through harmlessRefusal, an account without a company makes
// ListUserESignInfo succeed with nothing added, instead of failing.
bool SaysUserHasNoCompany(const std::wstring& reason)
{
    return reason.starts_with(L"No Company found");
}

constexpr RestCall kPlanName{
    .name = L"GetSubNameByCompanyId",
    .endpoint = ApiEndpoint::Subscription,
    .verb = L"GET",
    .needsToken = false,
    .statusText = StatusText::Unknown,
    .logs = kLogEnd,
};

constexpr RestCall kCompanies{
    .name = L"ListUserESignInfo",
    .endpoint = ApiEndpoint::UserCompanies,
    .verb = L"GET",
    .needsToken = false,
    .statusText = StatusText::Unknown,
    .harmlessRefusal = SaysUserHasNoCompany,
    .logs = kLogRefusalWithReply | kLogEnd,
};

// Writes `info` only when the whole reply will do, so a failed read leaves the caller's values as
// they were for the echo services to complete.
bool ReadLocation(const HttpReply& reply, UserLocationInfo& info)
{
    if (reply.status != kHttpOk)
        return false;
    WriteLog(L"ESignNimbraAPI::GetUserLocationInfo GetResponse finish");
    const JsonView json = JsonView::ParseObject(reply.text);
    const UserLocationInfo found{json["ip"].Text(), json["country"].Text(), json["region"].Text(),
                                 json["city"].Text(), json["latlong"].Text()};
    // The address is the one member that must not be empty. An empty country passes here and is
    // filled in by GetUserLocationInfo.
    if (found.ip.empty() || !json.IsSound())
        return false;
    info = found;
    return true;
}

// The text goes into the envelope's history, so a page that stands in for the answer, such as a
// proxy's, must not pass for one.
std::wstring AddressIn(const std::wstring& text)
{
    constexpr wchar_t kWhiteSpace[] = L" \t\r\n";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // An empty or blank reply ends here, before `first` is used in the arithmetic below.
    if (first == text.npos)
        return {};
    // The length is the last position + 1 - first: a four-character word after one blank has first
    // 1 and last 4, which gives 4.
    const std::wstring word = text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
    // Digits, hex letters, dots and colons are what IPv4 and IPv6 addresses are written with. One
    // other character, such as the "<" of an HTML page or a blank inside, gives an empty text.
    return word.find_first_not_of(L"0123456789abcdefABCDEF.:") == word.npos ? word : L"";
}

// An empty result stands for every failure alike: nothing sent, a status other than 200, or a text
// that AddressIn turns down.
std::wstring GetIPByDomain(const std::wstring& url)
{
    const std::optional<HttpReply> reply =
        Exchange(L"GetIPByDomain", url, L"GET", kJsonContentType);
    return reply && reply->status == kHttpOk ? AddressIn(reply->text) : L"";
}

// Asks the echo services, which tell the address and nothing else.
bool GetUserLocationInfoII(UserLocationInfo& info)
{
    WriteLog(L"ESignNimbraAPI::GetUserLocationInfoII start");
    // The echoes are asked one after another in the order of kSettingIpEchoes, and the first
    // address ends the search. When none answers, info.ip is left empty.
    for (const wchar_t* setting : kSettingIpEchoes) {
        info.ip = GetIPByDomain(ReadSetting(setting));
        if (!info.ip.empty())
            return true;
    }
    return false;
}

// `total` caps the list: with a total of 2 and three elements the third is ignored, and a total of
// 0 or less gives no ids. std::ssize is signed, so a negative total compares as it should.
std::vector<std::wstring> ReadCompanyIds(const JsonView& companies, int total)
{
    std::vector<std::wstring> ids;
    for (const JsonView& company : companies.Elements()) {
        if (std::ssize(ids) < total)
            ids.push_back(company["companyId"].Spelling());
    }
    return ids;
}

// Compares the id alone, exactly; a known company whose plan or region has changed still counts as
// known.
bool Names(const std::vector<UserAccountEntry>& accounts, const std::wstring& companyId)
{
    return std::ranges::find(accounts, companyId, &UserAccountEntry::companyId) != accounts.end();
}

} // namespace

bool ESignNimbraAPI::GetUserLocationInfo(UserLocationInfo& info)
{
    WriteLog(L"ESignNimbraAPI::GetUserLocationInfo Begin");
    const std::wstring token = GetESignNimbraAccessToken(false);
    if (token.empty())
        return false;
    const std::wstring url = GetRequestURL(ApiEndpoint::UserLocation);

    WriteLog(L"ESignNimbraAPI::GetUserLocationInfo begin");
    // Goes through Exchange and not Call, so a 401 brings no new token and no second request; like
    // any other bad status it leads to the echo services.
    const std::optional<HttpReply> reply =
        Exchange(kLocationCall, url, L"GET", ServiceHeaders(token), {}, kLocationTimeoutMs);
    // When the request could not be sent at all, the echo services are not tried.
    if (!reply)
        return false;
    // The echo services are asked only when the service's own reply gave no address. If they fail
    // too, the error explained is that of the service's reply, not theirs.
    if (!ReadLocation(*reply, info) && !GetUserLocationInfoII(info)) {
        ExplainFailure(kLocationCall, *reply);
        return false;
    }
    // The echo services tell no country, so after them this is the usual case. The value goes out
    // as the "location" of the envelope's history.
    if (info.country.empty())
        info.country = L"unknown";
    return true;
}

std::wstring ESignNimbraAPI::GetSubNameByCompanyId(const std::wstring& companyId)
{
    WriteLog(L"ESignNimbraAPI::GetSubNameByCompanyId Begin");
    std::wstring name;
    const auto read = [&](const JsonView& reply) {
        name = reply["plan"]["planName"].Text();
        return true;
    };
    // An empty id makes no request and gives an empty name.
    if (!companyId.empty())
        Call(kPlanName, {.urlSuffix = UrlEncode(companyId), .read = read});
    return name;
}

bool ESignNimbraAPI::ListUserESignInfo(const std::wstring& email,
                                       const std::vector<UserAccountEntry>& known,
                                       std::vector<UserAccountEntry>& out)
{
    WriteLog(L"ESignNimbraAPI::ListUserESignInfo Begin email = %s", email);
    const auto read = [&](const JsonView& reply) {
        const int total = reply["total_companies"].Integer();
        const JsonView companies = reply["companies"];
        // A "companies" that is not an array counts as an empty list.
        const std::vector<std::wstring> ids =
            companies.IsArray() ? ReadCompanyIds(companies, total) : std::vector<std::wstring>();
        // Checked before `out` is touched and before a plan is asked for, so an unsound reply adds
        // nothing.
        if (!reply.IsSound())
            return false;

        // The region belongs to the user and not to the company, so it is looked up once and given
        // to each new entry.
        const CUserInfo* account = CUserInfo::GetInstance();
        const std::wstring region = account->GetUserRegion(account->GetCloudDomain(), email);
        for (const std::wstring& id : ids) {
            // Each new company costs one more blocking request, made while the outer Call is still
            // in `read`. Known ones are skipped to spare it, and after a shutdown begins the
            // remaining ids pass without a request.
            if (!theApp.m_bShuttingDown && !Names(known, id))
                out.push_back({id, GetSubNameByCompanyId(id), region});
        }
        WriteLog(L"ESignNimbraAPI::ListUserESignInfo total_companies = %d", total);
        return true;
    };
    // An empty email returns false without a request.
    return !email.empty() &&
           Call(kCompanies, {.urlSuffix = UrlEncode(email), .read = read}) == RestOutcome::Success;
}
