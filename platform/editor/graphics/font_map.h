// What stands behind a HostFontMap: the fonts asked for so far, by index. Thread-safe; an index
// that the map never gave throws.

#pragma once

#include "platform/editor/graphics/fonts.h"
#include "platform/sdk/text_layout.h"

#include <mutex>

namespace editor {

class FontMap {
public:
    struct Entry {
        const FontFamily* family;
        int style;
        // Null until it is loaded.
        std::shared_ptr<const Font> font;
    };

    // kNoFont for a face that is not installed.
    int Find(std::wstring_view face, int style);
    Entry At(int index);
    std::shared_ptr<const Font> Load(int index);

private:
    std::mutex m_lock;
    std::vector<Entry> m_entries;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostFontMap, editor::FontMap);
