// A signed-in user with one stored signature, a sandbox that signs, and a shown document on which
// the test places signatures through the window before it saves.

#pragma once

#include "tests/support/account_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_driver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Watches this thread take the requests that a worker relays to the message window, one for each
// field to be signed; `onFirst` runs when the first is taken.
class RelayWatch {
public:
    explicit RelayWatch(std::function<void()> onFirst = {});
    ~RelayWatch();
    RelayWatch(const RelayWatch&) = delete;
    RelayWatch& operator=(const RelayWatch&) = delete;

    bool IsInstalled() const { return m_hook != nullptr; }
    // Since the watch began.
    static size_t Taken() { return s_taken; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM removal, LPARAM message);

    static inline size_t s_taken = 0;
    static inline std::function<void()> s_onFirst;
    HHOOK m_hook;
};

class SignedSaveTest : public test::SignedInTest {
protected:
    SignedSaveTest();
    // With the signatures that `store` writes into the profile, in place of the red one.
    explicit SignedSaveTest(const std::function<void(editor::Profile&)>& store);
    ~SignedSaveTest() override;

    HostDoc OpenDocument(const test::Path& file);
    // Chooses the full signature (or the initials) in the gallery and clicks each point.
    void Place(const std::vector<test::PagePoint>& points, bool initials = false);
    size_t PlacementCount() const;
    // The host's Save, or the plug-in's table with a target.
    bool SaveActive();
    bool SaveActiveTo(const test::Path& target);
    // Saves while answering the notice of a failed upload: Try again as often as `retries`
    // says, then give up. The number of notices shown.
    int SaveAnsweringUploadNotice(bool& saved, int retries = 0);
    // The fields of the active document's form.
    int FieldCount() const;

    // pdfsig's verdicts, trusting the sandbox's authority.
    std::vector<std::string> Verdicts(const test::Path& file, const std::string& password = {});
    static bool PassesQpdf(const test::Path& file, const std::string& password = {});
    // The paths of the save's requests, in order, without sign-in and look-ups.
    std::vector<std::string> SaveRequests() const;

    std::optional<test::ShownFrame> m_window;
    test::MessageBoxRecorder m_messages;
    test::Path m_nss;
};
