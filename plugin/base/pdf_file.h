// A PDF file read through the host's parser, for as long as the object lives. [any thread]

#pragma once

#include "platform/sdk/pdf_document.h"

#include <string>

class PdfFile {
public:
    // The password is UTF-8.
    explicit PdfFile(const std::wstring& path, const std::string& password = {})
    {
        if (!password.empty())
            HostPdfParserSetPassword(m_parser.get(), password.c_str());
        m_status = HostPdfParserOpenFile(m_parser.get(), path.c_str(), 0);
    }

    explicit operator bool() const { return m_status == kPdfOpened; }
    HostPdfOpenStatus status() const { return m_status; }

    // Null, and no pages, when the file did not open.
    HostPdfDoc doc() const { return HostPdfParserGetDocument(m_parser.get()); }
    int PageCount() const { return HostPdfDocCountPages(doc()); }
    HostPdfDict Page(int index) const { return HostPdfDocGetPageDict(doc(), index); }

private:
    HostPdfParserGuard m_parser{HostPdfParserNew()};
    HostPdfOpenStatus m_status = kPdfUnreadable;
};
