// The road by which the host enters the plug-in, from PlugInMain to the unload.

#include "plugin/entry/exports.h"

#include "platform/sdk/app.h"
#include "platform/sdk/tables.h"
#include "platform/sdk/velmor_sign_table.h"
#include "platform/toolkit/translator.h"
#include "plugin/app/app.h"
#include "plugin/base/availability.h"
#include "plugin/base/host_callback.h"
#include "plugin/entry/records.h"
#include "service/cloud_login.h"

namespace {

// Published once and held for the life of the process: other plug-ins keep its entries.
HostHft g_hOwnTable = nullptr;

int PluginExportHFTs()
{
    g_hOwnTable = HostHftNew(kVelmorSignTableSize);
    // Visible to other plug-ins from here on, before its entries are set.
    HostHftPublish(kVelmorSignTableName, kVelmorSignTableVersion, g_hOwnTable);
    FillOwnTable(g_hOwnTable);
    return true;
}

int PluginImportHFTs()
{
    if (!theApp.m_pCloudLogin)
        theApp.m_pCloudLogin = std::make_unique<CCloudLogin>();
    const HostHft table = HostHftFind(kLoginTableName, kLoginTableVersion);
    theApp.m_pCloudLogin->Bind(table);
    return table != nullptr;
}

void SetUpLanguage()
{
    theApp.m_hResModule.reset(HostLangRegisterModule(theApp.m_hInstance));
    HostLangSetModuleLanguage(theApp.m_hResModule.get(), HostLangGetLanguageId());

    HostWideStringGuard language;
    HostAppGetUILanguage(language.put());
    TesselLib::SetCurrentLanguage(language.str(), true);
    TesselLib::Translator::GetInstance().LoadStrings(L"VelmorSign");
    TesselLib::Translator::GetInstance().LoadStrings(L"Globalwnd");
}

int PluginInit()
{
    if (!IsSignServiceEnabled() || !IsUiLanguageSupported() || HostAppIsRestrictedMode())
        return false;
    SetUpLanguage();
    theApp.Init();
    return true;
}

int PluginUnload()
{
    if (HostAppIsRestrictedMode())
        return false;
    theApp.Uninit();
    return true;
}

FrameCallbacks MakeFrameCallbacks()
{
    return {
        .slots1To4 = {SharedNoOp, SharedNoOp, SharedNoOp, SharedNoOp},
        .OnFrameWindowCreated = HostCallback<OnFrameWindowCreated>,
        .slot6 = SharedNoOp,
        .slot8 = SharedNoOp,
    };
}

int PluginHandshake(uint32_t handshakeVersion, HostHandshakeRecord* record)
{
    if (handshakeVersion != kHostHandshakeVersion)
        return false;
    const FrameCallbacks frameCallbacks = MakeFrameCallbacks();
    record->SetNames(record, kPluginInternalName, L"Velmor Sign");
    record->SetExportCallback(record, HostCallback<PluginExportHFTs>);
    record->SetImportCallback(record, HostCallback<PluginImportHFTs>);
    record->SetInitCallback(record, HostCallback<PluginInit>);
    record->SetFrameCallbacks(record, &frameCallbacks);
    record->SetUnloadCallback(record, HostCallback<PluginUnload>);
    return true;
}

int PluginSetup(uint32_t handshakeVersion, HostSetupRecord* record)
{
    if (handshakeVersion != kHostHandshakeVersion)
        return false;
    g_hostConnection = {record->GetTableManager(), record->GetPluginId(record)};
    record->RegisterHandshake(record, HostCallback<PluginHandshake>);
    record->DeclareSdkVersion(record, kHostSdkVersion);
    return true;
}

} // namespace

int PlugInMain(uint32_t* handshakeVersion, HostSetupFunction* setup)
{
    *handshakeVersion = kHostHandshakeVersion;
    *setup = HostCallback<PluginSetup>;
    return true;
}

const char* VelmorGetPluginSDKVersion()
{
    return "2026.2.0";
}
