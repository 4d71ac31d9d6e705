/*
 * Sends one blocking request through WinHTTP and turns the outcome into an HttpReply. HttpGet and
 * HttpPost pass their verb to Send, which opens a session, connection and request for that call
 * and hands the request to ReadReply. A failed send, a failed read or a body of the wrong length
 * gives an empty reply with status 0, while an address that cannot be parsed throws.
 */
#include "tests/support/http.h"

#include "platform/editor/core/strings.h"

#include <windows.h>

#include <winhttp.h>

#include <memory>
#include <sstream>
#include <stdexcept>

namespace test {
namespace {

using Internet =
    std::unique_ptr<void, decltype([](HINTERNET handle) { WinHttpCloseHandle(handle); })>;

std::string QueryText(HINTERNET request, DWORD what)
{
    // The buffer starts as zeros, so a header that is not there reads as empty text, and an empty
    // status becomes 0.
    wchar_t text[4096] = {};
    DWORD size = sizeof text;
    WinHttpQueryHeaders(request, what, nullptr, text, &size, nullptr);
    return editor::ToUtf8(text);
}

HttpHeaders ReadHeaders(HINTERNET request)
{
    HttpHeaders headers;
    std::istringstream lines(QueryText(request, WINHTTP_QUERY_RAW_HEADERS_CRLF));
    for (std::string line; std::getline(lines >> std::ws, line, '\r');) {
        // A status line such as HTTP/1.1 200 OK has no colon with a blank, so it is passed over.
        const size_t colon = line.find(": ");
        if (colon == line.npos)
            continue;
        std::string name = line.substr(0, colon);
        CharLowerA(name.data());
        // A name that comes twice keeps its last value.
        headers[name] = line.substr(colon + 2);
    }
    return headers;
}

HttpReply ReadReply(HINTERNET request)
{
    HttpReply reply{.status = std::atoi(QueryText(request, WINHTTP_QUERY_STATUS_CODE).c_str()),
                    .headers = ReadHeaders(request)};
    char block[16384];
    // The size starts at 1 to enter the loop, and a read of 0 bytes ends it.
    for (DWORD size = 1; size > 0; reply.body.append(block, size)) {
        if (!WinHttpReadData(request, block, sizeof block, &size))
            return {};
    }
    // Wine takes a connection that closes early for the end of the body.
    const auto length = reply.headers.find("content-length");
    // Without a content-length, as in a chunked reply, the body is taken as it came.
    const bool isCut =
        length != reply.headers.end() && std::stoull(length->second) != reply.body.size();
    return isCut ? HttpReply() : reply;
}

HttpReply Send(const wchar_t* verb, const std::string& address, std::string body,
               const HttpHeaders& headers)
{
    const std::wstring url = editor::FromUtf8(address.substr(0, address.find('#')));
    // Lengths of MAXDWORD make WinHttpCrackUrl point into url in place of copying, so url must
    // outlive parts. The path pointer runs to the end of url and takes the query along: an address
    // ending in /a?b=1#c asks for /a?b=1.
    URL_COMPONENTS parts{
        .dwStructSize = sizeof parts, .dwHostNameLength = MAXDWORD, .dwUrlPathLength = MAXDWORD};
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts))
        throw std::runtime_error("not an address: " + address);

    // Inside url the host has no terminator of its own, so it is copied by its length.
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY |
                        (parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    const Internet session(WinHttpOpen(L"Test", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    const Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    const Internet request(WinHttpOpenRequest(connection.get(), verb, parts.lpszUrlPath, nullptr,
                                              nullptr, nullptr, flags));

    std::string headerText;
    for (const auto& [name, value] : headers)
        headerText.append(name).append(": ").append(value).append("\r\n");
    const std::wstring lines = editor::FromUtf8(headerText);
    if (!WinHttpSendRequest(request.get(), lines.empty() ? nullptr : lines.c_str(), lines.size(),
                            body.data(), body.size(), body.size(), 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr))
        return {};
    return ReadReply(request.get());
}

} // namespace

HttpReply HttpGet(const std::string& url, const HttpHeaders& headers)
{
    return Send(L"GET", url, {}, headers);
}

HttpReply HttpPost(const std::string& url, const std::string& body, const HttpHeaders& headers)
{
    return Send(L"POST", url, body, headers);
}

} // namespace test
