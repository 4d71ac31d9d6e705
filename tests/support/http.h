// A plain HTTP client for tests. It shares nothing with the plug-in's, so it can play the browser
// or judge a server. Certificates are checked and escapes in the address are sent as written.

#pragma once

#include <map>
#include <string>

namespace test {

using HttpHeaders = std::map<std::string, std::string>;

struct HttpReply {
    int status = 0; // 0 when no whole reply arrived
    std::string body;
    HttpHeaders headers; // names in lower case
};

HttpReply HttpGet(const std::string& url, const HttpHeaders& headers = {});
HttpReply HttpPost(const std::string& url, const std::string& body,
                   const HttpHeaders& headers = {});

} // namespace test
