// Replies that differ from the real ones: the faults of the command line and the scripts of tests.

#pragma once

#include "sandbox/routes/call.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// Whether the text is one of the fault kinds, or an HTTP status.
bool IsFault(const std::string& kind);

struct Script {
    static constexpr int kForEver = 0;

    std::string path{};
    int times = 1;
    int skip = 0;
    std::string fault{};
    std::optional<Reply> reply{};
    std::chrono::milliseconds delay{};
    bool hold = false;

    bool DropsConnection() const { return fault == "drop"; }
    bool CutsBody() const { return fault == "cut"; }
    bool HoldsReply() const { return hold || fault == "hold"; }

    // The reply that takes the place of carrying the request out, if there is one.
    std::optional<Reply> Substitute() const;

    // What the fault makes of a real reply.
    Reply Spoil(Reply real) const;
};

// May be used from any thread.
class Scripts {
public:
    // A script that a request has taken.
    struct Turn {
        Script script;
        unsigned releasesBefore;
    };

    void Add(Script script);
    void Release();
    void Clear();

    // The script for this request; one that changes nothing when the path has none.
    Turn Take(const std::string& path);

    // Blocks for the script's delay or hold, unless a release has come since the turn was taken.
    // A hold ends by itself after a minute, so that a client which never gives up still ends.
    void Wait(const Turn& turn);

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    unsigned m_releases = 0;
    std::vector<Script> m_scripts;
};

} // namespace sandbox
