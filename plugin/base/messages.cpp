#include "plugin/base/messages.h"

#include "platform/sdk/app.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/message_box.h"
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

int ShowMessageBoxById(const std::wstring& textId, MessageButtons buttons, MessageIcon icon,
                       HWND parent, const std::wstring& caption)
{
    return ShowMessageBoxText(Translate(textId), buttons, icon, parent, caption);
}

int ShowMessageBoxText(const std::wstring& text, MessageButtons buttons, MessageIcon icon,
                       HWND parent, const std::wstring& caption)
{
    const std::wstring title = caption.empty() ? GetHostAppName() : caption;
    return HostSysMessageBox(text.c_str(), buttons, icon, title.c_str(), 0,
                             parent ? parent : HostAppGetMainWindow());
}
