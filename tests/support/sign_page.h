// Plays the user's browser for the service's signature page: the editor's browser pane hands the
// page's address here instead of to a browser, and the test sends the page's messages through the
// pane's bridge. Requests run on a thread of their own while the script of test::DriveDialogs
// settles, so that the dialogs can answer; only a script may wait for them.

#pragma once

#include "platform/editor/core/editor.h"
#include "tests/support/http.h"

#include <string>
#include <vector>

namespace test {

class SignPageBrowser {
public:
    // Takes the place of the browser in this editor; make a new one after a restart.
    explicit SignPageBrowser(editor::Editor& editor);

    // The address that the pane opened, with its bridge; empty until then.
    const std::string& Page() const { return m_page; }
    void WaitForPage() const;
    // The page itself, as the browser would fetch it.
    HttpReply Get() const;
    // The images that the page offers, as the page would send them in "DownLoadImage".
    std::vector<std::string> ImageUrls() const;
    std::string FirstImageUrl() const;
    HttpReply Send(const std::string& name, const std::string& argument = {}) const;
    // Chooses the first image on the page.
    void ChooseFirstImage() const;

private:
    std::string m_page;
};

} // namespace test
