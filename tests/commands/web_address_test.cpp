// Which addresses of the service may go to the system's browser.

#include "commands/sign_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddress, OnlyWholeHttpAndHttpsAddressesMayBeOpened)
{
    const struct {
        const wchar_t* address;
        bool open;
    } cases[] = {
        {L"https://sign.example.com/landingpage?landingpage=bulk&access_token=a", true},
        {L"HTTP://localhost:8443/x", true},
        {L"https://", false},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"C:\\windows\\system32\\calc.exe", false},
        {L"calc.exe https://example.com", false},
        {L"javascript:alert(1)", false},
        {L"https://example.com/a b", false},
        {L"https://example.com/\n", false},
        {L"", false},
    };
    for (const auto& [address, open] : cases)
        EXPECT_EQ(IsWebAddress(address), open) << testing::PrintToString(std::wstring(address));
}

} // namespace
