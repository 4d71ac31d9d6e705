// The library's two exported functions.

#pragma once

#include "platform/sdk/handshake.h"

extern "C" {
int PlugInMain(uint32_t* handshakeVersion, HostSetupFunction* setup);
const char* VelmorGetPluginSDKVersion();
}
