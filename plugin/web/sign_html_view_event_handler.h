// Hears the service's signature page for the online-signature dialog: the page asks for the theme's
// colours, hands over the address of the chosen image, or asks to close. Deleting the handler
// closes the page's pane. [UI thread]

#pragma once

#include "platform/sdk/browser.h"

#include <string>

// What the page's messages reach.
class SignPageOwner {
public:
    virtual void DownloadImage(const std::wstring& imageUrl) = 0;
    virtual std::wstring GetThemeStyleParams() const = 0;
    virtual HWND GetPageWindow() const = 0;

protected:
    ~SignPageOwner() = default;
};

class CSignHtmlViewEventHandler {
public:
    explicit CSignHtmlViewEventHandler(SignPageOwner& owner);
    virtual ~CSignHtmlViewEventHandler();
    CSignHtmlViewEventHandler(const CSignHtmlViewEventHandler&) = delete;
    CSignHtmlViewEventHandler& operator=(const CSignHtmlViewEventHandler&) = delete;

    const BrowserEventCallbacks* Record() const { return &m_record; }

    // The page's channel; messages on any other are not heard.
    static constexpr wchar_t kChannel[] = L"TandemPDF";

private:
    static void OnMessage(void* handler, const wchar_t* channel, const wchar_t* name,
                          const wchar_t* argument, HostWideString answer);

    SignPageOwner& m_owner;
    BrowserEventCallbacks m_record;
};
