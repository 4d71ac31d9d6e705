// Fetching the user's companies: those of enterprises from the cloud, the rest from the service.

#include "plugin/app/app.h"
#include "plugin/base/json.h"
#include "plugin/base/wait.h"
#include "service/async_winhttp.h"
#include "service/cloud_query.h"
#include "service/esign_api.h"
#include "service/shutdown.h"
#include "service/user_info.h"

struct AccountFetchJob {
    std::wstring email;
    std::wstring enterpriseId; // empty outside a tenant
    std::wstring url;

    bool result = false;
    std::wstring message; // the service's reason for a failure
    std::vector<UserAccountEntry> accounts;
};

namespace {

constexpr uint32_t kUserQueryTimeoutMs = 30'000;

void AppendCompanyIds(const JsonView& companies, const char* listName,
                      std::vector<std::wstring>& ids)
{
    const size_t before = ids.size();
    if (companies.IsArray()) {
        for (const JsonView& company : companies.Elements())
            ids.push_back(company.Spelling());
    }
    WriteLog(L"CVelmorSignApp::GetEnterpriseCompanyId %S Count = %d", listName,
             static_cast<int>(ids.size() - before));
}

// Whatever is not an array, an empty list written as {} among them, names no enterprise.
std::vector<JsonView> EnterprisesIn(const JsonView& lists, const char* name)
{
    const JsonView list = lists[name];
    return list.IsArray() ? list.Elements() : std::vector<JsonView>();
}

// The companies of the one enterprise or, without an id, of all that the user is in or invited to.
std::vector<std::wstring> ListCompanyIds(const JsonView& lists, const std::wstring& enterpriseId)
{
    const auto isWanted = [&](const JsonView& enterprise) {
        return enterpriseId.empty() || enterprise["id"].Spelling() == enterpriseId;
    };
    std::vector<std::wstring> ids;
    for (const JsonView& enterprise : EnterprisesIn(lists, "enterprise")) {
        const JsonView companies = enterprise["companyId"];
        if (!isWanted(enterprise) ||
            !(companies.IsArray() || companies.IsNull() || companies.IsObject()))
            continue;
        AppendCompanyIds(companies, "enterprise", ids);
        if (!enterpriseId.empty())
            return ids;
    }
    for (const JsonView& enterprise : EnterprisesIn(lists, "invitedByEnts")) {
        if (!isWanted(enterprise))
            continue;
        if (!enterprise["companyId"].IsArray())
            break;
        AppendCompanyIds(enterprise["companyId"], "invitedByEnts", ids);
        if (!enterpriseId.empty())
            break;
    }
    return ids;
}

std::optional<std::vector<std::wstring>> ReadUserReply(const std::wstring& text,
                                                       AccountFetchJob& job)
{
    const JsonView reply = JsonView::ParseObject(text);
    if (reply["ret"].Integer() != 0) {
        job.message = reply["message"].Text();
        WriteLog(L"CVelmorSignApp::GetEnterpriseCompanyId End, winHttp.GetResponse ret value is "
                 L"not zero. message: %s",
                 WithoutCloudSecrets(text));
        return std::nullopt;
    }
    std::vector<std::wstring> ids =
        ListCompanyIds(reply["data"]["enterpriseList"], job.enterpriseId);
    if (!reply.IsSound()) {
        WriteLog(L"CVelmorSignApp::GetEnterpriseCompanyId End, winHttp.GetResponse context parse "
                 L"failed. message: %s",
                 WithoutCloudSecrets(text));
        return std::nullopt;
    }
    return ids;
}

// The service lists all companies of the e-mail; those of enterprises are not the user's own.
bool ReplaceByOwnCompanies(AccountFetchJob& job)
{
    const std::vector<UserAccountEntry> ofEnterprises = std::exchange(job.accounts, {});
    ESignNimbraAPI& service = *ESignNimbraAPI::GetInstance();
    if (service.ListUserESignInfo(job.email, ofEnterprises, job.accounts))
        return true;
    job.message = service.GetErrorMessage();
    return false;
}

} // namespace

// Empty without a JWT. The address came from a server, so it is not used as a format.
std::wstring CUserInfo::BuildUserQueryUrl(const std::wstring& jwt) const
{
    const std::wstring url = Guarded(m_strUserInfoUrl);
    return jwt.empty() ? jwt : ReplaceAllText(url, kJwtQueryTemplate, L"?JWT=" + jwt);
}

bool CUserInfo::FetchAccounts(const std::wstring& email, const std::wstring& url,
                              std::vector<UserAccountEntry>& accounts, std::wstring& message)
{
    AccountFetchJob job{email, GetEnterpriseTenantId(GetCloudDomain()), url};
    AwaitWorker(StartWorkerThread<FetchAccountsThreadProc>(&job).get());
    // Messages were dispatched, so somebody else may be signed in by now.
    if (GetCurUserEmail() != email)
        return false;

    const std::lock_guard lock(m_csJwt);
    message = job.message;
    accounts = m_vecAccounts = job.accounts;
    m_strAccountsEmail = email;
    return job.result;
}

UINT CUserInfo::FetchAccountsThreadProc(void* parameter)
{
    AccountFetchJob& job = *static_cast<AccountFetchJob*>(parameter);
    job.result = GetInstance()->GetEnterpriseCompanyId(job) &&
                 (!job.enterpriseId.empty() || ReplaceByOwnCompanies(job));
    return job.result;
}

bool CUserInfo::GetEnterpriseCompanyId(AccountFetchJob& job) const
{
    WriteLog(L"CVelmorSignApp::GetEnterpriseCompanyId Start,wsEnterpriseId = %s, wsEmail=%s, "
             L"wsURL= %s",
             job.enterpriseId, job.email, WithoutCloudSecrets(job.url));
    CAsyncWinhttp http(kHttpUserAgent);
    if (!http.Connect(job.url, nullptr, kUserQueryTimeoutMs)) {
        WriteLog(L"CVelmorSignApp::GetEnterpriseCompanyId End, winHttp.Create failed.");
        return false;
    }
    std::wstring text;
    if (!http.SendRequest(GetCloudHeaders(), {}, L"GET", false) || http.GetResult(text) != kHttpOk)
        return false;
    const auto ids = ReadUserReply(text, job);
    if (!ids)
        return false;

    const std::wstring region = GetUserRegion(GetCloudDomain(), job.email);
    for (const std::wstring& id : *ids) {
        if (theApp.m_bShuttingDown)
            break;
        job.accounts.push_back(
            {id, ESignNimbraAPI::GetInstance()->GetSubNameByCompanyId(id), region});
    }
    return true;
}
