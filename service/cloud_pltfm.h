// The questions that the plug-in puts to the host's cloud-platform library. An answer is empty when
// the library has none. [any thread]

#pragma once

#include <string>

class CCloudPltfm {
public:
    // The cloud domain that an enterprise tenant's domain stands for.
    std::wstring ResolveTenantDomain(const std::wstring& tenantDomain) const;
    // The cloud domain of this product and version.
    std::wstring GetDefaultDomain() const;
};
