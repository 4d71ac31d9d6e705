// The syntax of .ui.qx files: one node to a line, children indented below their parent.

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace TesselLib {

struct LayoutAttribute {
    std::wstring key;
    std::wstring value; // empty for a flag
};

struct LayoutNode {
    int line = 0;
    std::wstring type;
    std::wstring name;
    std::vector<LayoutAttribute> attributes;
    std::vector<LayoutNode> children;
};

class LayoutError : public std::runtime_error {
public:
    LayoutError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason)
    {
    }
};

// Returns the root. Throws LayoutError.
LayoutNode ParseLayout(const std::vector<std::wstring>& lines);

} // namespace TesselLib
