// The texts of a plug-in's menus and dialog templates are translated in the toolkit section named
// after its file: DIALOG_1124 is a caption, DIALOG_1165_1050 a control, MENU_1136_32777 a command.
// The English ones stand in the resources themselves.

#include "platform/sdk/language.h"
#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"
#include "platform/toolkit/translator.h"

#include <algorithm>

namespace editor {

// The instance leads to the file name and so to the section. It is not owned: releasing the module
// leaves the library loaded.
struct LanguageModule {
    HINSTANCE instance;
    LANGID language = LANG_NEUTRAL;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostLangModule, editor::LanguageModule);

namespace editor {
namespace {

// C:\Plugins\Notes.dll gives the section Notes. The buffer starts zeroed, so a failed lookup gives
// an empty name.
std::wstring SectionOf(const LanguageModule& module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module.instance, path, MAX_PATH);
    return std::filesystem::path(path).stem();
}

// Applied once it keys a whole menu or dialog, twice an item in it: DIALOG with 1165 gives
// DIALOG_1165, and that with 1050 the key of the control.
std::wstring KeyOf(const std::wstring& parent, int id)
{
    return parent + L'_' + std::to_wstring(id);
}

// Goes down into popups but keeps the top menu's key, so a command has the same key however deep
// it sits. A popup's own title has no command id and stays as it is.
void TranslateCommands(HMENU menu, const std::wstring& section, const std::wstring& menuKey)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (const HMENU popup = GetSubMenu(menu, position)) {
            TranslateCommands(popup, section, menuKey);
            continue;
        }
        const int command = static_cast<int>(GetMenuItemID(menu, position));
        std::wstring text = TesselLib::TrString(section, KeyOf(menuKey, command));
        // MIIM_STRING limits the change to the text; the item's id and state stay.
        const MENUITEMINFOW item{
            .cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = text.data()};
        if (!text.empty())
            SetMenuItemInfoW(menu, position, TRUE, &item);
    }
}

// An empty translation counts as none and leaves the window's present text.
void TranslateWindow(HWND window, const std::wstring& section, const std::wstring& key)
{
    if (const std::wstring text = TesselLib::TrString(section, key); !text.empty())
        SetWindowTextW(window, text.c_str());
}

// Does the work of LangFormat with a fixed parameter list, because the arguments behind an
// ellipsis can be passed on only as a va_list.
void FormatInto(HostWideString* text, HostWideString format, va_list values)
{
    Use(*text) = FormatList(Use(format).c_str(), values);
}

void LangFormat(HostWideString* text, HostWideString format, ...)
{
    va_list values;
    // format must stay the last named parameter and must not become a reference, or va_start is
    // undefined.
    va_start(values, format);
    Contained<FormatInto>::Call(text, format, values);
    va_end(values);
}

const bool kFormatEntered = EnterOperation(HostLangFormat, "HostLangFormat", LangFormat);

} // namespace

HOST_IMPLEMENTATION(void, HostLangGetLanguageCode, (HostWideString * code))
{
    Use(*code) = Editor::Current().options.language;
}

HOST_IMPLEMENTATION(LANGID, HostLangGetLanguageId, ())
{
    // en-US gives 0x0409. A name that Windows does not know gives 0, the neutral language.
    return LANGIDFROMLCID(LocaleNameToLCID(Editor::Current().options.language.c_str(), 0));
}

HOST_IMPLEMENTATION(HostLangModule, HostLangRegisterModule, (HINSTANCE instance))
{
    return GiveNew<HostLangModule>(LanguageModule{instance});
}

HOST_IMPLEMENTATION(void, HostLangReleaseModule, (HostLangModule module))
{
    Release(module);
}

HOST_IMPLEMENTATION(void, HostLangSetModuleLanguage, (HostLangModule module, LANGID language))
{
    Use(module).language = language;
}

HOST_IMPLEMENTATION(void, HostLangTranslateMenu,
                    (HostLangModule module, HMENU menu, int resourceId))
{
    TranslateCommands(menu, SectionOf(Use(module)), KeyOf(L"MENU", resourceId));
}

HOST_IMPLEMENTATION(void, HostLangTranslateDialog,
                    (HostLangModule module, HWND dialog, int resourceId))
{
    const std::wstring section = SectionOf(Use(module));
    const std::wstring key = KeyOf(L"DIALOG", resourceId);
    TranslateWindow(dialog, section, key);
    // Only direct children are visited. Controls with the same id share one key and so one text.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        TranslateWindow(child, section, KeyOf(key, GetDlgCtrlID(child)));
}

HOST_IMPLEMENTATION(void, HostLangApplyUIFont, (LOGFONTW * font))
{
    NONCLIENTMETRICSW metrics{.cbSize = sizeof metrics};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // Both arrays hold LF_FACESIZE characters, so the terminator is copied too. Height and
        // weight remain the caller's, and on failure the whole font does.
        std::ranges::copy(metrics.lfMessageFont.lfFaceName, font->lfFaceName);
        font->lfCharSet = metrics.lfMessageFont.lfCharSet;
    }
}

} // namespace editor
