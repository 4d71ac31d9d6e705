// What stands behind a HostXml: an element with attributes and children, and no text of its own.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/xml.h"

#include <charconv>
#include <map>

namespace editor {
struct XmlElement;
}
HOST_HANDLE_OBJECT(HostXml, editor::XmlElement);

namespace editor {

struct XmlElement {
    explicit XmlElement(std::string name) : tag(std::move(name)) {}

    // Reads what ToText writes, and throws for anything else.
    static std::shared_ptr<XmlElement> Parse(std::string_view text);
    std::string ToText() const;

    // The first one with that tag, or null.
    std::shared_ptr<XmlElement> Child(std::string_view name) const;

    // 0 when the attribute is absent or no such number.
    template <class Number>
    Number Attribute(const std::string& name) const
    {
        Number value = 0;
        if (const auto found = attributes.find(name); found != attributes.end())
            std::from_chars(found->second.data(), found->second.data() + found->second.size(),
                            value);
        return value;
    }

    // A value is kept as the child <name Value="value"/>.
    static std::shared_ptr<XmlElement> NewValue(std::string name, int value);
    int Value(std::string_view name) const;

    std::string tag;
    std::map<std::string, std::string> attributes;
    std::vector<std::shared_ptr<XmlElement>> children;
    std::vector<Loan<HostXml>> childHandles;
};

} // namespace editor
