/*
 * Converts between XmlElement trees and a strict, compact XML text, and gives plug-ins handles to
 * the elements. ReadElement descends recursively, with Skip and ReadUpTo consuming the front of
 * one shared view, so each step starts where the last one stopped. Require turns malformed input
 * into an exception. Numbers set through a handle become child elements, which Value reads back.
 */
#include "platform/editor/annotations/xml.h"
#include "platform/editor/core/operations.h"

#include <algorithm>
#include <ranges>

namespace editor {
namespace {

constexpr char kValueAttribute[] = "Value";
constexpr int kDeepestNesting = 16;

// The ampersand comes first.
constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {"\"", "&quot;"}};

// The search resumes after the inserted text. Otherwise the ampersand in "&amp;" would be found
// again without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

std::string Escaped(std::string text)
{
    // Were the ampersand replaced last, "<" would become "&lt;" and then "&amp;lt;".
    for (const auto& [plain, escape] : kEscapes)
        ReplaceAll(text, plain, escape);
    return text;
}

std::string Unescaped(std::string text)
{
    // The ampersand has to come last here. "&amp;lt;" stands for the plain text "&lt;"; undoing
    // the ampersand first would let the next step turn it into "<".
    for (const auto& [plain, escape] : kEscapes | std::views::reverse)
        ReplaceAll(text, escape, plain);
    return text;
}

bool Skip(std::string_view& text, std::string_view start)
{
    const bool found = text.starts_with(start);
    text.remove_prefix(found ? start.size() : 0);
    return found;
}

void Require(bool condition)
{
    if (!condition)
        throw std::invalid_argument("unusable XML");
}

// Takes the text before the first of the characters in `ends`, which itself stays in the view for
// the caller to check. Throws when none of them follows.
std::string ReadUpTo(std::string_view& text, const char* ends)
{
    const size_t length = text.find_first_of(ends);
    Require(length != std::string_view::npos);
    return std::string(std::exchange(text, text.substr(length)).substr(0, length));
}

std::shared_ptr<XmlElement> ReadElement(std::string_view& text, int depth)
{
    // The root has depth 0, so 17 levels are accepted. The limit keeps hostile or broken nesting
    // from exhausting the stack.
    Require(depth <= kDeepestNesting && Skip(text, "<"));
    auto element = std::make_shared<XmlElement>(ReadUpTo(text, " />"));
    while (Skip(text, " ")) {
        const std::string name = ReadUpTo(text, "=");
        Require(Skip(text, "=\""));
        element->attributes[name] = Unescaped(ReadUpTo(text, "\""));
        Skip(text, "\"");
    }
    if (Skip(text, "/>"))
        return element;
    Require(Skip(text, ">"));
    // Whatever is not the closing tag must be another child. Stray text or an early end fails the
    // child's check for "<" and throws, so the loop cannot run on.
    while (!Skip(text, "</" + element->tag + ">"))
        element->children.push_back(ReadElement(text, depth + 1));
    return element;
}

} // namespace

std::shared_ptr<XmlElement> XmlElement::Parse(std::string_view text)
{
    return ReadElement(text, 0);
}

std::string XmlElement::ToText() const
{
    std::string text = "<" + tag;
    for (const auto& [name, value] : attributes)
        text += " " + name + "=\"" + Escaped(value) + "\"";
    if (children.empty())
        return text + "/>";
    text += ">";
    for (const auto& child : children)
        text += child->ToText();
    return text + "</" + tag + ">";
}

std::shared_ptr<XmlElement> XmlElement::Child(std::string_view name) const
{
    const auto found = std::ranges::find(children, name, &XmlElement::tag);
    return found == children.end() ? nullptr : *found;
}

std::shared_ptr<XmlElement> XmlElement::NewValue(std::string name, int value)
{
    auto element = std::make_shared<XmlElement>(std::move(name));
    element->attributes[kValueAttribute] = std::to_string(value);
    return element;
}

int XmlElement::Value(std::string_view name) const
{
    // A missing child and a stored 0 give the same answer.
    const auto child = Child(name);
    return child ? child->Attribute<int>(kValueAttribute) : 0;
}

HOST_IMPLEMENTATION(void, HostXmlAppendChild, (HostXml parent, HostXml child))
{
    auto loan = Loan<HostXml>::Take(child);
    Use(parent).children.push_back(Share(child));
    Use(parent).childHandles.push_back(std::move(loan));
}

HOST_IMPLEMENTATION(HostXml, HostXmlGetChild,
                    (HostXml parent, const char* nameSpace, const char* tag))
{
    // A null or empty namespace gives no prefix; "a" with the tag "b" looks for "a:b".
    const std::string prefix = nameSpace && *nameSpace ? std::string(nameSpace) + ":" : "";
    XmlElement& element = Use(parent);
    // The loan is kept in the parent, so that the returned handle outlasts this call.
    return element.childHandles.emplace_back(element.Child(prefix + tag)).get();
}

HOST_IMPLEMENTATION(void, HostXmlSetAttrInt, (HostXml element, const char* name, int value))
{
    auto& children = Use(element).children;
    // Child returns the first match, so an older element of that name would hide the new value.
    std::erase_if(children, [&](const auto& child) { return child->tag == name; });
    children.push_back(XmlElement::NewValue(name, value));
}

HOST_IMPLEMENTATION(int, HostXmlGetAttrInt, (HostXml element, const char* name))
{
    return Use(element).Attribute<int>(name);
}

} // namespace editor
