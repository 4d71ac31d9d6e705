// The line that tells a reader of the log which Windows it was written on.

#pragma once

#include <windows.h>

#include <string>

// Such as "Windows 7 Service Pack 1 (6.1.7601)", ending in CR LF.
std::wstring DescribeOSVersion(const OSVERSIONINFOEXW& version, bool isServerR2);
std::wstring GetOSVersionText();
