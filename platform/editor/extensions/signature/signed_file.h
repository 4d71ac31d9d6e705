// The bytes of a file that carries one signature still to be made: where its /ByteRange and its
// /Contents stand, what the signature covers, and how they are filled in. Plain functions on the
// written bytes. [any thread]
//
// The signature dictionary is written with placeholders of a fixed width:
//
//     /ByteRange [0 1234567890 1234567890 1234567890] /Contents <0000...0000>
//
// Filling them in changes no offset, so the ranges computed from the written file stay right.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// What stands in each of the last three numbers of /ByteRange until it is known.
inline constexpr int64_t kByteRangePlaceholder = 1234567890;
// The room for the DER of a PKCS#7, which /Contents holds as hexadecimal digits.
inline constexpr size_t kSignatureRoom = 16384;

// Offsets in the file, each end one past the last byte.
struct SignatureSpan {
    // From '[' to ']'.
    size_t byteRangeBegin;
    size_t byteRangeEnd;
    // From '<' to '>', which the signature does not cover.
    size_t contentsBegin;
    size_t contentsEnd;
};

// The placeholders of the one signature dictionary at or after `from`; nothing when there are none,
// or more than one, or /Contents is not an empty hexadecimal string in the same object.
std::optional<SignatureSpan> FindSignatureSpan(std::string_view file, size_t from = 0);

// Writes the real byte ranges over the placeholder of /ByteRange.
void FillByteRange(std::string& file, const SignatureSpan& span);

// Takes /Contents out of the file, which then holds what the signature is made over, and returns
// it; PutBackContents undoes that. Only the bytes after /Contents move, which in an appended update
// are few, so a large file is not copied.
std::string CutContents(std::string& file, const SignatureSpan& span);
void PutBackContents(std::string& file, const SignatureSpan& span, const std::string& contents);

// Writes the DER into /Contents; false when it does not fit.
[[nodiscard]] bool FillContents(std::string& file, const SignatureSpan& span, std::string_view der);

} // namespace editor
