/*
 * Reads and writes the record that describes how a signature was made, kept in the PieceInfo
 * dictionary of a PDF page. Read fills the fields, and Write puts them back, with ink and typed
 * text handled by helpers that depend on the creation method. Strokes come from two sources: the
 * array found by Read, or new strokes, which take precedence in both Write and GetStrokes. The
 * array is only pointed to, so the document it was read from must stay open as long as it is used.
 */
#include "store/sign_piece_info.h"

#include "platform/sdk/pdf_document.h"
#include "plugin/base/pdf_dicts.h"
#include "plugin/base/pdf_strings.h"
#include "plugin/base/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr char kRecordKey[] = "VelmorSign";

// By the value of CreateMethod.
constexpr std::array<std::string_view, 5> kMethodNames{"Type", "Draw", "Import", "Paste", "Online"};

// A value beyond the table gives an empty name, which MethodNamed reads back as Drawn.
std::string_view NameOf(CreateMethod method)
{
    const auto index = static_cast<size_t>(method);
    return index < kMethodNames.size() ? kMethodNames[index] : "";
}

// The position in the table is the enum value. An unknown or absent name counts as Drawn.
CreateMethod MethodNamed(std::string_view name)
{
    const auto found = std::ranges::find(kMethodNames, name);
    return found == kMethodNames.end() ? CreateMethod::Drawn
                                       : static_cast<CreateMethod>(found - kMethodNames.begin());
}

// The number is decimal and signed: "255" gives 0x000000FF, which is red, and "-1" gives
// 0xFFFFFFFF. Text that does not start with a number, or a number out of range, leaves 0.
COLORREF ParseColor(const std::string& text)
{
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<COLORREF>(value);
}

// A damaged file may hold any number.
LONG CoordinateAt(HostPdfArray stroke, int index)
{
    constexpr float kFarOutsideAnyCanvas = 1e6f;
    const float value = HostPdfArrayGetNumber(stroke, index);
    // The limit keeps the conversion to LONG within range. 12.9 becomes 12 and 2000000 becomes 0;
    // NaN fails the comparison and becomes 0 as well.
    return std::abs(value) < kFarOutsideAnyCanvas ? static_cast<LONG>(value) : 0;
}

// Writes an array of arrays, one for each stroke, with x and y in turn: points (1, 2) and (3, 4)
// become [1 2 3 4].
bool WriteStrokes(HostPdfDict record, const StrokeList& strokes)
{
    HostPdfArrayGuard all(HostPdfArrayNew());
    bool written = true;
    for (const Stroke& stroke : strokes) {
        HostPdfArrayGuard numbers(HostPdfArrayNew());
        for (const POINT& point : stroke) {
            written = written &&
                      HostPdfArrayAddNumber(numbers.get(), static_cast<float>(point.x)) &&
                      HostPdfArrayAddNumber(numbers.get(), static_cast<float>(point.y));
        }
        // After a failure the release is skipped, and the guard frees the stroke's array.
        written = written && HostPdfArrayAdd(all.get(), numbers.release());
    }
    return written && HostPdfDictSetDirectElement(record, "linePath", all.release());
}

HostPdfDict FindOrAddRecord(HostPdfDoc doc, HostPdfDict pieceInfo)
{
    if (!HostPdfDictGetDict(pieceInfo, kRecordKey)) {
        const HostPdfDict record = HostPdfDictNew();
        if (HostPdfDocAddIndirect(doc, record))
            HostPdfDictSetReferenceToObject(pieceInfo, kRecordKey, doc, record);
    }
    // Looked up again instead of returning the new dictionary, so the result is null if adding it
    // failed.
    return HostPdfDictGetDict(pieceInfo, kRecordKey);
}

// An empty text removes the key, so no old value is left behind.
bool SetOrRemoveText(HostPdfDict dict, const char* key, const std::wstring& text)
{
    return text.empty() ? HostPdfDictRemoveKey(dict, key) : SetPdfText(dict, key, text);
}

} // namespace

