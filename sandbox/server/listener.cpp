#include "sandbox/server/listener.h"

#include "sandbox/base/encoding.h"

#include <httplib.h>
#include <netinet/tcp.h>

#include <thread>

namespace sandbox {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr size_t kLargestBody = 128 << 20;
constexpr std::chrono::seconds kPatience{60};

// A fixed pool could be used up by held replies.
struct ThreadPerConnection : httplib::TaskQueue {
    void enqueue(std::function<void()> serve) override { std::thread(std::move(serve)).detach(); }
    void shutdown() override {}
};

// In place of the library's SO_REUSEPORT, which would let two sandboxes share a port.
void AllowQuickRestart(socket_t socket)
{
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The handshake leaves the connection looking like one of questions and answers, on which the
// kernel holds back each acknowledgement for 40 ms in the hope of sending it with the answer. A
// client that sends a request's body apart from its headers waits under Nagle's rule for the
// headers to be acknowledged, and so would wait those 40 ms. What the client sends once the
// handshake is over is acknowledged at once instead.
void AcknowledgeAtOnce(const SSL* ssl, int where, int)
{
    if (!(where & SSL_CB_HANDSHAKE_DONE))
        return;
    const int yes = 1;
    setsockopt(SSL_get_fd(ssl), IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
}

std::unique_ptr<httplib::Server> MakeServer(const Identity* tls)
{
    std::unique_ptr<httplib::Server> server;
    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(tls->certificate.get(), tls->key.get());
        SSL_CTX_set_info_callback(secure->ssl_context(), AcknowledgeAtOnce);
        server = std::move(secure);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    server->new_task_queue = [] { return new ThreadPerConnection; };
    server->set_socket_options(AllowQuickRestart)
        .set_tcp_nodelay(true)
        .set_keep_alive_max_count(1)
        .set_keep_alive_timeout(kPatience.count())
        .set_read_timeout(kPatience)
        .set_write_timeout(kPatience)
        .set_payload_max_length(kLargestBody)
        .set_default_headers({{"Cache-Control", "no-store"}});
    return server;
}

int Bind(httplib::Server& server, int wishedPort)
{
    const int port = wishedPort != 0 && server.bind_to_port(kLoopback, wishedPort)
                         ? wishedPort
                         : server.bind_to_any_port(kLoopback);
    if (port <= 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    return port;
}

Call ReadCall(const httplib::Request& request, const std::string& scheme, const std::string& origin)
{
    Call call{.scheme = scheme,
              .origin = origin,
              .method = request.method,
              .path = request.path,
              .target = request.target,
              .headers = {},
              .query = {request.params.begin(), request.params.end()},
              .rawBody = request.body,
              .json = ParseObject(request.body)};
    for (const auto& [sentName, value] : request.headers) {
        std::string name = sentName;
        std::ranges::transform(name, name.begin(),
                               [](unsigned char letter) { return std::tolower(letter); });
        call.headers[name] = value;
    }
    return call;
}

int PortOf(int socket, decltype(getsockname) askAddress)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    return askAddress(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0
               ? ntohs(address.sin_port)
               : 0;
}

// The library does not show a handler its socket, so it is found by its two ports.
void DropConnection(const httplib::Request& request)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int socket = std::stoi(entry.path().filename());
        if (PortOf(socket, getpeername) == request.remote_port &&
            PortOf(socket, getsockname) == request.local_port)
            shutdown(socket, SHUT_RDWR);
    }
}

void Deliver(const Outcome& outcome, const httplib::Request& request, httplib::Response& response)
{
    if (outcome.delivery == Delivery::Dropped)
        return DropConnection(request);

    const Reply& reply = outcome.reply;
    response.status = reply.status;
    response.headers.insert(reply.headers.begin(), reply.headers.end());
    if (outcome.delivery == Delivery::Whole)
        return response.set_content(reply.body, reply.contentType);

    response.set_content_provider(reply.body.size(), reply.contentType,
                                  [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

} // namespace

Listener::Listener(Dispatcher& dispatcher, const Identity* tls, int wishedPort)
    : m_server(MakeServer(tls)), m_scheme(tls ? "https" : "http"),
      m_port(Bind(*m_server, wishedPort))
{
    const auto serve = [this, &dispatcher](const httplib::Request& request,
                                           httplib::Response& response) {
        Call call = ReadCall(request, m_scheme, Origin());
        Deliver(dispatcher.Dispatch(call), request, response);
    };
    m_server->Get(".*", serve).Post(".*", serve);
}

Listener::~Listener() = default;

void Listener::Start()
{
    std::thread([this] { m_server->listen_after_bind(); }).detach();
}

void Listener::Stop()
{
    m_server->stop();
}

std::string Listener::Origin() const
{
    return m_scheme + "://localhost:" + std::to_string(m_port);
}

} // namespace sandbox
