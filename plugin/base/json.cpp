#include "plugin/base/json.h"

#include "plugin/base/text.h"

#include <json/reader.h>
#include <json/writer.h>

Json::Value JsonValueFromWide(std::wstring_view text)
{
    return WStringToUtf8(text);
}

std::wstring JsonValueAsWString(const Json::Value& value)
{
    return Utf8ToWString(value.asString());
}

std::string WriteCompactJson(const Json::Value& value)
{
    return Json::FastWriter().write(value);
}

struct JsonView::Document {
    Json::Value root;
    bool sound = false;
};

JsonView::JsonView(std::shared_ptr<Document> document, const Json::Value& value)
    : m_pDocument(std::move(document)), m_pValue(&value)
{
}

JsonView JsonView::ParseObject(std::string_view utf8)
{
    const auto document = std::make_shared<Document>();
    try {
        document->sound =
            Json::Reader().parse(utf8.data(), utf8.data() + utf8.size(), document->root) &&
            document->root.isObject();
    } catch (const Json::Exception&) {
        // The reader throws at a text that is nested too deeply.
    }
    return {document, document->sound ? document->root : Json::Value::nullSingleton()};
}

JsonView JsonView::ParseObject(std::wstring_view text)
{
    return ParseObject(WStringToUtf8(text));
}

bool JsonView::IsSound() const
{
    return m_pDocument->sound;
}

const Json::Value& JsonView::Expect(bool fits) const
{
    if (!fits && !IsNull())
        m_pDocument->sound = false;
    return fits ? *m_pValue : Json::Value::nullSingleton();
}

JsonView JsonView::operator[](const char* key) const
{
    return {m_pDocument, Expect(IsObject())[key]};
}

std::vector<JsonView> JsonView::Elements() const
{
    std::vector<JsonView> elements;
    for (const Json::Value& element : Expect(IsArray()))
        elements.push_back({m_pDocument, element});
    return elements;
}

JsonView JsonView::FirstElement() const
{
    return {m_pDocument, Expect(IsArray())[0]};
}

std::wstring JsonView::Text() const
{
    return JsonValueAsWString(Expect(IsText()));
}

std::wstring JsonView::Spelling() const
{
    return JsonValueAsWString(Expect(!IsArray() && !IsObject()));
}

int JsonView::Integer() const
{
    return Expect(m_pValue->isInt()).asInt();
}
