// The e-signature service and the cloud account on loopback; see docs/service-protocol.md.

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"
#include "sandbox/server/dispatcher.h"
#include "sandbox/server/lifetime.h"
#include "sandbox/server/listener.h"
#include "sandbox/server/options.h"
#include "sandbox/server/preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace sandbox {
namespace {

constexpr char kAddressFile[] = "address.json";

void RememberPorts(State& state, const Listener& https, const Listener& http)
{
    state.httpsPort = https.Port();
    state.httpPort = http.Port();
    state.Save();
}

// The address comes last, because whoever started the sandbox takes it as the sign of readiness.
void Announce(const std::filesystem::path& folder, const Service& service, const Listener& https,
              const Listener& http, const std::string& controlKey)
{
    ReplaceFile(folder / "ca.pem", service.authority.CertificatePem());
    ReplaceFile(folder / "preferences-https.ini",
                ListPreferences(service.state, https.Origin(), http.Origin()));
    ReplaceFile(folder / "preferences-http.ini",
                ListPreferences(service.state, http.Origin(), http.Origin()));
    const Json::Value address = Object({{"https", https.Origin()},
                                        {"http", http.Origin()},
                                        {"controlKey", controlKey},
                                        {"pid", getpid()}});
    ReplaceFile(folder / kAddressFile, ToJson(address) + "\n");
}

[[noreturn]] void Run(const Options& options)
{
    const Lifetime lifetime(options.lifeline);
    ClaimFolder(options.folder);
    const Authority authority(options.authority);
    State state(options.folder);
    const Service service{state, authority};
    Dispatcher dispatcher(service, options.folder / "requests.jsonl", options.faults);

    Listener https(dispatcher, &authority.Server(), state.httpsPort);
    Listener http(dispatcher, nullptr, state.httpPort);
    RememberPorts(state, https, http);
    Announce(options.folder, service, https, http, dispatcher.ControlKey());
    https.Start();
    http.Start();

    lifetime.WaitForEnd();
    https.Stop();
    http.Stop();
    const auto noMoreRequests = dispatcher.Pause();
    std::error_code folderIsGone;
    std::filesystem::remove(options.folder / kAddressFile, folderIsGone);
    std::quick_exit(EXIT_SUCCESS);
}

} // namespace
} // namespace sandbox

int main(int argc, char** argv)
{
    umask(S_IRWXG | S_IRWXO);
    try {
        sandbox::Run(sandbox::ParseOptions({argv + 1, argv + argc}));
    } catch (const std::exception& error) {
        std::cerr << "velmor-sandbox: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
