/*
 * Parses nested DER by views into the caller's bytes and copies only the certificates that it
 * returns. Read checks one element's header and length against the bytes at hand, and Reader uses
 * it to step through siblings. CertificatesOf goes down from the outer sequence through the signed
 * data to the certificate set, and gives an empty list for a structure that it does not expect.
 */
#include "platform/editor/extensions/signature/pkcs7.h"

#include <optional>

namespace editor {
namespace {

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kSet = 0x31;
constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kObjectIdentifier = 0x06;
constexpr unsigned char kExplicit0 = 0xA0;
constexpr unsigned char kImplicit0 = 0xA0;
// 1.2.840.113549.1.7.2
constexpr std::string_view kSignedDataOid = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x02";

// Both views point into the bytes that were parsed, so an Element must not outlive them.
struct Element {
    unsigned char tag;
    std::string_view content;
    // With its header.
    std::string_view whole;
};

// One element with a definite length, as DER has them.
std::optional<Element> Read(std::string_view bytes)
{
    // Low tag bits that are all set announce a tag number in further bytes, which is not handled
    // here.
    if (bytes.size() < 2 || (bytes[0] & 0x1F) == 0x1F)
        return std::nullopt;
    const auto tag = static_cast<unsigned char>(bytes[0]);
    const auto first = static_cast<unsigned char>(bytes[1]);
    size_t header = 2;
    size_t length = first;
    if (first & 0x80) {
        // In the long form the low seven bits count the length bytes. For 30 82 01 0A the count is
        // 2, the length 0x010A or 266, and the header 4 bytes. A count of 0 would mean an
        // indefinite length, which DER does not allow.
        const size_t count = first & 0x7F;
        if (count == 0 || count > 4 || bytes.size() < 2 + count)
            return std::nullopt;
        length = 0;
        for (size_t i = 0; i < count; ++i)
            length = length << 8 | static_cast<unsigned char>(bytes[2 + i]);
        header += count;
    }
    // The header is known to fit by now, so the subtraction cannot wrap, as adding it to a large
    // length might.
    if (length > bytes.size() - header)
        return std::nullopt;
    return Element{tag, bytes.substr(header, length), bytes.substr(0, header + length)};
}

// Reads the elements of a constructed one in turn.
class Reader {
public:
    explicit Reader(std::string_view content) : m_rest(content) {}

    bool AtEnd() const { return m_rest.empty(); }

    // When the element is damaged or has another tag than wanted, nothing is consumed and the
    // reader stays where it was.
    std::optional<Element> Next(std::optional<unsigned char> wanted = std::nullopt)
    {
        const std::optional<Element> element = Read(m_rest);
        if (!element || (wanted && element->tag != *wanted))
            return std::nullopt;
        m_rest.remove_prefix(element->whole.size());
        return element;
    }

    unsigned char PeekTag() const { return m_rest.empty() ? 0 : m_rest[0]; }

private:
    std::string_view m_rest;
};

} // namespace

size_t DerElementLength(std::string_view der)
{
    const std::optional<Element> element = Read(der);
    return element ? element->whole.size() : 0;
}

std::vector<std::string> CertificatesOf(std::string_view pkcs7)
{
    const std::optional<Element> info = Read(pkcs7);
    if (!info || info->tag != kSequence)
        return {};
    Reader outer(info->content);
    const std::optional<Element> type = outer.Next(kObjectIdentifier);
    const std::optional<Element> wrapped = outer.Next(kExplicit0);
    if (!type || type->content != kSignedDataOid || !wrapped)
        return {};
    const std::optional<Element> signedData = Read(wrapped->content);
    if (!signedData || signedData->tag != kSequence)
        return {};
    Reader fields(signedData->content);
    // The version, the digest algorithms and the content info come first, in this order. The
    // certificates are optional, so their tag is looked at before it is read.
    if (!fields.Next(kInteger) || !fields.Next(kSet) || !fields.Next(kSequence) ||
        fields.PeekTag() != kImplicit0)
        return {};
    Reader certificates(fields.Next()->content);
    std::vector<std::string> found;
    while (!certificates.AtEnd()) {
        const std::optional<Element> certificate = certificates.Next();
        // One damaged element discards the certificates found before it, so a caller does not get
        // a partial list.
        if (!certificate)
            return {};
        // Other kinds of certificate are tagged otherwise, and are no X.509 ones.
        if (certificate->tag == kSequence)
            found.emplace_back(certificate->whole);
    }
    return found;
}

} // namespace editor
