/*
 * Turns indented lines into a tree of nodes in one pass, keeping a stack of the open ancestors of
 * the current line. ParseLine splits a single line into type, quoted name and attributes.
 */
#include "platform/toolkit/internal/layout_file.h"

#include <sstream>

namespace TesselLib {
namespace {

LayoutNode ParseLine(const std::wstring& text, int line)
{
    LayoutNode node;
    node.line = line;
    std::wistringstream words(text);
    // Words end at white space, so neither a name nor a value can contain a blank. Only the first
    // equals sign separates: "a=b=c" gives key "a" and value "b=c".
    words >> node.type;
    for (std::wstring word; words >> word;) {
        const size_t equals = word.find(L'=');
        if (word.size() > 2 && word.starts_with(L'"') && word.ends_with(L'"'))
            node.name = word.substr(1, word.size() - 2);
        else
            node.attributes.push_back(
                {word.substr(0, equals), equals == word.npos ? L"" : word.substr(equals + 1)});
    }
    return node;
}

} // namespace

LayoutNode ParseLayout(const std::vector<std::wstring>& lines)
{
    struct OpenNode {
        LayoutNode* node;
        size_t indent;
    };
    LayoutNode file;
    std::vector<OpenNode> ancestors;
    int line = 0;
    for (const std::wstring& text : lines) {
        // Counted before blank lines and comments are skipped, so that errors name the line as it
        // stands in the file.
        ++line;
        const size_t indent = text.find_first_not_of(L" \t");
        if (indent == text.npos || text[indent] == L'#')
            continue;
        // Closes nodes at the same or a deeper indent. With indents 0, 2, 4, 2 the last line
        // closes 4 and 2 and becomes a child of 0. This also keeps the stored pointers valid: a
        // list of children grows only after the earlier siblings have left the stack.
        while (!ancestors.empty() && ancestors.back().indent >= indent)
            ancestors.pop_back();
        LayoutNode& parent = ancestors.empty() ? file : *ancestors.back().node;
        ancestors.push_back({&parent.children.emplace_back(ParseLine(text, line)), indent});
    }
    if (file.children.size() != 1 || file.children[0].type != L"Dialog")
        throw LayoutError(1, "expected one Dialog, with everything else indented below it");
    return file.children[0];
}

} // namespace TesselLib
