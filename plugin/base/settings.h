// The values that a deployment supplies; docs/settings.md lists them. They are read here and
// nowhere else, and none has a built-in default. [any thread]

#pragma once

#include <string>

// The application identifiers of the "app_id" header.
inline constexpr wchar_t kSettingAppId[] = L"AppId";
inline constexpr wchar_t kSettingDevelopAppId[] = L"DevelopAppId";

// Scheme and host, without a final slash.
inline constexpr wchar_t kSettingEndpointNA1[] = L"EndpointNA1";
inline constexpr wchar_t kSettingEndpointNA2[] = L"EndpointNA2";
inline constexpr wchar_t kSettingEndpointEU1[] = L"EndpointEU1";
inline constexpr wchar_t kSettingEndpointAU1[] = L"EndpointAU1";
inline constexpr wchar_t kSettingRegionLookup[] = L"RegionLookup";
inline constexpr wchar_t kSettingDevelopRegionLookup[] = L"DevelopRegionLookup";
inline constexpr wchar_t kSettingTestRegionLookup[] = L"TestRegionLookup";
inline constexpr wchar_t kSettingLocationService[] = L"LocationService";

// Whole addresses.
inline constexpr const wchar_t* kSettingIpEchoes[] = {L"IpEcho1", L"IpEcho2", L"IpEcho3"};
inline constexpr wchar_t kSettingHomePage[] = L"HomePage";

// Empty when the deployment has not set it.
std::wstring ReadSetting(const wchar_t* name);

// The key of the local cipher: the setting of that name or else a random key, made at first use
// and kept protected for the Windows user. Empty when that key can be neither read nor stored.
std::string LocalKeyText();
