// The language of the user interface and its texts. Any thread may call.
//
// The texts of a section stand in strings/SECTION/LANGUAGE.txt beside the library: UTF-8, one
// `IDS_NAME = text` to a line, `#` before a comment line, `\n` for a line break.

#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/toolkit/api.h"

namespace TesselLib {

// `languageCode` is like "en-US", which holds until the first call. With `fallBackToEnglish`,
// a text that the language lacks is taken from the English file.
TESSEL_API void SetCurrentLanguage(const std::wstring& languageCode, bool fallBackToEnglish);

// The text of `identifier`, or `defaultText` when the section has none.
TESSEL_API std::wstring TrString(const std::wstring& section, const std::wstring& identifier,
                                 const std::wstring& defaultText = {});

class TESSEL_API Translator {
public:
    static Translator& GetInstance();

    // Reads a section now rather than at its first use. False when it has no texts.
    bool LoadStrings(const std::wstring& section);

    void SetLanguage(const std::wstring& languageCode, bool fallBackToEnglish);
    std::wstring Translate(const std::wstring& section, const std::wstring& identifier,
                           const std::wstring& defaultText);

private:
    using Texts = std::map<std::wstring, std::wstring>;

    Translator();
    const Texts& TextsOf(const std::wstring& section);

    std::mutex m_mutex;
    std::wstring m_language;
    bool m_fallBackToEnglish = true;
    std::map<std::wstring, Texts> m_sections;
};

} // namespace TesselLib
