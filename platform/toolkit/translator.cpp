#include "platform/toolkit/translator.h"

#include "platform/toolkit/internal/files.h"

namespace TesselLib {
namespace {

constexpr wchar_t kEnglish[] = L"en-US";

std::wstring WithLineBreaks(std::wstring text)
{
    for (size_t at = 0; (at = text.find(L"\\n", at)) != text.npos;)
        text.replace(at, 2, L"\n");
    return text;
}

std::map<std::wstring, std::wstring> ReadTexts(const std::wstring& section,
                                               const std::wstring& language)
{
    std::map<std::wstring, std::wstring> texts;
    for (const std::wstring& line :
         ReadLines(GetDataDirPath(L"strings", section) + language + L".txt")) {
        const size_t equals = line.find(L'=');
        const std::wstring identifier = Trimmed(line.substr(0, equals));
        if (equals != line.npos && !identifier.starts_with(L'#'))
            texts[identifier] = WithLineBreaks(Trimmed(line.substr(equals + 1)));
    }
    return texts;
}

} // namespace

void SetCurrentLanguage(const std::wstring& languageCode, bool fallBackToEnglish)
{
    Translator::GetInstance().SetLanguage(languageCode, fallBackToEnglish);
}

std::wstring TrString(const std::wstring& section, const std::wstring& identifier,
                      const std::wstring& defaultText)
{
    return Translator::GetInstance().Translate(section, identifier, defaultText);
}

Translator::Translator() : m_language(kEnglish) {}

Translator& Translator::GetInstance()
{
    static Translator instance;
    return instance;
}

bool Translator::LoadStrings(const std::wstring& section)
{
    const std::lock_guard lock(m_mutex);
    return !TextsOf(section).empty();
}

void Translator::SetLanguage(const std::wstring& languageCode, bool fallBackToEnglish)
{
    const std::lock_guard lock(m_mutex);
    m_language = languageCode;
    m_fallBackToEnglish = fallBackToEnglish;
    m_sections.clear();
}

std::wstring Translator::Translate(const std::wstring& section, const std::wstring& identifier,
                                   const std::wstring& defaultText)
{
    const std::lock_guard lock(m_mutex);
    const Texts& texts = TextsOf(section);
    const auto found = texts.find(identifier);
    return found == texts.end() ? defaultText : found->second;
}

const Translator::Texts& Translator::TextsOf(const std::wstring& section)
{
    const auto [entry, isNew] = m_sections.try_emplace(section);
    if (isNew) {
        entry->second = ReadTexts(section, m_language);
        if (m_fallBackToEnglish && m_language != kEnglish)
            entry->second.merge(ReadTexts(section, kEnglish));
    }
    return entry->second;
}

} // namespace TesselLib
