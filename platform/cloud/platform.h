// vpcsdk64.dll, the host's cloud-platform library: it knows to which cloud domain an installation
// belongs. [any thread]

#pragma once

#include <cstddef>

#ifdef vpcsdk64_EXPORTS
#define VCP_API extern "C" __declspec(dllexport)
#else
#define VCP_API extern "C" __declspec(dllimport)
#endif

inline constexpr int kVcpOk = 0;
inline constexpr int kVcpUnknown = 1;

// Who asks.
struct VcpRequest {
    const char* language;
    const char* protocolVersion;
    const char* productName;
    const char* productVersion;
};

// Callers rely on the positions of these functions. With kVcpOk, `domain` is a text that the caller
// gives back through VCP_ReleaseLPWSTR.
class VcpPlatform {
public:
    virtual int ResolveTenant(const wchar_t* tenant, const VcpRequest* request,
                              wchar_t** domain) = 0;
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    // Non-zero for a domain that needs no resolving.
    virtual int IsCloudDomain(const wchar_t* domain) = 0;
    virtual int GetDefaultDomain(wchar_t** domain) = 0;
    virtual void Reserved6() {}
    virtual int GetProductDomain(wchar_t** domain, const wchar_t* productName,
                                 const wchar_t* productVersion, const wchar_t* channel) = 0;

protected:
    ~VcpPlatform() = default;
};

// The library's own object; null while no host is attached.
VCP_API VcpPlatform* VCP_GetTPDFPlatform();
// Takes null too.
VCP_API void VCP_ReleaseLPWSTR(wchar_t* text);

// Copies a preference with its terminator; 0 when it is not set or does not fit.
using VcpReadPreference = int (*)(const wchar_t* section, const wchar_t* key, wchar_t* value,
                                  size_t capacity);

// For the host, which gives the library its preferences to answer from, and null when it ends.
VCP_API void VCP_AttachHost(VcpReadPreference readPreference);
