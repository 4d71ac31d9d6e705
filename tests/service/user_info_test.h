// The plug-in's account on a running sandbox, with nobody signed in and the log on.

#pragma once

#include "platform/editor/core/strings.h"
#include "plugin/entry/exports.h"
#include "service/user_info.h"
#include "tests/support/account_test.h"

class UserInfoTest : public test::AccountTest {
protected:
    UserInfoTest()
    {
        EnableLog();
        StartLinkedPlugin(PlugInMain);
    }

    std::wstring Origin() const { return editor::FromUtf8(m_sandbox.Origin()); }
    size_t CountRequests(const char* path) const { return m_sandbox.Requests(path).size(); }

    CUserInfo& m_account = *CUserInfo::GetInstance();
};
