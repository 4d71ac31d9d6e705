/*
 * Finds the placeholders of a signature in the written bytes of a PDF and overwrites them in
 * place. FindSignatureSpan yields the offsets that the other functions work with. FillByteRange
 * comes first, while the file has its full length; then CutContents and PutBackContents bracket
 * the making of the signature, and FillContents writes it in.
 */
#include "platform/editor/extensions/signature/signed_file.h"

namespace editor {
namespace {

constexpr std::string_view kContentsKey = "/Contents";

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The engine writes an array either tight or with blanks inside its brackets.
std::optional<std::pair<size_t, size_t>> FindByteRange(std::string_view file, size_t from)
{
    const std::string p = std::to_string(kByteRangePlaceholder);
    std::string numbers = p;
    numbers.append(1, ' ').append(p).append(1, ' ').append(p);
    const std::string tight = "[0 " + numbers + ']';
    const std::string spaced = "[ 0 " + numbers + " ]";
    std::optional<std::pair<size_t, size_t>> found;
    for (const std::string& form : {tight, spaced}) {
        for (size_t at = file.find(form, from); at != std::string_view::npos;
             at = file.find(form, at + 1)) {
            // A second match in either form leaves it open which signature is meant, so nothing is
            // returned.
            if (found)
                return std::nullopt;
            found = std::pair(at, at + form.size());
        }
    }
    return found;
}

} // namespace

std::optional<SignatureSpan> FindSignatureSpan(std::string_view file, size_t from)
{
    const auto byteRange = FindByteRange(file, from);
    if (!byteRange)
        return std::nullopt;
    // The blank in the pattern keeps it from matching the end of an earlier "endobj", so this is
    // the header of the object around the byte range.
    const size_t objectBegin = file.rfind(" obj", byteRange->first);
    const size_t objectEnd = file.find("endobj", byteRange->second);
    if (objectBegin == std::string_view::npos || objectEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view object = file.substr(objectBegin, objectEnd - objectBegin);
    const size_t key = object.find(kContentsKey);
    // With two such keys in the object, the right one could not be told, so that is refused as
    // well.
    if (key == std::string_view::npos || object.find(kContentsKey, key + 1) != object.npos)
        return std::nullopt;
    size_t at = objectBegin + key + kContentsKey.size();
    while (at < objectEnd && IsBlank(file[at]))
        ++at;
    if (at >= objectEnd || file[at] != '<')
        return std::nullopt;
    const size_t contentsBegin = at++;
    while (at < objectEnd && file[at] == '0')
        ++at;
    // Between the brackets there must be exactly 32768 zeros, two for each of the 16384 bytes. A
    // string that is already filled stops the loop at its first other digit and fails here.
    if (at >= objectEnd || file[at] != '>' || at - contentsBegin - 1 != 2 * kSignatureRoom)
        return std::nullopt;
    return SignatureSpan{byteRange->first, byteRange->second, contentsBegin, at + 1};
}

void FillByteRange(std::string& file, const SignatureSpan& span)
{
    // The tight placeholder is 36 characters wide. With /Contents from 1000 to 33770 in a file of
    // 34000 bytes, "[0 1000 33770 230" is padded with blanks to 35 characters and then closed, so
    // no later byte moves.
    const size_t width = span.byteRangeEnd - span.byteRangeBegin;
    std::string ranges = "[0 " + std::to_string(span.contentsBegin) + ' ' +
                         std::to_string(span.contentsEnd) + ' ' +
                         std::to_string(file.size() - span.contentsEnd);
    // Ten digits for each placeholder leave room for any file below 2 GiB, which is all that the
    // editor reads.
    ranges.resize(width - 1, ' ');
    ranges += ']';
    file.replace(span.byteRangeBegin, width, ranges);
}

std::string CutContents(std::string& file, const SignatureSpan& span)
{
    // Both brackets go too. Until the string is put back, offsets up to contentsBegin hold, but
    // contentsEnd does not.
    const size_t size = span.contentsEnd - span.contentsBegin;
    std::string contents = file.substr(span.contentsBegin, size);
    file.erase(span.contentsBegin, size);
    return contents;
}

void PutBackContents(std::string& file, const SignatureSpan& span, const std::string& contents)
{
    file.insert(span.contentsBegin, contents);
}

bool FillContents(std::string& file, const SignatureSpan& span, std::string_view der)
{
    // The two brackets are not room for digits. Each byte takes two, so a DER of 16384 bytes just
    // fits; after a shorter one the remaining zeros stay as padding.
    const size_t room = span.contentsEnd - span.contentsBegin - 2;
    if (der.empty() || 2 * der.size() > room)
        return false;
    constexpr char kDigits[] = "0123456789ABCDEF";
    size_t at = span.contentsBegin + 1;
    for (const char c : der) {
        const auto byte = static_cast<unsigned char>(c);
        // The high half goes first: 0x3A becomes "3" and then "A".
        file[at++] = kDigits[byte >> 4];
        file[at++] = kDigits[byte & 15];
    }
    return true;
}

} // namespace editor
