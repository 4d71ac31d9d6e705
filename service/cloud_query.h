// The queries that carry the user's secrets to the cloud, and how they are kept out of the log.

#pragma once

#include <string>

inline constexpr wchar_t kAcceptJsonHeader[] = L"Accept: application/json\r\n";

// Ends the address of the user query. The JWT takes the place of the %s when the query is sent.
inline constexpr wchar_t kJwtQueryTemplate[] = L"?JWT=%s";

// An address, or a reply that may quote one, with the cloud token and the JWT left out.
std::wstring WithoutCloudSecrets(std::wstring text);
