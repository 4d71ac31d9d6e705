// The fixture of the sandbox's own tests, which play its clients by hand.

#pragma once

#include "tests/support/encodings.h"
#include "tests/support/sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace test {

class SandboxTest : public testing::Test {
protected:
    // Reads m_token at each call, so a test that assigns another token speaks as someone else from
    // the next request on.
    HttpHeaders Headers() const
    {
        return {{"Authorization", "Bearer " + m_token},
                {"Content-Type", "application/json"},
                {"app_id", m_sandbox->AppId()}};
    }

    HttpReply Get(const std::string& target) const
    {
        return HttpGet(m_sandbox->Origin() + target, Headers());
    }

    // Drops the HTTP status and keeps the JSON; a test that needs the status has to call HttpPost
    // itself.
    Json::Value Post(const std::string& target, const Json::Value& body) const
    {
        return ParseJson(HttpPost(m_sandbox->Origin() + target, ToJson(body), Headers()).body);
    }

    Json::Value CreateEnvelope(const std::string& name = "a.pdf") const
    {
        return Post("/api/folders/createEnvelope",
                    JsonObject({{"envelopeName", name},
                                {"envelopeTransactionSource", "velmorEditor"},
                                {"fileNames", JsonArray({name})}}));
    }

    // Eight by four pixels, black.
    static std::string SmallPng()
    {
        return FromBase64("iVBORw0KGgoAAAANSUhEUgAAAAgAAAAEAQAAAACbtkNdAAAAC0lEQVQI12NggAAAAAgAAS8g"
                          "3TEAAAAASUVORK5CYII=");
    }

    // The order of these three matters: the sandbox needs the folder's path and the token comes
    // from the sandbox. They are destroyed in reverse, so the sandbox ends before its folder goes.
    // The optional lets a test stop or replace the sandbox.
    ScratchFolder m_profile;
    std::optional<Sandbox> m_sandbox{std::in_place, m_profile.path()};
    std::string m_token = m_sandbox->AccessToken();
};

} // namespace test
