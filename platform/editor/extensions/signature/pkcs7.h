// Reading a detached PKCS#7 (CMS SignedData) in DER, as far as the signed save needs: its length
// within a padded /Contents, and the certificates that it carries. [any thread]

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The length of the DER element at the start, with its header; 0 when it is not one that fits.
size_t DerElementLength(std::string_view der);

// The DER of each certificate in the signed data, in its order; empty when `pkcs7` is none.
std::vector<std::string> CertificatesOf(std::string_view pkcs7);

} // namespace editor
