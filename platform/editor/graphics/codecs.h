// Image files. The bytes may come from anywhere: what is damaged, unknown or absurdly large ends
// in an exception. [any thread]

#pragma once

#include "platform/editor/graphics/bitmap.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace editor {

// PNG, JPEG, BMP, GIF or TIFF (its first picture), turned upright as the camera noted.
Bitmap DecodeImage(std::string_view bytes);
Bitmap DecodeImageFile(const std::filesystem::path& path);

std::string EncodePng(const Bitmap& bitmap);

} // namespace editor
