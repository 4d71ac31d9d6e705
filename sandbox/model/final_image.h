// The final image of a signature: the picture with lines of text drawn under it.
//
// The client stretches the final image over the placement, made taller by the ratio of the two
// pictures' heights. It comes out undistorted only because both have the same width.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

// Whether the bytes decode as a PNG of a size that a signature can have. The others need that.
bool IsUsablePng(std::string_view png);

// Enlarges a picture that is too narrow to carry legible text; any other comes back unchanged.
std::string WidenForDetails(std::string_view png);

std::string DrawDetailsUnder(std::string_view png, const std::vector<std::string>& lines);

} // namespace sandbox
