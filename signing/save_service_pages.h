// The addresses of the service's pages that the web commands open: the agreement status, and the
// sending session of a document uploaded for a signature request. Both show the wait cursor while
// they work, tell the user of a failure in one message box, and leave `url` alone then. The upload
// runs on the signed save's worker, so neither runs beside a save. [UI thread]

#pragma once

#include <string>

// With an access token fetched for this call.
bool GetVelmorSignAgreementURL(std::wstring* url);
bool GetRequestSignURL(const std::wstring& documentPath, std::wstring* url);
