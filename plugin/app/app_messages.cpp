#include "plugin/app/app_messages.h"

#include "plugin/app/signature_hft_call.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>

namespace {

struct Registry {
    // Held across the post, so that none arrives once the window has withdrawn.
    std::mutex lock;
    HWND window = nullptr;
    // The posts that the window has not taken yet, by their keys.
    std::map<LPARAM, AppPost> outstanding;
    std::random_device source{"rand_s"};

    // Hard to guess, so that another program cannot claim a post that waits. [under lock]
    LPARAM MakeKey()
    {
        for (;;) {
            const auto key = static_cast<LPARAM>(uint64_t{source()} << 32 | source());
            if (key != 0 && !outstanding.contains(key))
                return key;
        }
    }
};

// Never destroyed: the application object still withdraws the window when the library goes, after
// the statics of other files may have gone.
Registry& TheRegistry()
{
    static Registry& registry = *new Registry;
    return registry;
}

} // namespace

void SetAppMessageWindow(HWND window)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    registry.window = window;
}

std::vector<AppPost> WithdrawAppMessageWindow()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    registry.window = nullptr;
    std::vector<AppPost> posts;
    posts.reserve(registry.outstanding.size());
    for (const auto& [key, post] : registry.outstanding)
        posts.push_back(post);
    registry.outstanding.clear();
    return posts;
}

bool HasMessageWindow()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    return registry.window != nullptr;
}

bool PostToMessageWindow(AppMessage message, WPARAM wParam, LPARAM lParam)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    if (!registry.window)
        return false;
    const LPARAM key = registry.MakeKey();
    registry.outstanding[key] = {message, wParam, lParam};
    if (PostMessageW(registry.window, message, 0, key))
        return true;
    registry.outstanding.erase(key);
    return false;
}

bool PostCompanyCount(int count)
{
    auto value = std::make_unique<int>(count);
    if (!PostToMessageWindow(kMsgUpdateSwitchAccounts, 0, reinterpret_cast<LPARAM>(value.get())))
        return false;
    (void)value.release();
    return true;
}

std::optional<AppPost> TakeAppPost(UINT message, LPARAM key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    const auto found = registry.outstanding.find(key);
    if (found == registry.outstanding.end() || found->second.message != message)
        return std::nullopt;
    const AppPost post = found->second;
    registry.outstanding.erase(found);
    return post;
}

void WithdrawSignatureRequests()
{
    HWND window = nullptr;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard lock(registry.lock);
        window = registry.window;
    }
    if (!window)
        return;
    for (MSG message; PeekMessageW(&message, window, kMsgCallSignatureHft, kMsgCallSignatureHft,
                                   PM_REMOVE | PM_NOYIELD);) {
        // A quit is left for the message loop that follows.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
    }
    // Whatever the queue held, and whatever is posted but not yet queued, is answered here; the
    // window will find nothing for its keys.
    std::vector<AppPost> requests;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard lock(registry.lock);
        std::erase_if(registry.outstanding, [&](const auto& entry) {
            if (entry.second.message != kMsgCallSignatureHft)
                return false;
            requests.push_back(entry.second);
            return true;
        });
    }
    for (const AppPost& request : requests)
        if (request.wParam)
            AnswerSignatureHftCall(*reinterpret_cast<SignatureHftCall*>(request.wParam), 0);
}
