// Translated texts, and the one way to show a message. The boxes are the host's and are modal.
// Texts may be asked for on any thread; boxes belong to the UI thread.

#pragma once

#include <windows.h>

#include <string>

enum MessageButtons : unsigned { kButtonsOk = 0, kButtonsYesNo = 4 };

enum MessageIcon : unsigned {
    kIconNone = 0,
    kIconWarning = 1,
    kIconQuestion = 2,
    kIconInformation = 3,
};

// Every other answer to a Yes/No box means No.
inline constexpr int kAnswerYes = 6;

// The toolkit's sections of texts, layouts and pictures: the plug-in's own, and the host's.
inline constexpr wchar_t kPluginSection[] = L"VelmorSign";
inline constexpr wchar_t kHostSection[] = L"Globalwnd";

// Empty when the section has no such text.
std::wstring Translate(const std::wstring& textId, const wchar_t* section = kPluginSection);

// The translated format with the translated argument in place of its %s.
std::wstring FormatTranslatedText(const std::wstring& formatId, const std::wstring& argumentId);

// IDS_STRING_UNKNOWN_ERROR is a format, so it is only ever shown through this.
std::wstring UnknownErrorText(int status = 0);

std::wstring GetHostAppName();

// Both return the pressed button. No parent means the host's main window, and no caption the
// host's name.
int ShowMessageBoxById(const std::wstring& textId, MessageButtons buttons, MessageIcon icon,
                       HWND parent = nullptr, const std::wstring& caption = {});
int ShowMessageBoxText(const std::wstring& text, MessageButtons buttons, MessageIcon icon,
                       HWND parent = nullptr, const std::wstring& caption = {});
