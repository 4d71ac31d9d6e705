/*
 * Opens a page in the user's browser and links it back to the plug-in that asked for it. A child
 * window shows a short note where the page would have been, while a loopback HTTP listener on a
 * thread of its own takes the messages that the page posts. The page learns the listener's address
 * from the fragment of its URL. Each accepted message is sent to the pane's window, so the
 * plug-in's callback runs on the window's thread, and its answer travels back as the HTTP reply.
 * There is at most one pane for a parent window, and its thread ends before its window is
 * destroyed.
 */
#include "platform/editor/extensions/browser/browser_panes.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/sdk/strings.h"
#include "platform/toolkit/translator.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <bcrypt.h>
#include <json/json.h>
#include <shellapi.h>

#include <atomic>
#include <optional>

namespace editor {
namespace {

constexpr wchar_t kPaneClass[] = L"VelmorBrowserPane";
constexpr int kSecretBytes = 16;
// In milliseconds, and for each single read, not for the request as a whole.
constexpr DWORD kReadTimeout = 5000;
// 1,048,576 bytes, headers included.
constexpr size_t kLargestRequest = 1 << 20;

// The first three come from the page. `answer` is filled in on the window's thread while the
// bridge's thread waits for it, so the texts need no lock.
struct Exchange {
    std::wstring channel;
    std::wstring name;
    std::wstring argument;
    std::wstring answer;
};

// Two hex digits for each byte, so 16 bytes give 32 characters that can stand in a URL as they
// are; the byte 0x3f becomes "3f".
std::string MakeSecret()
{
    unsigned char bytes[kSecretBytes]{};
    BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string secret;
    for (const unsigned char byte : bytes)
        secret += {kHex[byte >> 4], kHex[byte & 15]};
    return secret;
}

// The whole request, or nothing when it is larger than any message or stops coming.
std::optional<std::string> ReadRequest(SOCKET connection)
{
    std::string request;
    char buffer[4096];
    // The limit is tested before completeness, so a request that reaches it is refused even if its
    // last byte has arrived.
    while (request.size() < kLargestRequest) {
        const size_t headerEnd = request.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            // Without a Content-Length the body counts as empty and the request ends at the blank
            // line.
            size_t length = 0;
            std::string headers = request.substr(0, headerEnd);
            // Header names may come in any case. Only this copy is lowered; the body stays as
            // sent.
            for (char& c : headers)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The leading line break ties the match to the start of a header line. The 17 skips
            // the searched text itself: 2 characters of line break and 15 of name and colon.
            if (const size_t at = headers.find("\r\ncontent-length:"); at != std::string::npos)
                length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
            // The 4 is the blank line's "\r\n\r\n". With headerEnd at 100 and a length of 20, 124
            // bytes make the request whole, and anything after them is cut off.
            if (request.size() >= headerEnd + 4 + length)
                return request.substr(0, headerEnd + 4 + length);
        }
        const int received = recv(connection, buffer, sizeof buffer, 0);
        // Zero means that the page closed the connection, a negative value an error or the read
        // timeout.
        if (received <= 0)
            return std::nullopt;
        request.append(buffer, static_cast<size_t>(received));
    }
    return std::nullopt;
}

// The page's message, or nothing for one that is not {"channel", "name", "argument"} with texts,
// the argument optional. The bridge's thread must not end on what a page sends, nesting too deep
// for the reader included.
std::optional<Exchange> ReadMessage(const std::string& body)
{
    Json::Value message;
    try {
        if (!Json::Reader().parse(body, message, false))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The test for an object comes first, because looking up a name in another kind of value is an
    // error in the JSON library. A missing name reads as null and so fails the test for text.
    if (!message.isObject() || !message["channel"].isString() || !message["name"].isString())
        return std::nullopt;
    // A missing argument reads as null and becomes an empty text; a number or an object refuses
    // the message.
    const Json::Value& argument = message["argument"];
    if (!argument.isNull() && !argument.isString())
        return std::nullopt;
    return Exchange{FromUtf8(message["channel"].asString()), FromUtf8(message["name"].asString()),
                    FromUtf8(argument.isString() ? argument.asString() : std::string())};
}

// The page has another origin than the loopback listener, so the browser lets it read the reply
// only with the allow-origin header. The length counts UTF-8 bytes, not characters. "Connection:
// close" matches Serve, which takes one request from each connection.
void Reply(SOCKET connection, const char* status, const std::string& body)
{
    const std::string reply = std::string("HTTP/1.1 ") + status +
                              "\r\nContent-Type: text/plain; charset=utf-8"
                              "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: no-store"
                              "\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
    send(connection, reply.data(), static_cast<int>(reply.size()), 0);
}

} // namespace

namespace {

constexpr wchar_t kBrowserWindowClass[] = L"VelmorBrowserWindow";

// The browser window keeps its pane over its whole client area.
LRESULT CALLBACK BrowserWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SetWindowPos(child, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

bool IsBrowserWindow(HWND window)
{
    // A class name that does not fit is cut short at 63 characters, still longer than the one
    // sought, so it cannot match by accident.
    wchar_t name[64] = {};
    return window && IsWindow(window) && GetClassNameW(window, name, 64) &&
           std::wstring_view(name) == kBrowserWindowClass;
}

// Looks at direct children only, from the top of the Z order down, and returns the first match.
HWND FindBrowserWindow(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsBrowserWindow(child))
            return child;
    }
    return nullptr;
}

HWND CreateBrowserWindow(HWND parent)
{
    if (!parent || !IsWindow(parent))
        return nullptr;
    WNDCLASSEXW type{sizeof type};
    type.lpfnWndProc = &BrowserWindowProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    type.lpszClassName = kBrowserWindowClass;
    // Fails on later calls because the class already exists; the result is not needed, as the
    // first registration stays in force.
    RegisterClassExW(&type);
    RECT client{};
    GetClientRect(parent, &client);
    // Created without WS_VISIBLE, so it stays hidden until someone shows it.
    return CreateWindowExW(0, kBrowserWindowClass, nullptr, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                           client.right, client.bottom, parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Belongs to the thread that creates it, whose message handling the relay depends on; only Serve
// and Answer run on the bridge's thread. The window and the thread both hold a plain pointer to
// the object, so it must not move. The callbacks are not owned and must outlive the pane.
class BrowserPane {
public:
    BrowserPane(HWND parent, const BrowserEventCallbacks* callbacks)
        : m_callbacks(callbacks), m_secret(MakeSecret())
    {
        RegisterClass();
        // A window that the browser table made for the page holds the pane.
        if (const HWND browser = FindBrowserWindow(parent))
            parent = browser;
        RECT client{};
        GetClientRect(parent, &client);
        // `this` reaches WindowProcedure through the creation parameters. If no window comes of
        // it, m_window stays null and Start returns an empty address.
        m_window =
            CreateWindowExW(0, kPaneClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                            client.bottom, parent, nullptr, GetModuleHandleW(nullptr), this);
    }

    ~BrowserPane()
    {
        // The bridge's thread may be in the middle of sending to the window, so it has to end
        // before the window goes.
        Stop();
        if (m_window)
            DestroyWindow(m_window);
    }

    // The address at which the page reaches this pane; empty when the bridge could not start.
    std::wstring Start()
    {
        WSADATA data{};
        if (!m_window || WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return {};
        // From here on a failure may simply return: Stop, called by the destructor, undoes
        // whatever was begun.
        m_wsaStarted = true;
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Accepts connections from this machine only. The port is left at 0, so the system picks a
        // free one, and getsockname writes it back into `address` for the URL below.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        if (m_listener == INVALID_SOCKET ||
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 4) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return {};
        // Started last, once the listener is ready, because Serve calls accept at once.
        m_thread = CreateThread(nullptr, 0, &BrowserPane::Serve, this, 0, nullptr);
        if (!m_thread)
            return {};
        return L"http://127.0.0.1:" + std::to_wstring(ntohs(address.sin_port)) + L"/" +
               FromUtf8(m_secret);
    }

    void Resize(int width, int height)
    {
        // The window has its new size before the plug-in hears of it.
        SetWindowPos(m_window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_callbacks && m_callbacks->OnResize)
            m_callbacks->OnResize(m_callbacks->owner, SIZE_RESTORED, width, height);
    }

private:
    static void RegisterClass()
    {
        WNDCLASSEXW type{sizeof type};
        type.lpfnWndProc = &BrowserPane::WindowProcedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        type.lpszClassName = kPaneClass;
        RegisterClassExW(&type);
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Stores the pane for later messages. Any that arrive before this one find a null pointer,
        // which only the relay branch would use, and it checks.
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* pane = reinterpret_cast<BrowserPane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == kBrowserRelayMessage) {
            // Anyone may post it; only the exchange that the bridge is sending is read.
            const auto* sent = reinterpret_cast<Exchange*>(lParam);
            // m_relaying is null between exchanges, so without the test of `sent` a message with a
            // null pointer would compare equal and be followed.
            if (!pane || !sent || sent != pane->m_relaying)
                return 0;
            pane->Relay(*pane->m_relaying);
            // Tells Answer that the message was delivered. A window that is gone or a refused
            // message gives 0 instead.
            return 1;
        }
        if (message == WM_PAINT) {
            Paint(window);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // A short note in the middle of the pane, in the system's message font.
    static void Paint(HWND window)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        NONCLIENTMETRICSW metrics{sizeof metrics};
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
        HGDIOBJ old = SelectObject(dc, font);
        RECT client{};
        GetClientRect(window, &client);
        // 24 pixels at 96 dpi, so 36 at 144 dpi.
        const int margin = MulDiv(24, GetDeviceCaps(dc, LOGPIXELSX), 96);
        RECT text = client;
        InflateRect(&text, -margin, -margin);
        const std::wstring note = TesselLib::TrString(L"Globalwnd", L"IDS_BROWSER_OPENED");
        // DT_CALCRECT draws nothing but rewrites the rectangle it is given, hence the copy.
        RECT measured = text;
        DrawTextW(dc, note.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        // Centres the note vertically: in 300 pixels of height a note of 40 moves down by 130. The
        // lower bound of 0 keeps the start of a note that is too tall inside the pane.
        OffsetRect(&text, 0,
                   std::max(0L, (text.bottom - text.top - (measured.bottom - measured.top)) / 2));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // The margin leaves room for a last glyph that the measured line does not quite hold.
        DrawTextW(dc, note.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
        // The font must be out of the device context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(window, &paint);
    }

    void Relay(Exchange& exchange) const
    {
        // Without a handler the answer stays empty, and the page still gets a 200 reply.
        if (!m_callbacks || !m_callbacks->OnMessage)
            return;
        const HostWideStringGuard answer;
        m_callbacks->OnMessage(m_callbacks->owner, exchange.channel.c_str(), exchange.name.c_str(),
                               exchange.argument.c_str(), answer.get());
        // Copied out before the guard releases the plug-in's string at the end of the function.
        exchange.answer = HostWideStringCStr(answer.get());
    }

    // Handles one connection after the other, so there is at most one exchange on its way to the
    // window.
    static DWORD WINAPI Serve(void* self)
    {
        auto& pane = *static_cast<BrowserPane*>(self);
        for (;;) {
            // Closing the listener in Stop makes this fail, and that is how the thread ends.
            const SOCKET connection = accept(pane.m_listener, nullptr, nullptr);
            if (connection == INVALID_SOCKET)
                return 0;
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO,
                       reinterpret_cast<const char*>(&kReadTimeout), sizeof kReadTimeout);
            pane.Answer(connection);
            closesocket(connection);
        }
    }

    void Answer(SOCKET connection)
    {
        const std::optional<std::string> request = ReadRequest(connection);
        if (!request) {
            Reply(connection, "400 Bad Request", {});
            return;
        }
        // A browser's preflight request carries no message, so it is answered without troubling
        // the window.
        if (request->starts_with("OPTIONS ")) {
            Reply(connection, "204 No Content", {});
            return;
        }
        // The space after the secret closes the path, so a longer path that merely begins with the
        // secret is refused.
        if (!request->starts_with("POST /" + m_secret + " ")) {
            Reply(connection, "403 Forbidden", {});
            return;
        }
        // ReadRequest returns a request only once it has found the blank line, so this search
        // succeeds.
        const std::optional<Exchange> read =
            ReadMessage(request->substr(request->find("\r\n\r\n") + 4));
        if (!read) {
            Reply(connection, "400 Bad Request", {});
            return;
        }
        Exchange exchange = *read;
        // Set before the send, because WindowProcedure accepts no other pointer than this one.
        m_relaying = &exchange;
        // SendMessageW returns only after the window's thread has dealt with the message, so the
        // exchange can live on this stack. Once the pane is stopping, no new relay begins.
        const bool relayed = !m_stopping && SendMessageW(m_window, kBrowserRelayMessage, 0,
                                                         reinterpret_cast<LPARAM>(&exchange));
        // Cleared before the exchange goes out of scope, so that its old address is no longer
        // accepted.
        m_relaying = nullptr;
        if (!relayed) {
            Reply(connection, "410 Gone", {});
            return;
        }
        Reply(connection, "200 OK", ToUtf8(exchange.answer));
    }

    // Waits for the bridge while the thread's sent messages are still delivered, so that a
    // request in the middle of its relay can end.
    void Stop()
    {
        // The flag goes first, so that a request read from now on is not relayed; closing the
        // listener then ends the accept loop.
        m_stopping = true;
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        if (m_thread) {
            // A plain wait on the thread would deadlock: the bridge may be inside SendMessageW,
            // waiting for this very thread. The wait therefore also wakes for sent messages.
            while (MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_SENDMESSAGE) !=
                   WAIT_OBJECT_0) {
                MSG message;
                // The call itself delivers pending sent messages to their window procedures.
                // Posted messages are neither fetched nor dispatched, so ordinary input does not
                // run in the middle of a shutdown.
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
        // Comes after the thread has ended, since the thread uses sockets up to its last reply.
        if (m_wsaStarted)
            WSACleanup();
        m_wsaStarted = false;
    }

    // May be null, and so may its individual functions; both are checked before a call.
    const BrowserEventCallbacks* m_callbacks;
    // Fixed at construction, so both threads read it without a lock.
    const std::string m_secret;
    HWND m_window = nullptr;
    SOCKET m_listener = INVALID_SOCKET;
    HANDLE m_thread = nullptr;
    // Written by the window's thread in Stop and read by the bridge's thread.
    std::atomic<bool> m_stopping = false;
    // The exchange that the bridge's thread is sending to the window.
    std::atomic<Exchange*> m_relaying = nullptr;
    bool m_wsaStarted = false;
};

// Defined here, where BrowserPane is a complete type, because destroying the map's unique_ptrs
// needs its destructor.
BrowserPanes::BrowserPanes() = default;
BrowserPanes::~BrowserPanes() = default;

bool BrowserPanes::Open(const std::wstring& url, HWND parent,
                        const BrowserEventCallbacks* callbacks)
{
    if (!parent || !IsWindow(parent) || url.empty())
        return false;
    // An earlier pane of this parent is stopped first, and stays gone even if the plug-in then
    // cancels or the bridge does not start.
    m_panes.erase(parent);
    if (callbacks && callbacks->OnBeforeNavigate) {
        // The plug-in may set this to a value other than 0 to call the navigation off before a
        // window or a listener exists.
        uint8_t cancel = 0;
        callbacks->OnBeforeNavigate(callbacks->owner, 0, url.c_str(), &cancel);
        if (cancel)
            return false;
    }
    auto pane = std::make_unique<BrowserPane>(parent, callbacks);
    const std::wstring bridge = pane->Start();
    // The pane is not in the map yet, so returning destroys it and ends what Start had begun.
    if (bridge.empty())
        return false;
    m_panes[parent] = std::move(pane);
    // A fragment already in the URL is replaced: "page#top" becomes "page#bridge=" and the
    // address. Browsers do not send the fragment along when they request the page, so the secret
    // is not part of that request.
    const std::wstring address = url.substr(0, url.find(L'#')) + L"#bridge=" + bridge;
    // A function set here takes the place of the shell's default browser.
    if (openInBrowser)
        openInBrowser(address);
    else
        ShellExecuteW(parent, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

// Erasing destroys the pane, which waits for its thread. A parent without a pane is ignored.
void BrowserPanes::Close(HWND parent)
{
    m_panes.erase(parent);
}

// The key is the window given to Open, even where the pane itself sits in a browser window inside
// it.
void BrowserPanes::Resize(HWND parent, int width, int height)
{
    if (const auto pane = m_panes.find(parent); pane != m_panes.end())
        pane->second->Resize(width, height);
}

HOST_IMPLEMENTATION(int, HostBrowserOpen,
                    (const wchar_t* url, HWND parent, const BrowserEventCallbacks* callbacks))
{
    // A null URL becomes an empty one, which Open refuses with false.
    return The<BrowserPanes>().Open(url ? url : L"", parent, callbacks);
}

HOST_IMPLEMENTATION(void, HostBrowserClose, (HWND parent))
{
    The<BrowserPanes>().Close(parent);
}

HOST_IMPLEMENTATION(void, HostBrowserResize, (HWND parent, int width, int height))
{
    The<BrowserPanes>().Resize(parent, width, height);
}

} // namespace editor
