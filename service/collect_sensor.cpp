#include "service/collect_sensor.h"

#include "platform/sdk/account.h"
#include "platform/sdk/crypt.h"
#include "plugin/app/app.h"
#include "plugin/base/encoding.h"
#include "plugin/base/json.h"
#include "service/cloud_login.h"

namespace {

constexpr size_t kDigestSize = 16;

// Empty when nobody is signed in.
std::wstring GetHashedUserId()
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    const std::string id = login ? WStringToUtf8(login->GetUserId(login->GetDomain())) : "";
    if (id.empty())
        return {};
    HostByteStringGuard digest;
    HostCryptDigest16(reinterpret_cast<const uint8_t*>(id.data()), static_cast<uint32_t>(id.size()),
                      digest.put());
    if (digest.view().size() != kDigestSize)
        return {};
    return ToLowerCopy(Utf8ToWString(HexEncode(digest.view())));
}

std::wstring BuildProperties()
{
    HostByteStringGuard name, edition;
    HostWideStringGuard version;
    HostAppGetProductName(name.put());
    HostAppGetVersion(version.put());
    HostAppGetEdition(edition.put());

    Json::Value properties;
    properties["appName"] = name.str();
    properties["appType"] = edition.str();
    properties["appVersion"] = JsonValueFromWide(version.str());
    return Utf8ToWString(WriteCompactJson(properties));
}

void SendEvent(const char* function, const std::wstring& event)
{
    WriteLog(L"CollectSensor::%S Begin", function);
    HostAppSendUsageEvent({
        .name = HostWideStringGuard(L"VelmorSign_" + event).get(),
        .kind = HostWideStringGuard(L"event").get(),
        .properties = HostWideStringGuard(BuildProperties()).get(),
        .sender = HostWideStringGuard(L"Velmor Sign").get(),
        .senderVersion = HostWideStringGuard(L"2.0").get(),
        .session = HostWideStringGuard().get(),
        .hashedUserId = HostWideStringGuard(GetHashedUserId()).get(),
    });
    WriteLog(L"CollectSensor::%S End", function);
}

} // namespace

void CollectSensor::CollectAgreementStatus()
{
    SendEvent(__func__, L"AgreementStatus");
}

void CollectSensor::CollectRequestSign()
{
    SendEvent(__func__, L"RequestSignatures");
}

void CollectSensor::CollectManageSign()
{
    SendEvent(__func__, L"ManageSignatures");
}

void CollectSensor::CollectCreateSign()
{
    SendEvent(__func__, L"CreateSignatures");
}

void CollectSensor::CollectUseSign()
{
    SendEvent(__func__, L"UseVelmorSign");
}

void CollectSensor::CollectApplyAllESign()
{
    SendEvent(__func__, L"ApplyAll");
}

void CollectSensor::CollectSendInBulk()
{
    SendEvent(__func__, L"SendInBulk");
}

void CollectSensor::CollectCreateOnlineForm()
{
    SendEvent(__func__, L"CreateOnlineForm");
}

void CollectSensor::CollectAddESignBranding()
{
    SendEvent(__func__, L"AddEsignBranding");
}
