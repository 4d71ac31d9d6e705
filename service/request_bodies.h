// The JSON bodies of the service's calls, as compact UTF-8 text. [any thread]

#pragma once

#include "plugin/base/signature_appearance.h"
#include "service/esign_types.h"

#include <optional>
#include <string>

// "signature" or "initial".
const wchar_t* FieldTypeOf(SignatureAppearance::Kind kind);

std::string BuildCreateEnvelopeBody(const std::wstring& fileName);
std::string BuildPartySignImageBody(const SignatureAppearance& part);
std::string BuildCreateSignatureBody(const SignatureAppearance& part);
std::string BuildDigestBody(const std::wstring& digestBase64);
std::string BuildEnvelopeHistoryBody(const UserLocationInfo& location,
                                     const std::wstring& envelopeId, EnvelopeChangeType type,
                                     const std::wstring& changeDate);

// These two carry the file at `path`, and give nothing when it is empty or cannot be read whole.
std::optional<std::string> BuildUploadExecutedDocBody(const std::wstring& path,
                                                      const std::wstring& envelopeId,
                                                      const std::wstring& documentId,
                                                      const std::wstring& signatureSource,
                                                      const UserLocationInfo& location);
std::optional<std::string> BuildCreateFolderBody(const std::wstring& path);