void SignPieceInfo::Read(HostPdfDict page)
{
    const HostPdfDict record =
        HostPdfDictGetDict(HostPdfDictGetDict(page, "PieceInfo"), kRecordKey);
    // When the record is absent, the other fields keep what they held; check m_bValid before using
    // them.
    m_bValid = record != nullptr;
    if (!m_bValid)
        return;

    m_strType = GetPdfString(record, "Type");
    m_bDefault = HostPdfDictGetBoolean(record, "Default");
    m_bTransparent = HostPdfDictGetBoolean(record, "Transparent");
    m_strPairs = GetPdfString(record, "Pairs");
    m_nCreateMethod = MethodNamed(GetPdfString(record, "CreateMethod"));

    const HostPdfDict typeFont = HostPdfDictGetDict(record, "TypeFont");
    m_strFont = GetPdfText(typeFont, "Font");
    m_strContent = GetPdfText(typeFont, "Content");

    // Each of these fields is read only for the methods that use it and otherwise keeps its value.
    if (HasInkColor(m_nCreateMethod))
        m_nTextColor = ParseColor(GetPdfString(record, "TextColor"));
    if (m_nCreateMethod == CreateMethod::Drawn)
        m_pLinePath = HostPdfDictGetArray(record, "linePath");
    if (HasPictureText(m_nCreateMethod))
        m_strImage = Utf8ToWString(GetPdfString(record, "SignatureBase64Data"));
}

// The page must already have a PieceInfo dictionary; only the record inside it is added. Writing
// stops at the first failure, and what was written before it stays.
bool SignPieceInfo::Write(HostPdfDoc doc, HostPdfDict page) const
{
    const HostPdfDict pieceInfo = HostPdfDictGetDict(page, "PieceInfo");
    const HostPdfDict record = pieceInfo ? FindOrAddRecord(doc, pieceInfo) : nullptr;
    return record && SetPdfString(record, "Type", m_strType) &&
           HostPdfDictSetBoolean(record, "Default", m_bDefault) &&
           HostPdfDictSetBoolean(record, "Transparent", m_bTransparent) &&
           SetPdfString(record, "Pairs", m_strPairs) &&
           SetPdfString(record, "CreateMethod", NameOf(m_nCreateMethod)) &&
           (m_strImage.empty() ||
            SetPdfString(record, "SignatureBase64Data", WStringToUtf8(m_strImage))) &&
           WriteInk(record) && WriteTypeFont(record);
}

bool SignPieceInfo::WriteInk(HostPdfDict record) const
{
    if (!HasInkColor(m_nCreateMethod))
        return true;
    if (!SetPdfString(record, "TextColor", FormatString("%ld", m_nTextColor)))
        return false;
    if (m_nCreateMethod != CreateMethod::Drawn)
        return true;
    if (m_newStrokes)
        return WriteStrokes(record, *m_newStrokes);
    // The array still belongs to the document it was read from, so the record gets a copy. Having
    // no strokes at all is no failure.
    return !m_pLinePath || HostPdfDictSetElementCopy(record, "linePath", m_pLinePath);
}

bool SignPieceInfo::WriteTypeFont(HostPdfDict record) const
{
    // With neither font nor content the whole dictionary goes, not just its keys.
    if (m_strFont.empty() && m_strContent.empty())
        return HostPdfDictRemoveKey(record, "TypeFont");
    const HostPdfDict typeFont = GetOrCreatePdfDict(record, "TypeFont");
    return SetOrRemoveText(typeFont, "Font", m_strFont) &&
           SetOrRemoveText(typeFont, "Content", m_strContent);
}

StrokeList SignPieceInfo::GetStrokes() const
{
    if (m_newStrokes)
        return *m_newStrokes;
    // One stroke for each inner array, so an empty or unreadable one still gives a stroke without
    // points.
    StrokeList strokes(HostPdfArrayGetCount(m_pLinePath));
    for (int i = 0; i < std::ssize(strokes); ++i) {
        const HostPdfArray numbers = HostPdfArrayGetArray(m_pLinePath, i);
        const int count = HostPdfArrayGetCount(numbers);
        // Takes the numbers in pairs and drops an odd one at the end: [10 20 30 40 50] gives (10,
        // 20) and (30, 40).
        for (int n = 0; n + 1 < count; n += 2)
            strokes[i].push_back({CoordinateAt(numbers, n), CoordinateAt(numbers, n + 1)});
    }
    return strokes;
}
