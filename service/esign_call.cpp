// The routine that all REST calls share: the request, its one repetition, and the judging of the
// reply.

#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "service/esign_api.h"
#include "service/rest_call.h"

std::optional<HttpReply> Exchange(const wchar_t* name, const std::wstring& url, const wchar_t* verb,
                                  const std::wstring& headers, const HttpBody& body,
                                  uint32_t timeoutMs)
{
    CAsyncWinhttp client(kHttpUserAgent);
    if (!client.Connect(url, nullptr, timeoutMs) ||
        !client.SendRequest(headers, body, verb, false)) {
        WriteLog(L"ESignNimbraAPI::%s End SendRequest Failed", name);
        return std::nullopt;
    }
    HttpReply reply;
    reply.status = client.GetResult(reply.text);
    return reply;
}

std::wstring ServiceHeaders(const std::wstring& token)
{
    const std::wstring bearer = token.empty() ? L"" : L"Authorization:Bearer " + token + L"\r\n";
    return bearer + kJsonContentType + L"app_id:" + ESignNimbraAPI::GetAppId();
}

RestOutcome ESignNimbraAPI::Call(const RestCall& call, const RestRequest& request)
{
    HttpReply reply;
    std::optional<RestOutcome> failure = Send(call, request, reply);
    if (!failure && reply.status == kHttpUnauthorized && call.needsToken && call.retries) {
        if (call.logs & kLogRetry)
            WriteLog(L"ESignNimbraAPI::%s 401", call.name);
        ForgetAccessToken();
        failure = Send(call, request, reply);
    }
    if (failure)
        return *failure;

    const RestOutcome outcome = Judge(call, request, reply);
    if (outcome == RestOutcome::Refused && call.refusalIsAnswer)
        return outcome;
    if (outcome != RestOutcome::Success && call.explainsFailures)
        ExplainFailure(call.name, reply);
    if (call.logs & kLogEnd && (outcome != RestOutcome::BadStatus || call.endsAfterBadStatus))
        WriteLog(L"ESignNimbraAPI::%s End", call.name);
    return outcome;
}

std::optional<RestOutcome> ESignNimbraAPI::Send(const RestCall& call, const RestRequest& request,
                                                HttpReply& reply)
{
    if (call.logs & kLogBegin)
        WriteLog(L"ESignNimbraAPI::%s Begin", call.name);
    if (call.logs & kLogRequestBody)
        WriteLog(L"CreateEnvelope Request Boby: [%s]", Utf8ToWString(request.body.bytes()));

    const std::wstring token = call.needsToken ? GetESignNimbraAccessToken(false) : L"";
    if (call.needsToken && token.empty())
        return RestOutcome::NotPrepared;
    const std::wstring url = GetRequestURL(call.endpoint);
    if (url.empty())
        return RestOutcome::NotPrepared;

    std::optional<HttpReply> received = Exchange(call.name, url + request.urlSuffix, call.verb,
                                                 ServiceHeaders(token), request.body);
    if (!received)
        return RestOutcome::NotSent;
    reply = std::move(*received);
    if (call.logs & kLogResponse)
        WriteLog(L"ESignNimbraAPI::%s Response = [%s]", call.name, WithoutSecrets(reply.text));
    return std::nullopt;
}

RestOutcome ESignNimbraAPI::Judge(const RestCall& call, const RestRequest& request,
                                  const HttpReply& reply)
{
    if (reply.status != kHttpOk) {
        NoteBadStatus(call, reply);
        return RestOutcome::BadStatus;
    }
    if (call.logs & kLogFinish)
        WriteLog(L"ESignNimbraAPI::GetResponse ... finish");

    const JsonView json = JsonView::ParseObject(reply.text);
    if (json["result"].Text() == L"success") {
        if (request.read(json) && json.IsSound())
            return RestOutcome::Success;
        SetError(UnknownErrorText(reply.status));
        LogError(call.name, reply.text);
        return RestOutcome::Unusable;
    }

    std::wstring reason = call.readsMessage ? json["message"].Text() : L"";
    if (reason.empty())
        reason = json["error_description"].Text();
    if (!json.IsSound())
        return RestOutcome::Unreadable;
    NoteRefusal(call, reply, reason);
    if (!call.harmlessRefusal || !call.harmlessRefusal(reason))
        return RestOutcome::Refused;
    ClearErrorMessage();
    return RestOutcome::Success;
}

void ESignNimbraAPI::NoteBadStatus(const RestCall& call, const HttpReply& reply)
{
    switch (call.statusText) {
    case StatusText::Keep:
        break;
    case StatusText::ReplyOrUnknownIfEmpty:
        SetErrorIfEmpty(reply.text.empty() ? UnknownErrorText(reply.status) : reply.text);
        break;
    case StatusText::UnknownIfEmpty:
        SetErrorIfEmpty(UnknownErrorText(reply.status));
        break;
    case StatusText::Reply:
        SetError(reply.text);
        break;
    case StatusText::Unknown:
        SetError(UnknownErrorText(reply.status));
        break;
    }
    if (!call.explainsFailures)
        LogError(call.name, reply.text);
}

void ESignNimbraAPI::NoteRefusal(const RestCall& call, const HttpReply& reply,
                                 const std::wstring& reason)
{
    SetError(reason);
    if (call.logs & kLogRefusal)
        LogError(call.name, reason);
    if (call.logs & kLogRefusalAfterUpload)
        WriteLog(L"ESignNimbraAPI::%s error-suc:\n %s", call.name, WithoutSecrets(reason));
    if (call.logs & kLogRefusalWithReply)
        WriteLog(L"ESignNimbraAPI::%s error success != 0:\n %s", call.name,
                 WithoutSecrets(reply.text));
}

void ESignNimbraAPI::ExplainFailure(const wchar_t* name, const HttpReply& reply)
{
    if (SetErrorIfEmpty(UnknownErrorText(reply.status)))
        LogError(name, reply.text);
}

void ESignNimbraAPI::LogError(const wchar_t* name, const std::wstring& text) const
{
    WriteLog(L"ESignNimbraAPI::%s error:\n %s", name, WithoutSecrets(text));
}
