#include "platform/editor/extensions/login/cloud_client.h"

#include "platform/editor/core/strings.h"
#include "platform/toolkit/translator.h"

#include <json/reader.h>
#include <json/writer.h>
#include <windows.h>

#include <winhttp.h>

#include <memory>

namespace editor {
namespace {

constexpr DWORD kTimeoutMs = 15'000;

using Internet = std::unique_ptr<void, decltype(&WinHttpCloseHandle)>;

void Require(bool succeeded)
{
    if (!succeeded)
        throw CloudError(L"IDS_LOGIN_UNREACHABLE");
}

Internet Own(HINTERNET handle)
{
    Require(handle);
    return {handle, WinHttpCloseHandle};
}

void LimitTime(HINTERNET request)
{
    DWORD timeout = kTimeoutMs;
    WinHttpSetTimeouts(request, kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs);
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &timeout, sizeof timeout);
}

std::string ReadBody(HINTERNET request)
{
    std::string body;
    char block[8192];
    for (DWORD size = 1; size > 0; body.append(block, size))
        Require(WinHttpReadData(request, block, sizeof block, &size));
    return body;
}

std::string Exchange(const wchar_t* verb, const std::wstring& url, const std::wstring& headers,
                     std::string body)
{
    URL_COMPONENTS parts{
        .dwStructSize = sizeof parts, .dwHostNameLength = MAXDWORD, .dwUrlPathLength = MAXDWORD};
    Require(WinHttpCrackUrl(url.c_str(), 0, 0, &parts));
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;

    const Internet session =
        Own(WinHttpOpen(L"VelmorEditor", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    const Internet connection = Own(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    const Internet request = Own(WinHttpOpenRequest(connection.get(), verb, parts.lpszUrlPath,
                                                    nullptr, nullptr, nullptr, flags));
    LimitTime(request.get());
    Require(WinHttpSendRequest(request.get(), headers.c_str(), headers.size(), body.data(),
                               body.size(), body.size(), 0) &&
            WinHttpReceiveResponse(request.get(), nullptr));
    return ReadBody(request.get());
}

Json::Value DataOf(const std::string& text)
{
    const Json::Value reply = ParseJsonObject(text);
    if (reply["ret"] == 0 && reply["data"].isObject())
        return reply["data"];
    if (const std::wstring message = MemberText(reply, "message"); !message.empty())
        throw CloudError(ToUtf8(message));
    throw CloudError(L"IDS_LOGIN_BAD_REPLY");
}

} // namespace

CloudError::CloudError(const wchar_t* textId)
    : runtime_error(ToUtf8(TesselLib::TrString(L"Globalwnd", textId)))
{
}

Json::Value CloudGet(const std::wstring& url)
{
    return DataOf(Exchange(L"GET", url, L"Accept: application/json", {}));
}

Json::Value CloudPost(const std::wstring& url, const std::wstring& token, const Json::Value& body)
{
    std::wstring headers = L"Content-Type: application/json";
    if (!token.empty())
        headers += L"\r\nAuthorization: Bearer " + token;
    return DataOf(Exchange(L"POST", url, headers, WriteJsonLine(body)));
}

std::wstring MemberText(const Json::Value& object, const std::string& name)
{
    return object.isObject() && object[name].isString() ? FromUtf8(object[name].asString()) : L"";
}

Json::Value ParseJsonObject(const std::string& text)
{
    Json::Value value;
    return Json::Reader().parse(text, value) && value.isObject() ? value : Json::Value();
}

std::string WriteJsonLine(const Json::Value& value)
{
    return Json::FastWriter().write(value);
}

} // namespace editor
