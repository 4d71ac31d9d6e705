// The files among the plug-in's resources (resources/resource.h). [any thread]

#pragma once

#include <string_view>

// Valid while the plug-in is loaded; empty when there is no such resource.
std::string_view GetResourceBytes(const wchar_t* type, int id);
