// The road of `./run sign` in the editor with the built plug-in: the account's signature reaches
// the gallery, the pages are clicked, and Save As writes the signed file; the input stays as it
// was.

#include "platform/editor/automation/sign_road.h"
#include "platform/editor/graphics/codecs.h"
#include "tests/support/account_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"

namespace {

class SignRoad : public test::SignedInTest {
protected:
    SignRoad()
    {
        m_sandbox.SetAccount(
            {.email = test::kAlexEmail,
             .firstName = "Alex",
             .lastName = "Morgan",
             .companies = {{.id = "1001"}},
             .signaturePng = editor::EncodePng(test::SignaturePicture(test::kRedInk, false)),
             .initialsPng = editor::EncodePng(test::SignaturePicture(test::kRedInk, true))});
        StartBuiltPlugin();
    }

    test::ShownFrame m_window;
    test::MessageBoxRecorder m_messages;
};

TEST_F(SignRoad, SignsIntoTheOutputAndLeavesTheInput)
{
    const test::Path input = test::WriteTextPdf(m_folder / L"in.pdf", {"One", "Two"});
    const std::string original = test::ReadBytes(input);
    const test::Path output = m_folder / L"out.pdf";
    editor::SignRoad road{input, output, {}, {}};
    road.clicks = {{1, 300, 200, false}, {2, 300, 500, true}};

    EXPECT_EQ(editor::RunSignRoad(road), 0);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_EQ(test::ReadBytes(input), original);
    EXPECT_TRUE(test::IsSoundPdf(output));
    const test::NativeResult verdict =
        test::RunNative({"pdfsig", "-nocert", test::NativePath(output)});
    EXPECT_NE(verdict.output.find("Signature is Valid."), std::string::npos) << verdict.output;
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(m_sandbox.Envelopes()[0].status, "EXECUTED");
    EXPECT_EQ(test::ReadBytes(m_sandbox.Envelopes()[0].document), test::ReadBytes(output));
}

TEST_F(SignRoad, AFailureOrAMissingPageLeavesNoFile)
{
    const test::Path input = test::WriteTextPdf(m_folder / L"in.pdf", {"One"});
    const test::Path output = m_folder / L"out.pdf";
    editor::SignRoad road{input, output, {{2, 100, 100, false}}, {}};
    EXPECT_NE(editor::RunSignRoad(road), 0);
    EXPECT_FALSE(std::filesystem::exists(output));

    m_sandbox.Fail("/api/folders/getPKCS7", "500");
    road.clicks = {{1, 100, 100, false}};
    EXPECT_NE(editor::RunSignRoad(road), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
}

} // namespace
