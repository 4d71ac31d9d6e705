// How the host finds a plug-in and takes it through its life: PlugInMain hands out the set-up
// function, which registers the handshake, which registers the rest. The host then calls export,
// import and init, and unload at the end. Everything here runs on the UI thread.

#pragma once

#include "platform/sdk/operation.h"
#include "platform/sdk/record.h"

inline constexpr uint32_t kHostHandshakeVersion = 0x10000;
inline constexpr uint32_t kHostSdkVersion = 0xB000000;

HOST_HANDLE(HostFrame);

// The host copies this record during the call that hands it over.
struct FrameCallbacks {
    HostRecordHeader<FrameCallbacks> header;
    HostUnusedSlot slots1To4[4]{};
    // Asks for the plug-in's ribbon in a new frame window; 1 when it was built.
    int (*OnFrameWindowCreated)(HostFrame frame) = nullptr;
    HostUnusedSlot slot6{}, slot7{}, slot8{}, slot9{};
};
HOST_RECORD_SIZE(FrameCallbacks, 80);
HOST_RECORD_SLOT(FrameCallbacks, OnFrameWindowCreated, 5);

using HostLifeCallback = int (*)();

struct HostHandshakeRecord {
    void* reserved[3];
    void (*SetNames)(HostHandshakeRecord*, const char* internalName, const wchar_t* displayName);
    void (*SetExportCallback)(HostHandshakeRecord*, HostLifeCallback);
    void (*SetImportCallback)(HostHandshakeRecord*, HostLifeCallback);
    void (*SetInitCallback)(HostHandshakeRecord*, HostLifeCallback);
    void (*SetFrameCallbacks)(HostHandshakeRecord*, const FrameCallbacks*);
    void (*SetUnloadCallback)(HostHandshakeRecord*, HostLifeCallback);
};
HOST_RECORD_SLOT(HostHandshakeRecord, SetNames, 3);
HOST_RECORD_SLOT(HostHandshakeRecord, SetUnloadCallback, 8);

using HostHandshakeFunction = int (*)(uint32_t handshakeVersion, HostHandshakeRecord* record);

struct HostSetupRecord {
    void* reserved[2];
    void (*RegisterHandshake)(HostSetupRecord*, HostHandshakeFunction);
    HostTableManager* (*GetTableManager)();
    HostPluginId (*GetPluginId)(HostSetupRecord*);
    void (*DeclareSdkVersion)(HostSetupRecord*, uint32_t version);
};
HOST_RECORD_SLOT(HostSetupRecord, RegisterHandshake, 2);
HOST_RECORD_SLOT(HostSetupRecord, DeclareSdkVersion, 5);

using HostSetupFunction = int (*)(uint32_t handshakeVersion, HostSetupRecord* record);

// What a plug-in exports as "PlugInMain".
using HostPluginMain = int (*)(uint32_t* handshakeVersion, HostSetupFunction* setup);
