// One loopback port, with or without TLS, whose requests go to the dispatcher.

#pragma once

#include "sandbox/model/authority.h"
#include "sandbox/server/dispatcher.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace sandbox {

// Its threads are never joined: the process ends with std::quick_exit, so that no slow client and
// no held reply can keep it alive.
class Listener {
public:
    // Binds the wished port, or any free one when that is 0 or taken. Speaks TLS given an identity.
    Listener(Dispatcher& dispatcher, const Identity* tls, int wishedPort);
    ~Listener();

    void Start();

    // Gives the port up.
    void Stop();

    int Port() const { return m_port; }
    std::string Origin() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme;
    int m_port;
};

} // namespace sandbox
