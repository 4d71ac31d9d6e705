// A control's list of handlers: `button->Clicked.Connect([this] { OnOK(); })`.
// Handlers run on the UI thread, in the order in which they were connected.

#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace TesselLib {

template <class... Arguments>
class Signal {
public:
    using Handler = std::function<void(Arguments...)>;

    // Holds the signal back for as long as it lives: `const auto quiet = signal.Block();`
    class [[nodiscard]] Blocker {
    public:
        explicit Blocker(Signal& signal) : m_signal(signal) { ++m_signal.m_blockers; }
        Blocker(const Blocker&) = delete;
        ~Blocker() { --m_signal.m_blockers; }

    private:
        Signal& m_signal;
    };

    void Connect(Handler handler)
    {
        const std::lock_guard lock(m_mutex);
        m_handlers.push_back(std::move(handler));
    }

    Blocker Block() { return Blocker(*this); }

    void Emit(Arguments... arguments)
    {
        if (m_blockers > 0)
            return;
        for (const Handler& handler : CopyHandlers())
            handler(arguments...);
    }

private:
    // A handler may connect another while it runs.
    std::vector<Handler> CopyHandlers()
    {
        const std::lock_guard lock(m_mutex);
        return m_handlers;
    }

    std::mutex m_mutex;
    std::vector<Handler> m_handlers;
    int m_blockers = 0;
};

} // namespace TesselLib
