// The plug-in's record in a page of a signature file, under /PieceInfo /VelmorSign. To change it,
// read it from the page, set the fields and write it back; then save the document. [any thread]

#pragma once

#include "platform/sdk/pdf_objects.h"
#include "plugin/base/create_method.h"
#include "plugin/base/stroke_list.h"

#include <optional>
#include <string>

inline constexpr char kPieceTypeFull[] = "FullName";
inline constexpr char kPieceTypeInitials[] = "Initials";

// Only these methods have a colour, and only these a picture text.
constexpr bool HasInkColor(CreateMethod method)
{
    return method == CreateMethod::Typed || method == CreateMethod::Drawn;
}
constexpr bool HasPictureText(CreateMethod method)
{
    return HasInkColor(method) || method == CreateMethod::Online;
}

class SignPieceInfo {
public:
    explicit SignPieceInfo(HostPdfDict page) { Read(page); }

    // Fails, changing nothing, for a page without /PieceInfo.
    [[nodiscard]] bool Write(HostPdfDoc doc, HostPdfDict page) const;

    void SetStrokes(StrokeList strokes) { m_newStrokes = std::move(strokes); }
    // The page's document must still be open.
    StrokeList GetStrokes() const;

    // False when the page has no record.
    bool m_bValid = true;
    // Anything but kPieceTypeInitials counts as a full signature.
    std::string m_strType = kPieceTypeFull;
    bool m_bDefault = false;
    bool m_bTransparent = false;
    COLORREF m_nTextColor = 0;
    CreateMethod m_nCreateMethod = CreateMethod::Drawn;
    std::wstring m_strFont;
    std::wstring m_strContent;
    // Base64 of a PNG. An empty one leaves the stored picture as it is.
    std::wstring m_strImage;
    // Shared by the two pages of one signature; empty for a page without a partner.
    std::string m_strPairs;

private:
    void Read(HostPdfDict page);
    bool WriteInk(HostPdfDict record) const;
    bool WriteTypeFont(HostPdfDict record) const;

    HostPdfArray m_pLinePath = nullptr;
    std::optional<StrokeList> m_newStrokes;
};
