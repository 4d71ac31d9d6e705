/*
 * Keeps two sandboxes out of one folder and ends the process in time. ClaimFolder takes a lock on
 * the folder, and a Lifetime blocks the ending signals so that WaitForEnd can receive them while
 * it checks on the starter.
 */
#include "sandbox/server/lifetime.h"

#include "sandbox/base/owned.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace sandbox {
namespace {

constexpr std::chrono::nanoseconds kPollInterval = std::chrono::milliseconds(20);
constexpr std::chrono::seconds kTimeToLeave{2};

// Used both to block and to wait, so the two sets cannot differ.
sigset_t EndSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signals, signal);
    return signals;
}

// Wine turns a Windows file lock into a POSIX record lock.
bool IsLocked(const std::filesystem::path& path)
{
    const Owned<std::FILE, std::fclose> file(std::fopen(path.c_str(), "r"));
    // Start and length of zero cover the whole file. F_GETLK takes no lock: it sets the type to
    // F_UNLCK when nothing stands in the way.
    struct flock wholeFile {};
    wholeFile.l_type = F_WRLCK;
    return file && fcntl(fileno(file.get()), F_GETLK, &wholeFile) == 0 &&
           wholeFile.l_type != F_UNLCK;
}

} // namespace

void ClaimFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    // Stays open, and so locked, for the life of the process. One that is ending gets a moment.
    const int handle = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    const auto deadline = std::chrono::steady_clock::now() + kTimeToLeave;
    while (flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("another sandbox is running in " + folder.string());
        std::this_thread::sleep_for(kPollInterval);
    }
}

Lifetime::Lifetime(std::filesystem::path lifeline)
    : m_lifeline(std::move(lifeline)), m_parent(getppid())
{
    // Unblocked, these signals would end the process before sigtimedwait could take them.
    const sigset_t signals = EndSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void Lifetime::WaitForEnd() const
{
    const sigset_t signals = EndSignals();
    const timespec interval{0, kPollInterval.count()};
    // A timeout also gives -1, so the starter is checked again about every 20 ms.
    while (StarterIsThere() && sigtimedwait(&signals, nullptr, &interval) < 0) {
    }
}

bool Lifetime::StarterIsThere() const
{
    // A process whose parent ends gets a new one, so the id changes.
    return m_lifeline.empty() ? getppid() == m_parent : IsLocked(m_lifeline);
}

} // namespace sandbox
