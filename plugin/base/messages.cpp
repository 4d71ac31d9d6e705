#include "plugin/base/messages.h"

#include "platform/sdk/app.h"
#include "platform/toolkit/translator.h"
#include "plugin/base/text.h"

std::wstring Translate(const std::wstring& textId, const wchar_t* section)
{
    return TesselLib::TrString(section, textId, {});
}

std::wstring FormatTranslatedText(const std::wstring& formatId, const std::wstring& argumentId)
{
    HostWideStringGuard text;
    HostWideStringFormat(text.get(), Translate(formatId).c_str(), Translate(argumentId).c_str());
    return text.str();
}

std::wstring UnknownErrorText(int status)
{
    return FormatWString(Translate(L"IDS_STRING_UNKNOWN_ERROR").c_str(), status);
}

std::wstring GetHostAppName()
{
    HostWideStringGuard name;
    HostAppGetName(name.put());
    return name.str();
}
