// When the sandbox may run in a folder, and when it has to end.

#pragma once

#include <sys/types.h>

#include <filesystem>

namespace sandbox {

// Makes the folder, for this user alone, and claims it until the process ends.
// Throws when another sandbox is running there.
void ClaimFolder(const std::filesystem::path& folder);

// Must be made before any thread starts, as threads inherit the signals that it blocks.
class Lifetime {
public:
    // Watches the lock on the lifeline, or the parent process when the path is empty.
    explicit Lifetime(std::filesystem::path lifeline);

    // Returns on a signal to end, or once whoever started the sandbox is gone.
    void WaitForEnd() const;

private:
    bool StarterIsThere() const;

    std::filesystem::path m_lifeline;
    pid_t m_parent;
};

} // namespace sandbox
