// The values that the calls of the e-signature service take and give.

#pragma once

#include <string>

enum class ApiEndpoint {
    ListSignature = 0,
    CreateSignature = 1,
    DeleteSignature = 2,
    CreateEnvelope = 3,
    FinalSignature = 4,
    SignDigest = 5,
    DocumentsList = 6,
    AccessToken = 7,
    UserLocation = 8,
    EnvelopeHistory = 9,
    UploadExecutedDocument = 10,
    CreateFolder = 11,
    UserCompanies = 12,
    Subscription = 13,
    OnlineFormPage = 15,
    BulkSendPage = 16,
    BrandingPage = 17,
};

enum class LandingPage { OnlineForm = 0, BulkSend = 1, Branding = 2 };

enum class EnvelopeChangeType { Created = 0, ViewedInSession = 1, Signed = 2, Executed = 3 };

struct EnvelopeInfo {
    std::wstring envelopeId{};
    std::wstring documentId{};
    std::wstring saveDocumentOnline{}; // "true" when the service keeps the executed document
};

// One final signature image. The images are Base64.
struct FinalSignatureInfo {
    bool m_bInitials = false;
    std::wstring m_strSignerName{};
    std::wstring m_strSignerId{};
    std::wstring m_strAddDateTime{};
    std::wstring m_strImageSourceWithDetails{};
    std::wstring m_strImageSource{};

    // The signed save sets these two.
    float m_fHeightRatio = 1.0f;
    bool m_bPdfBased = false;
};

// Where on the network the signer is. The service is told the address and the country.
struct UserLocationInfo {
    std::wstring ip{};
    std::wstring country{};
    std::wstring region{};
    std::wstring city{};
    std::wstring latlong{};
};
