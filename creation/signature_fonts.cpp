#include "creation/signature_fonts.h"

#include "platform/sdk/text_layout.h"
#include "plugin/base/dpi.h"
#include "store/default_font.h"

#include <array>
#include <string_view>

namespace {

// The size at which a row of the font box shows its face, at 96 DPI.
constexpr float kRowFontSize = 16;

// Words in a face's name that mark it as handwriting. The blank keeps out names such as
// "Playscript".
constexpr std::array<std::wstring_view, 4> kHandwritingWords = {L"Handwriting", L"handwriting",
                                                                L" Script", L" script"};
// A face with one of these in its name is the default until the user chooses another.
constexpr std::array<std::wstring_view, 2> kPreferredFaces = {L"Lucida Handwriting",
                                                              L"Segoe Script"};
// Handwriting faces whose names say nothing of it; they match only whole.
constexpr std::array<std::wstring_view, 6> kOtherSignatureFaces = {L"\u7FE9\u7FE9\u4F53-\u7B80",
                                                                   L"PilGi",
                                                                   L"Trattatello",
                                                                   L"CESI\u9ED1\u4F53-GB18030",
                                                                   L"CESI\u6977\u4F53-GB18030",
                                                                   L"CESI\u5B8B\u4F53-GB18030"};

bool Contains(std::wstring_view face, std::wstring_view word)
{
    return face.find(word) != std::wstring_view::npos;
}

template <size_t N>
bool ContainsAny(std::wstring_view face, const std::array<std::wstring_view, N>& words)
{
    for (const std::wstring_view word : words) {
        if (Contains(face, word))
            return true;
    }
    return false;
}

bool IsOtherSignatureFace(std::wstring_view face)
{
    for (const std::wstring_view other : kOtherSignatureFaces) {
        if (face == other)
            return true;
    }
    return false;
}

TesselLib::FontData RowFont(const std::wstring& face)
{
    TesselLib::FontData font;
    font.faceName = face;
    font.size = static_cast<double>(kRowFontSize * GetScreenDpiScale());
    return font;
}

} // namespace

SignatureFontList MakeFontList(const std::vector<std::wstring>& faces,
                               const std::wstring& storedDefault)
{
    SignatureFontList list;
    for (const std::wstring& face : faces) {
        list.all.push_back(RowFont(face));
        if (ContainsAny(face, kHandwritingWords)) {
            list.recommended.push_back(RowFont(face));
            // The last preferred face in the order of enumeration wins.
            if (ContainsAny(face, kPreferredFaces))
                list.defaultFace = face;
        } else if (IsOtherSignatureFace(face)) {
            list.recommended.push_back(RowFont(face));
        }
    }
    if (!storedDefault.empty())
        list.defaultFace = storedDefault;
    // Without either preferred face, the first handwriting face serves: a face that the font box
    // does not list could not be shown there.
    else if (list.defaultFace == kFallbackFontName && !list.recommended.empty())
        list.defaultFace = list.recommended.front().faceName;
    if (list.recommended.empty())
        list.recommended.push_back(RowFont(list.defaultFace));
    return list;
}

SignatureFontList BuildFontList()
{
    std::vector<std::wstring> faces;
    const int count = HostUtilGetFontCount();
    for (int index = 0; index < count; ++index) {
        HostWideStringGuard face;
        if (HostUtilGetFontName(index, face.put()))
            faces.push_back(face.str());
    }
    const std::wstring stored = ReadDefaultFontName();
    SignatureFontList list = MakeFontList(faces, stored);
    if (stored.empty())
        SaveDefaultFontName(list.defaultFace);
    return list;
}
