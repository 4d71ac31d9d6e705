// The record of an unfinished signing, as the preferences keep it, and the envelope it makes the
// next save reuse.

#include "platform/sdk/pdf_objects.h"
#include "plugin/base/encoding.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "signing/save_manager.h"
#include "signing/save_record.h"
#include "tests/signing/signed_save_test.h"
#include "tests/support/pdf_files.h"

namespace {

class SaveRecord : public test::EditorTest {};

TEST_F(SaveRecord, IsCompactJsonAndOnlyASoundOneParses)
{
    const SignTxnInfo info{L"d1", L"e1", L"true"};
    const std::optional<std::string> text = WriteTxnInfo(info);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"IfUploadDoc":"true","documentID":"d1","envelopeID":"e1"})");
    EXPECT_EQ(text->size(), 58u);
    EXPECT_EQ(ParseTxnInfo(*text), info);
    EXPECT_FALSE(WriteTxnInfo({L"d1", L"", L"true"}));

    EXPECT_EQ(ParseTxnInfo(R"({"documentID":"d","envelopeID":"e"})"),
              (SignTxnInfo{L"d", L"e", L""}));
    for (const char* unsound : {"", "not json", R"({"documentID":"d","envelopeID":""})",
                                R"({"documentID":"d","envelopeID":7})", "[1]"})
        EXPECT_FALSE(ParseTxnInfo(unsound)) << unsound;
}

TEST_F(SaveRecord, StoringKeepsTheCounterAndClearingResetsIt)
{
    const std::string record = *WriteTxnInfo({L"d", L"e", L"true"});
    StoreTxnID(&record);
    EXPECT_EQ(LoadTxnID(), record);
    for (int failure = 1; failure <= 3; ++failure) {
        CountTxnFailure();
        EXPECT_EQ(HostAppPrefGetInt(kPrefSection, kPrefTxnFailTimes), failure);
        EXPECT_EQ(LoadTxnID(), record);
    }
    CountTxnFailure();
    EXPECT_EQ(LoadTxnID(), "");
    EXPECT_EQ(HostAppPrefGetInt(kPrefSection, kPrefTxnFailTimes), 0);
    EXPECT_TRUE(HostAppPrefGetString(kPrefSection, kPrefTxnId, HostWideStringGuard().put()));
}

TEST_F(SaveRecord, TheHandlerReleasesEachPendingDictionaryOnceAndEachBufferItGave)
{
    CVelmorSignSaveMgr& save = *CVelmorSignSaveMgr::GetInstance();
    const HostPdfDictGuard dict(HostPdfDictNew());
    save.m_vecPendingDicts.push_back(dict.get());
    EXPECT_EQ(save.RemovePending(dict.get()), kSignHandlerDone);
    EXPECT_EQ(save.RemovePending(dict.get()), kSignHandlerUnsupported);
    EXPECT_EQ(save.RemovePending(nullptr), kSignHandlerUnsupported);

    CVelmorSignSaveMgr::FreeHostBuffer(nullptr);
    uint8_t* buffer = new uint8_t[4];
    CVelmorSignSaveMgr::FreeHostBuffer(&buffer);
    EXPECT_EQ(buffer, nullptr);
    // Nothing to sign is no signature.
    uint8_t* signature = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(save.SignForHost(nullptr, 0, &signature, &length), kSignHandlerFailed);
    EXPECT_EQ(signature, nullptr);
}

class StoredEnvelope : public SignedSaveTest {};

TEST_F(StoredEnvelope, AnUnfinishedSigningIsFinishedUnderItsEnvelopeAndABadRecordIsIgnored)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"again.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 300, 400}});
    // The first try fails once the envelope was opened; the record is kept for the next.
    m_sandbox.Fail("/api/parties/getPartySignImage", "500");
    EXPECT_FALSE(SaveActive());
    EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_FALSE(LoadTxnID().empty());

    ASSERT_TRUE(SaveActive());
    EXPECT_EQ(m_sandbox.Requests("/api/folders/createEnvelope").size(), 1u);
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(m_sandbox.Envelopes()[0].status, "EXECUTED");
    EXPECT_EQ(LoadTxnID(), "");

    // A failed request for a new envelope signs nothing, under no earlier envelope either.
    const test::Path third = test::WriteTextPdf(m_folder / L"third.pdf", {"Three"});
    const std::string thirdBytes = test::ReadBytes(third);
    OpenDocument(third);
    Place({{0, 300, 400}});
    m_sandbox.Fail("/api/folders/createEnvelope", "500");
    EXPECT_FALSE(SaveActive());
    EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
    EXPECT_EQ(test::ReadBytes(third), thirdBytes);
    EXPECT_TRUE(m_sandbox.Requests("/api/folders/getPKCS7").size() == 1u);

    // A record that cannot be read is no envelope: a new one is opened.
    HostAppPrefSetString(kPrefSection, kPrefTxnId, EncodeBase64("{broken").c_str());
    OpenDocument(test::WriteTextPdf(m_folder / L"other.pdf", {"Two"}));
    Place({{0, 300, 400}});
    ASSERT_TRUE(SaveActive());
    EXPECT_EQ(m_sandbox.Envelopes().size(), 2u);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

TEST_F(StoredEnvelope, ATargetPathTooLongIsRefusedBeforeAnythingChanges)
{
    OpenDocument(test::WriteTextPdf(m_folder / L"short.pdf", {"One"}));
    Place({{0, 300, 400}});
    const test::Path target = m_folder / (std::wstring(260, L'x') + L".pdf");
    EXPECT_FALSE(SaveActiveTo(target));
    EXPECT_EQ(m_messages.TakeTexts(),
              std::vector<std::wstring>{Translate(L"IDS_STR_SAVE_PATH_TOO_LONG")});
    EXPECT_TRUE(m_sandbox.Envelopes().empty());
    EXPECT_EQ(PlacementCount(), 1u);
}

} // namespace
