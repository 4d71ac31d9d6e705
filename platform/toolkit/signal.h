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

    void Connect(Handler handler)
    {
        const std::lock_guard lock(m_mutex);
        m_handlers.push_back(std::move(handler));
    }

    void Emit(Arguments... arguments)
    {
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
};

} // namespace TesselLib
