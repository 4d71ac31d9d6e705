// Shows the service's signature page, and downloads the picture that the user chooses there.
// [UI thread]

#pragma once

#include "platform/mfc/dialog.h"
#include "plugin/base/files.h"

#include <string>
#include <utility>

class CSignOnlineDlg : public CDialogEx {
public:
    // In company mode the page's address names the company.
    CSignOnlineDlg(HWND parent, bool initials, bool companyMode, std::wstring companyId);
    ~CSignOnlineDlg() override;

    // After DoModal. Its path is empty when nothing was downloaded.
    TempFile TakeDownloadedImage() { return std::move(m_downloadedImage); }

private:
    TempFile m_downloadedImage;
    bool m_bInitials;
    bool m_bCompanyMode;
    std::wstring m_strCompanyId;
};
