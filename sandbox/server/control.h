// The requests under /control/, with which tests steer a running sandbox and look into it.

#pragma once

#include "sandbox/model/state.h"
#include "sandbox/routes/call.h"
#include "sandbox/server/journal.h"
#include "sandbox/server/scripts.h"

namespace sandbox {

class Control {
public:
    Control(State& state, Scripts& scripts, const Journal& journal);

    static bool Handles(const Call& call);
    Reply Answer(const Call& call);

    // What a caller must show in the header Control-Key.
    const std::string& Key() const { return m_key; }

private:
    Json::Value Run(std::string_view command, const Call& call);

    State& m_state;
    Scripts& m_scripts;
    const Journal& m_journal;
    const std::string m_key;
};

} // namespace sandbox
