// Starting and stopping a test's sandbox.

#include "tests/support/sandbox.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/core/value_store.h"
#include "tests/support/encodings.h"
#include "tests/support/native.h"

#include <windows.h>

#include <wincrypt.h>

#include <fstream>
#include <functional>

namespace test {
namespace {

constexpr wchar_t kAddressFile[] = L"address.json";

// Generating keys is the slow part of a start, so the tests of one Wine prefix share an authority.
constexpr wchar_t kSharedAuthority[] = L"C:\\sandbox-authority";

// Dispatches no messages, so nothing else runs on the test's thread meanwhile.
bool WaitUntil(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    while (!condition() && GetTickCount64() < deadline)
        Sleep(2);
    return condition();
}

bool Exists(const Path& file)
{
    return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The prefix is thrown away after the tests, and the trust with it.
void Trust(const Path& certificateFile)
{
    const std::string pem = ReadBytes(certificateFile);
    std::vector<BYTE> der(pem.size());
    DWORD size = der.size();
    const std::unique_ptr<void, decltype([](HCERTSTORE store) { CertCloseStore(store, 0); })> roots(
        CertOpenSystemStoreW(0, L"ROOT"));
    if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                              nullptr) ||
        !CertAddEncodedCertificateToStore(roots.get(), X509_ASN_ENCODING, der.data(), size,
                                          CERT_STORE_ADD_USE_EXISTING, nullptr))
        throw std::runtime_error("cannot trust the sandbox's authority");
}

// Wine reads the trusted authorities once in a process, at its first HTTPS request. One that a
// later sandbox of the same test needs must be among them by then.
void TrustSharedAuthority()
{
    const ScratchFolder profile;
    const Sandbox trusted(profile.path());
}

} // namespace

// A lock on a file. The sandbox ends when it is given up, which a crashed test does as well.
class Sandbox::Lifeline {
public:
    explicit Lifeline(const Path& file)
        : m_handle(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               OPEN_ALWAYS, 0, nullptr))
    {
        // Past the end of the file, so that a test can still read every file of the profile.
        constexpr DWORD kOffset = 1 << 30;
        if (!LockFile(m_handle, kOffset, 0, 1, 0))
            throw std::runtime_error("the profile already has a sandbox");
    }

    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;
    ~Lifeline() { CloseHandle(m_handle); }

private:
    HANDLE m_handle;
};

Sandbox::Sandbox(const Path& profile, const SandboxOptions& options)
    : m_folder(profile / L"sandbox")
{
    Start(profile, options);
    const Json::Value address = ParseJson(ReadBytes(m_folder / kAddressFile));
    m_origin = address[options.https ? "https" : "http"].asString();
    m_plainOrigin = address["http"].asString();
    m_controlKey = address["controlKey"].asString();

    if (options.trusted)
        Trust(AuthorityFile());
    else
        TrustSharedAuthority();
    PointProfileHere(profile, options.https);
}

Sandbox::~Sandbox()
{
    Stop();
}

void Sandbox::Start(const Path& profile, const SandboxOptions& options)
{
    const Path lifeline = m_folder / L"lifeline";
    const Path output = m_folder / L"output.txt";
    std::filesystem::create_directories(m_folder);
    m_lifeline = std::make_unique<Lifeline>(lifeline);

    std::vector<std::string> command{
        NativePath(SourceFolder() / L"build" / L"sandbox" / L"velmor-sandbox"), "--profile",
        NativePath(profile), "--lifeline", NativePath(lifeline)};
    if (options.trusted)
        command.insert(command.end(), {"--authority", NativePath(kSharedAuthority)});
    for (const std::string& fault : options.faults)
        command.insert(command.end(), {"--fault", fault});
    StartNative(command, WriteBytes(output, ""));

    WaitUntil([&] { return Exists(m_folder / kAddressFile) || ReadBytes(output).ends_with('\n'); });
    if (!Exists(m_folder / kAddressFile))
        throw std::runtime_error("the sandbox did not start: " + ReadBytes(output));
}

void Sandbox::PointProfileHere(const Path& profile, bool https)
{
    const Path file = m_folder / (https ? L"preferences-https.ini" : L"preferences-http.ini");
    if (!(std::ofstream(profile / L"preferences.ini", std::ios::binary | std::ios::app)
          << '\n'
          << ReadBytes(file) << std::flush))
        throw std::runtime_error("cannot write the profile's preferences");

    editor::ValueStore preferences(file);
    const auto setting = [&](const wchar_t* name) {
        return editor::ToUtf8(preferences.Get(L"VelmorSign\\Settings", name).value());
    };
    m_appId = setting(L"AppId");
    m_developAppId = setting(L"DevelopAppId");
}

void Sandbox::Stop()
{
    if (std::exchange(m_lifeline, nullptr))
        WaitUntil([&] { return !Exists(m_folder / kAddressFile); });
}

} // namespace test
