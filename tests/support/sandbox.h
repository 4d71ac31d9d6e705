// A sandbox of the test's own: the e-signature service and the cloud account on loopback, as
// docs/service-protocol.md describes them. An editor that already runs on the profile sees its
// settings. Its methods may be called from any thread, and throw when the sandbox does not do as
// told.
//
//     test::Sandbox sandbox(Profile().folder);
//     sandbox.Fail("/api/folders/createEnvelope", "401");
//     ...
//     EXPECT_EQ(sandbox.Requests("/api/folders/createEnvelope").size(), 2u);

#pragma once

#include "tests/support/files.h"
#include "tests/support/http.h"

#include <json/value.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The accounts that every sandbox starts with. Alex is the one that the sign-in offers.
inline constexpr char kAlexEmail[] = "alex.morgan@example.com"; // company 1001
inline constexpr char kSamEmail[] = "sam.rivera@example.com";   // companies 2001, 2002, 2003

struct SandboxOptions {
    bool https = true;                 // which origin the profile is pointed at
    bool trusted = true;               // false gives it an authority that Wine does not know
    std::vector<std::string> faults{}; // PATH=KIND, as on the command line
};

struct SandboxCompany {
    std::string id;
    std::string plan = "Business";
    std::string enterpriseId{};
    bool invited = false;
    bool saveDocumentOnline = true;
};

struct SandboxAccount {
    std::string email;
    std::string firstName{};
    std::string lastName{};
    std::string region = "us";
    std::string tenantId{};
    std::vector<SandboxCompany> companies{};
    std::string signaturePng{}; // the defaults stored at the service, as PNG bytes
    std::string initialsPng{};
    std::vector<std::string> cloudPngs{}; // the images saved online
};

// What the next requests on a path get. With neither a fault nor a status it is the real reply.
struct SandboxScript {
    static constexpr int kForEver = 0;

    std::string path;
    int times = 1;
    int skip = 0;        // requests to let pass first
    std::string fault{}; // an HTTP status, "garbage", "types", "empty", "drop", "cut" or "hold"
    int status = 0;
    std::string body{}; // any bytes
    HttpHeaders headers{};
    std::chrono::milliseconds delay{};
    bool hold = false; // the reply waits for Release, or a minute at most
};

// One line of the journal, with nothing blanked.
struct SandboxRequest {
    std::string scheme;
    std::string method;
    std::string path;
    std::string target; // path and query, exactly as sent
    std::map<std::string, std::string> query;
    HttpHeaders headers; // names in lower case
    std::string rawBody; // empty above 1 MB
    Json::Value body;    // parsed; above 1 MB, with its long texts shortened
    int status = 0;
    std::string account; // whom the token stood for
    std::string companyId;
    std::string refusal;
    double seconds = 0; // that the sandbox took to make the reply, from its arrival
};

struct SandboxEnvelope {
    std::string id;
    std::string documentId;
    std::string name;
    std::string email;
    std::string companyId;
    std::string status;
    std::vector<std::string> history; // the change types
    Path document;                    // exists once uploaded
};

class Sandbox {
public:
    // Starts the sandbox and writes the plug-in's and the login's settings into the profile.
    // A later sandbox on the same profile carries on with this one's state.
    explicit Sandbox(const Path& profile, const SandboxOptions& options = {});
    ~Sandbox();

    // Afterwards its ports refuse connections, and only the accessors that ask nothing of it work.
    void Stop();

    // Scheme, host and port: the cloud domain and the service domain at once.
    const std::string& Origin() const { return m_origin; }
    const std::string& PlainOrigin() const { return m_plainOrigin; }
    const std::string& AppId() const { return m_appId; }
    const std::string& DevelopAppId() const { return m_developAppId; }
    Path AuthorityFile() const { return m_folder / "ca.pem"; }

    // Scripts. Any path will do, also one that the sandbox does not serve.
    void Script(const SandboxScript& script) const;
    void Reply(const std::string& path, int status, const std::string& body, int times = 1) const;
    void Fail(const std::string& path, const std::string& kind, int times = 1) const;
    void Hold(const std::string& path) const;
    void Release() const;
    void ClearScripts() const; // the faults of the options too

    // Adds an account, or replaces the one with that e-mail.
    void SetAccount(const SandboxAccount& account) const;
    void SetBearerSupported(bool supported) const;
    void Revoke(const std::string& kind) const; // "cloud", "jwt" or "access"

    // This run's requests in order of arrival, on one path or on all. One that is held is there.
    std::vector<SandboxRequest> Requests(const std::string& path = {}) const;
    std::vector<std::string> Paths() const;

    // Every token, JWT and ticket handed out in this run.
    std::vector<std::string> Secrets() const;
    std::vector<SandboxEnvelope> Envelopes() const;

    // The PNG stored as the account's "signature" or "initial"; empty when there is none.
    std::string DefaultImage(const std::string& email, const std::string& fieldType) const;
    std::vector<std::string> CloudImages(const std::string& email) const;

    // Tokens got as any client gets them, so their requests show in the journal.
    std::string SignIn(const std::string& email = kAlexEmail) const;
    std::string Jwt(const std::string& cloudToken) const;
    std::string AccessToken(const std::string& email = kAlexEmail,
                            const std::string& companyId = "1001") const;

private:
    class Lifeline;

    void Start(const Path& profile, const SandboxOptions& options);
    void PointProfileHere(const Path& profile, bool https);
    Json::Value Control(const std::string& command,
                        const Json::Value& body = Json::objectValue) const;
    Json::Value StoredAccount(const std::string& email) const;
    std::string Image(const Json::Value& id) const;

    Path m_folder;
    std::unique_ptr<Lifeline> m_lifeline;
    std::string m_origin;
    std::string m_plainOrigin;
    std::string m_controlKey;
    std::string m_appId;
    std::string m_developAppId;
};

} // namespace test
