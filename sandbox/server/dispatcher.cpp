#include "sandbox/server/dispatcher.h"

#include <chrono>

namespace sandbox {

Dispatcher::Dispatcher(Service service, const std::filesystem::path& journalFile,
                       const std::vector<Script>& faults)
    : m_service(service), m_journal(journalFile), m_control(service.state, m_scripts, m_journal)
{
    for (const Script& fault : faults)
        m_scripts.Add(fault);
}

Outcome Dispatcher::Dispatch(Call& call)
{
    if (Control::Handles(call)) {
        const std::lock_guard lock(m_mutex);
        return {CarryOut(call)};
    }

    const Scripts::Turn turn = m_scripts.Take(call.path);
    Outcome outcome{ReplyTo(call, turn.script)};
    if (turn.script.DropsConnection())
        outcome.delivery = Delivery::Dropped;
    else if (turn.script.CutsBody())
        outcome.delivery = Delivery::Cut;
    m_scripts.Wait(turn);
    return outcome;
}

Reply Dispatcher::ReplyTo(Call& call, const Script& script)
{
    const auto started = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_mutex);
    const std::optional<Reply> substitute = script.Substitute();
    Reply reply = substitute ? *substitute : script.Spoil(CarryOut(call));
    if (!script.fault.empty())
        call.notes["fault"] = script.fault;
    // How long the client waited for the answer to be made, so that a measurement of the client
    // can leave it out.
    call.notes["seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    m_journal.Record(call, reply.status);
    return reply;
}

// The state is on disk before any reply says that it has changed.
Reply Dispatcher::CarryOut(Call& call)
{
    try {
        Reply reply = Control::Handles(call) ? m_control.Answer(call) : Answer(m_service, call);
        m_service.state.Save();
        return reply;
    } catch (const std::exception& error) {
        call.notes = {};
        call.notes["refusal"] = error.what();
        return {error.what(), kTextType, http::kServerError};
    }
}

} // namespace sandbox
