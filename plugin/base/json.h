// JSON values, which hold UTF-8, with the plug-in's wide text. Read JSON that comes from outside
// through JsonView, which never throws. [any thread]

#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

Json::Value JsonValueFromWide(std::wstring_view text);

// Null gives the empty text, a boolean or a number its spelling. An array or an object throws.
std::wstring JsonValueAsWString(const Json::Value& value);

// One line without blanks, members in the order of their keys, and a final line feed.
std::string WriteCompactJson(const Json::Value& value);

// A value in a parsed JSON object. What is missing or null reads as empty. So does a value of the
// wrong type, which also spoils the whole document: read what you need, then ask IsSound.
//
//     const JsonView reply = JsonView::ParseObject(text);
//     const std::wstring name = reply["plan"]["planName"].Text();
//     if (!reply.IsSound())
//         return false;
class JsonView {
public:
    // A text that is not a JSON object gives a null view that is not sound.
    static JsonView ParseObject(std::string_view utf8);
    static JsonView ParseObject(std::wstring_view text);

    // Whether the text was an object and all that was read from it, through any view, had the
    // type asked for.
    bool IsSound() const;

    // Asking spoils nothing.
    bool IsNull() const { return m_pValue->isNull(); }
    bool IsText() const { return m_pValue->isString(); }
    bool IsArray() const { return m_pValue->isArray(); }
    bool IsObject() const { return m_pValue->isObject(); }

    JsonView operator[](const char* key) const;
    std::vector<JsonView> Elements() const;
    JsonView FirstElement() const;

    std::wstring Text() const;
    // A text, or the spelling of a number or a boolean: for identifiers and flags.
    std::wstring Spelling() const;
    int Integer() const;

private:
    struct Document;

    JsonView(std::shared_ptr<Document> document, const Json::Value& value);
    // The value when it fits, and else null.
    const Json::Value& Expect(bool fits) const;

    std::shared_ptr<Document> m_pDocument;
    const Json::Value* m_pValue;
};
