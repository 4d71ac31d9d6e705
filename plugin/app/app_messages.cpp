#include "plugin/app/app_messages.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>

namespace {

// Held across the post, so that none arrives once the window has withdrawn.
std::mutex g_windowLock;
HWND g_hMessageWindow = nullptr;
// The posts that the window has not taken yet, by their keys.
std::map<LPARAM, AppPost> g_outstanding;

// Hard to guess, so that another program cannot claim a post that waits. [under g_windowLock]
LPARAM MakeKey()
{
    static std::random_device source("rand_s");
    for (;;) {
        const auto key = static_cast<LPARAM>(uint64_t{source()} << 32 | source());
        if (key != 0 && !g_outstanding.contains(key))
            return key;
    }
}

} // namespace

void SetAppMessageWindow(HWND window)
{
    const std::lock_guard lock(g_windowLock);
    g_hMessageWindow = window;
}

std::vector<AppPost> WithdrawAppMessageWindow()
{
    const std::lock_guard lock(g_windowLock);
    g_hMessageWindow = nullptr;
    std::vector<AppPost> posts;
    for (const auto& [key, post] : g_outstanding)
        posts.push_back(post);
    g_outstanding.clear();
    return posts;
}

bool HasMessageWindow()
{
    const std::lock_guard lock(g_windowLock);
    return g_hMessageWindow != nullptr;
}

bool PostToMessageWindow(AppMessage message, WPARAM wParam, LPARAM lParam)
{
    const std::lock_guard lock(g_windowLock);
    if (!g_hMessageWindow)
        return false;
    const LPARAM key = MakeKey();
    g_outstanding[key] = {message, wParam, lParam};
    if (PostMessageW(g_hMessageWindow, message, 0, key))
        return true;
    g_outstanding.erase(key);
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

bool TakeBackFromMessageWindow(AppMessage message, WPARAM wParam, LPARAM lParam)
{
    const std::lock_guard lock(g_windowLock);
    return std::erase_if(g_outstanding, [&](const auto& entry) {
               const AppPost& post = entry.second;
               return post.message == message && post.wParam == wParam && post.lParam == lParam;
           }) != 0;
}

std::optional<AppPost> TakeAppPost(UINT message, LPARAM key)
{
    const std::lock_guard lock(g_windowLock);
    const auto found = g_outstanding.find(key);
    if (found == g_outstanding.end() || found->second.message != message)
        return std::nullopt;
    const AppPost post = found->second;
    g_outstanding.erase(found);
    return post;
}
