// Shows the service's signature page, and downloads the picture that the user chooses there.
// [UI thread]
//
// The user's token travels only to the page's own origin or the cloud account's, and only over
// http or https. The downloaded picture is the caller's TempFile, so none outlives its use.

#pragma once

#include "platform/mfc/dialog.h"
#include "plugin/base/files.h"
#include "plugin/web/sign_html_view_event_handler.h"

#include <memory>
#include <string>
#include <utility>

class CSignOnlineDlg : public CDialogEx, public SignPageOwner {
public:
    // In company mode the page's address names the company.
    CSignOnlineDlg(HWND parent, bool initials, bool companyMode, std::wstring companyId);
    ~CSignOnlineDlg() override;

    // After DoModal. Its path is empty when nothing was downloaded.
    TempFile TakeDownloadedImage() { return std::move(m_downloadedImage); }

private:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(UINT type, int width, int height) override;

    // SignPageOwner
    void DownloadImage(const std::wstring& imageUrl) override;
    std::wstring GetThemeStyleParams() const override;
    HWND GetPageWindow() const override { return GetSafeHwnd(); }

    std::wstring BuildPageAddress() const;

    std::unique_ptr<CSignHtmlViewEventHandler> m_pHandler;
    TempFile m_downloadedImage;
    bool m_bInitials;
    bool m_bCompanyMode;
    std::wstring m_strCompanyId;
};

// The page's colours for the host's skin: "accentRestBackgroundColor" and the rest, as "#rrggbb".
std::wstring BuildThemeStyleJson();

// Scheme, host and port, in lower case; empty for an address that is not http or https.
std::wstring OriginOf(const std::wstring& url);

// The address without its first "&access-token=" parameter.
std::wstring RemoveAccessToken(std::wstring url);

// Fetches the address into `target`. False for a failed request, an error status or a failed read
// or write; nothing is left at `target` then. `authorization` is a header line, or empty.
bool DownloadFile(const std::wstring& url, const std::wstring& target,
                  const std::wstring& authorization);
