// Fixtures with a running sandbox, at which the editor's profile is pointed. Neither starts the
// plug-in, so a test can set things up first:
//
//     class MyTest : public test::SignedInTest { ... StartLinkedPlugin(PlugInMain); ... };

#pragma once

#include "tests/support/editor_test.h"
#include "tests/support/sandbox.h"

namespace test {

// Nobody is signed in.
class AccountTest : public EditorTest {
protected:
    explicit AccountTest(const SandboxOptions& options = {});
    // Ends the editor while the sandbox still answers.
    ~AccountTest() override;

    // In the editor, without a dialog. The sign-in outlasts RestartEditor; a failure throws.
    void SignIn(const std::string& email = kAlexEmail);
    void SignOut();

    // Stores the company as the plug-in does once it is chosen, so that it asks for none.
    void CacheCompany(const std::string& email, const std::string& companyId, int count = 1);

    // The log is read at the plug-in's start, so switch it on before.
    void EnableLog();
    std::wstring ReadLog();

    Sandbox m_sandbox;
};

// Alex is signed in, with the one company 1001 chosen.
class SignedInTest : public AccountTest {
protected:
    explicit SignedInTest(const SandboxOptions& options = {});
};

} // namespace test
