/*
 * Prepares a profile for tests that need an account: the sandbox is started on the profile's
 * folder, sign-in and sign-out go through the editor's own account object, and the company and log
 * settings are written straight into the preferences.
 */
#include "tests/support/account_test.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/login/cloud_account.h"

namespace test {

AccountTest::AccountTest(const SandboxOptions& options) : m_sandbox(Profile().folder, options) {}

AccountTest::~AccountTest()
{
    // Members are destroyed only after this body, so m_sandbox is still running here.
    StopEditor();
}

void AccountTest::SignIn(const std::string& email)
{
    editor::The<editor::CloudAccount>().SignIn(editor::FromUtf8(email));
}

void AccountTest::SignOut()
{
    if (!editor::The<editor::CloudAccount>().SignOut())
        throw std::runtime_error("the sign-out was refused");
}

void AccountTest::CacheCompany(const std::string& email, const std::string& companyId, int count)
{
    const std::wstring section = L"VelmorSign\\Cache\\" + editor::FromUtf8(email);
    Profile().preferences.Set(section, L"CompanyId", editor::FromUtf8(companyId));
    Profile().preferences.SetInt(section, L"CompanyCount", count);
}

void AccountTest::EnableLog()
{
    Profile().preferences.SetInt(L"VelmorSign", L"Log", 1);
}

std::wstring AccountTest::ReadLog()
{
    const std::string bytes = ReadBytes(Profile().desktopFolder / L"VelmorSign.Log");
    // The bytes are taken as wide characters; an odd last byte is dropped by the division.
    return {reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)};
}

SignedInTest::SignedInTest(const SandboxOptions& options) : AccountTest(options)
{
    SignIn(kAlexEmail);
    CacheCompany(kAlexEmail, "1001");
}

} // namespace test
