#include "platform/sdk/language.h"
#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"

namespace editor {

struct LanguageModule {
    HINSTANCE instance;
    LANGID language = LANG_NEUTRAL;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostLangModule, editor::LanguageModule);

namespace editor {

HOST_IMPLEMENTATION(void, HostLangGetLanguageCode, (HostWideString * code))
{
    Use(*code) = Editor::Current().options.language;
}

HOST_IMPLEMENTATION(LANGID, HostLangGetLanguageId, ())
{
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

} // namespace editor
