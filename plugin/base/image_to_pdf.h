// An image file as a PDF document. [any thread]

#pragma once

#include "platform/sdk/pdf_document.h"

#include <string>

// A new, unsaved document whose one page is the picture, transparency included. Empty when the
// file cannot be read or is no picture.
HostPdfDocGuard ImageFileToPdf(const std::wstring& path);
