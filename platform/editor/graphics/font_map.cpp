/*
 * Hands out integer indexes for pairs of font family and style, and keeps one such map for each
 * document. Finding a font records only the pair; the font itself is made at the first load and
 * shared from then on. Entries are appended and not removed, so an index stays good for the life
 * of its map. Each map locks its own entries, while a separate lock guards the table that leads
 * from documents to maps.
 */
#include "platform/editor/graphics/font_map.h"

#include "platform/editor/core/editor.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"

#include <algorithm>
#include <map>

namespace editor {
namespace {

struct DocumentFontMaps : Component {
    std::mutex lock;
    std::map<HostPdfDoc, Loan<HostFontMap>> maps;
};

} // namespace

int FontMap::Find(std::wstring_view face, int style)
{
    // Families live in a list that is built once, so their addresses stay valid. That lets entries
    // keep pointers and be compared by them below.
    const FontFamily* family = FindFontFamily(face);
    if (!family)
        return kNoFont;
    const std::lock_guard lock(m_lock);
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.family == family && entry.style == style;
    });
    // Taken before push_back, which may invalidate `found`. With three entries and no match, end
    // minus begin is 3, the very place the new entry gets.
    const auto index = static_cast<int>(found - m_entries.begin());
    if (found == m_entries.end())
        m_entries.push_back({family, style});
    return index;
}

FontMap::Entry FontMap::At(int index)
{
    // The entry is returned as a copy, so it stays usable after the lock is gone and the vector
    // has grown.
    const std::lock_guard lock(m_lock);
    return m_entries.at(static_cast<size_t>(index));
}

std::shared_ptr<const Font> FontMap::Load(int index)
{
    const std::lock_guard lock(m_lock);
    // A negative index turns into a huge size_t, so at() throws for it as well.
    Entry& entry = m_entries.at(static_cast<size_t>(index));
    // Made under the lock, so two threads cannot load one entry twice. If the constructor throws,
    // the entry stays null and a later call tries again.
    if (!entry.font)
        entry.font = std::make_shared<Font>(*entry.family, entry.style);
    return entry.font;
}

HOST_IMPLEMENTATION(HostFontMap, HostUtilGetDocFontMap, (HostPdfDoc doc))
{
    if (!doc)
        return nullptr;
    auto& documents = The<DocumentFontMaps>();
    const std::lock_guard lock(documents.lock);
    // The first request for a document inserts an empty loan, which is filled below; later
    // requests get the same handle.
    Loan<HostFontMap>& map = documents.maps[doc];
    if (!map)
        map = Loan<HostFontMap>(std::make_shared<FontMap>());
    return map.get();
}

HOST_IMPLEMENTATION(void, HostUtilReleaseDocFontMap, (HostPdfDoc doc))
{
    auto& documents = The<DocumentFontMaps>();
    const std::lock_guard lock(documents.lock);
    // Does nothing for a document that never had a map.
    documents.maps.erase(doc);
}

// The first character does not sway the choice: every character falls back by itself.
HOST_IMPLEMENTATION_FAILING_WITH(kNoFont, int, HostUtilFontMapFindFont,
                                 (HostFontMap map, wchar_t, const wchar_t* face, int style, int,
                                  int, int))
{
    return face ? Use(map).Find(face, style) : kNoFont;
}

HOST_IMPLEMENTATION_FAILING_WITH(kNoFont, int, HostUtilFontMapFindFontA,
                                 (HostFontMap map, wchar_t, const char* face, int style, int, int,
                                  int))
{
    return face ? Use(map).Find(FromUtf8(face), style) : kNoFont;
}

HOST_IMPLEMENTATION(int, HostUtilFontMapGetCharset, (HostFontMap map, int index))
{
    return Use(map).At(index).family->charset;
}

HOST_IMPLEMENTATION(int, HostUtilFontMapGetFontStyle,
                    (HostFontMap map, int index, int* style, int* charset))
{
    const FontMap::Entry entry = Use(map).At(index);
    *style = entry.style;
    *charset = entry.family->charset;
    return true;
}

HOST_IMPLEMENTATION(int, HostUtilFontMapIsFontLoaded, (HostFontMap map, int index))
{
    return Use(map).At(index).font != nullptr;
}

HOST_IMPLEMENTATION(int, HostUtilFontMapLoadFont, (HostFontMap map, int index))
{
    return Use(map).Load(index) != nullptr;
}

} // namespace editor
