// Marks what tessellibx64.dll exports.

#pragma once

#ifdef tessellibx64_EXPORTS
#define TESSEL_API __declspec(dllexport)
#else
#define TESSEL_API __declspec(dllimport)
#endif
