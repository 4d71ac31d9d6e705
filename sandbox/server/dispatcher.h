// Takes each request to its handler, one at a time, and applies the faults and scripts on the way.

#pragma once

#include "sandbox/routes/routes.h"
#include "sandbox/server/control.h"
#include "sandbox/server/journal.h"
#include "sandbox/server/scripts.h"

#include <filesystem>
#include <mutex>

namespace sandbox {

enum class Delivery { Whole, Cut, Dropped };

struct Outcome {
    Reply reply;
    Delivery delivery = Delivery::Whole;
};

class Dispatcher {
public:
    Dispatcher(Service service, const std::filesystem::path& journalFile,
               const std::vector<Script>& faults);

    // May be called from any thread. A delayed reply keeps no other request waiting.
    Outcome Dispatch(Call& call);

    // No request reaches the state while the lock is held.
    std::unique_lock<std::mutex> Pause() { return std::unique_lock(m_mutex); }

    const std::string& ControlKey() const { return m_control.Key(); }

private:
    Reply CarryOut(Call& call);
    Reply ReplyTo(Call& call, const Script& script);

    Service m_service;
    Journal m_journal;
    Scripts m_scripts;
    Control m_control;
    std::mutex m_mutex;
};

} // namespace sandbox
