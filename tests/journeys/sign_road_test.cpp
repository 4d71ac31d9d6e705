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

#include <chrono>
#include <functional>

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

TEST_F(SignRoad, SignsAFileWithBytesBeforeItsHeader)
{
    const test::Path input = m_folder / L"in.pdf";
    test::WriteBytes(input, "Received: by a gateway\r\n\r\n" +
                                test::PdfBytes({{test::TextContent("One")}}));
    const test::Path output = m_folder / L"out.pdf";

    EXPECT_EQ(editor::RunSignRoad({input, output, {}, {}}), 0);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(test::IsSoundPdf(output));
    const test::NativeResult verdict =
        test::RunNative({"pdfsig", "-nocert", test::NativePath(output)});
    EXPECT_NE(verdict.output.find("Signature is Valid."), std::string::npos) << verdict.output;
    EXPECT_THAT(test::PageTexts(output), testing::ElementsAre("One"));
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(test::ReadBytes(m_sandbox.Envelopes()[0].document), test::ReadBytes(output));
}

// The rectangle of each signature field in page space, by the page it stands on from 1, as qpdf
// reads the file.
std::map<int, HostFloatRect> SignatureFieldRects(const test::Path& file)
{
    const Json::Value json = test::QpdfJson(file, {"acroform"});
    std::map<int, HostFloatRect> rects;
    for (const Json::Value& field : json["acroform"]["fields"]) {
        const Json::Value& rect = test::Resolved(json, field["object"])["/Rect"];
        rects[field["pageposfrom1"].asInt()] = {rect[0].asFloat(), rect[1].asFloat(),
                                                rect[2].asFloat(), rect[3].asFloat()};
    }
    return rects;
}

// A click on the page's right or bottom edge, or short of it by less than a pixel, places the
// signature as a click on the page's last pixel would, and the signature stays on the page.
TEST_F(SignRoad, PlacesASignatureClickedAtThePagesEdgeOnThePage)
{
    const test::Path input = test::WritePdf(m_folder / L"in.pdf", {{test::TextContent("One")},
                                                                   {test::TextContent("Two")},
                                                                   {test::TextContent("Three")},
                                                                   {"", "/Rotate 90"}});
    const test::Path output = m_folder / L"out.pdf";
    // Where the field is to stand against the edge that was clicked; the turned page is shown
    // 792 wide, and its right edge there is the top of the page.
    const struct {
        editor::SignRoad::Click click;
        std::optional<float> right;
        std::optional<float> top;
    } cases[] = {
        {{1, 612, 400, false}, 612, {}},
        {{2, 612, 792, false}, 612, {}},
        {{3, 611.9, 400, false}, 612, {}},
        {{4, 792, 300, false}, {}, 792},
    };
    editor::SignRoad road{input, output, {}, {}};
    for (const auto& one : cases)
        road.clicks.push_back(one.click);

    ASSERT_EQ(editor::RunSignRoad(road), 0);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    const test::NativeResult verdict =
        test::RunNative({"pdfsig", "-nocert", test::NativePath(output)});
    EXPECT_EQ(test::Occurrences(verdict.output, "Signature is Valid."), std::size(cases))
        << verdict.output;
    const std::map<int, HostFloatRect> fields = SignatureFieldRects(output);
    ASSERT_EQ(fields.size(), std::size(cases));
    for (const auto& [click, right, top] : cases) {
        SCOPED_TRACE(click.page);
        const HostFloatRect field = fields.at(click.page);
        EXPECT_GE(field.left, 0);
        EXPECT_LE(field.right, 612);
        EXPECT_LE(field.top, 792);
        EXPECT_NEAR(field.right, right.value_or(field.right), 0.5);
        EXPECT_NEAR(field.top, top.value_or(field.top), 0.5);
    }
}

// The plug-in refuses in a box, which gives its reason; where it places nothing without a word,
// the road says why. Either way no unsigned copy stands where the signed file was asked for.
TEST_F(SignRoad, WritesNothingWhenNoSignatureCanBePlaced)
{
    const auto certify = [](const test::Path& file) {
        test::WritePdf(file, {{test::TextContent("One")}},
                       {"/Perms << /DocMDP 3 0 R >>",
                        {"<< /Type /Sig /Reference [<< /TransformMethod /DocMDP "
                         "/TransformParams << /P 1 >> >>] >>"}});
    };
    const auto tinyPage = [](const test::Path& file) {
        test::WritePdf(file, {{"", "/MediaBox [0 0 1 1]"}});
    };
    const auto forbidAnnotations = [](const test::Path& file) {
        test::EncryptPdf(test::WriteTextPdf(file, {"One"}), "", "--annotate=n");
    };
    const struct {
        const char* name;
        std::function<void(const test::Path&)> write;
        std::vector<editor::SignRoad::Click> clicks;
        int status;
        // Of the plug-in's box, when there is one.
        const wchar_t* reason;
        // What the road says on its own.
        const char* told;
    } cases[] = {
        {"certified", certify, {}, 6, L"cannot place a signature", "Nothing was written"},
        {"page too small",
         tinyPage,
         {},
         6,
         nullptr,
         "page 1 is too small for one. It is 1 by 1 points"},
        {"beyond the page",
         tinyPage,
         {{1, 300, 300, false}},
         6,
         nullptr,
         "at 300,300: page 1 is only 1 by 1 points"},
        {"annotations forbidden",
         forbidAnnotations,
         {},
         4,
         nullptr,
         "its security settings do not allow changes to its annotations"},
    };
    for (const auto& [name, write, clicks, status, reason, told] : cases) {
        SCOPED_TRACE(name);
        const test::Path input = m_folder / (std::string(name) + ".pdf");
        write(input);
        const test::Path output = m_folder / L"out.pdf";
        const auto start = std::chrono::steady_clock::now();

        testing::internal::CaptureStderr();
        EXPECT_EQ(editor::RunSignRoad({input, output, clicks, {}}), status);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(told));
        // Not the minute that a signature may take to arrive.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_FALSE(std::filesystem::exists(output));
        if (reason)
            EXPECT_THAT(m_messages.TakeTexts(), testing::ElementsAre(testing::HasSubstr(reason)));
        else
            EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
        EXPECT_THAT(m_sandbox.Envelopes(), testing::IsEmpty());
    }
}

// `./run sign` looks at its files before it builds anything, so a folder that is not there ends it
// at once, after the check of the input.
TEST(RunSign, TakesAPdfWhoseHeaderIsWithinTheFirstKilobyte)
{
    const test::ScratchFolder folder;
    const std::string pdf = test::PdfBytes({{test::TextContent("One")}});
    const struct {
        const char* name;
        std::string bytes;
        bool pdf;
    } cases[] = {
        {"plain", pdf, true},
        {"bytes before", std::string(1000, 'x') + pdf, true},
        {"too late", std::string(1024, 'x') + pdf, false},
        {"no header", "Dear Alex,\n", false},
    };
    for (const auto& [name, bytes, isPdf] : cases) {
        SCOPED_TRACE(name);
        const test::Path input = test::WriteBytes(folder / (std::string(name) + ".pdf"), bytes);
        const test::NativeResult result = test::RunNative(
            {"bash", test::NativePath(test::SourceFolder() / L"run"), "sign",
             test::NativePath(input), test::NativePath(folder.path()) + "/nowhere/out.pdf",
             "--profile", test::NativePath(folder.path()) + "/profile"});
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.output.find("is not a PDF") == std::string::npos, isPdf) << result.output;
        EXPECT_EQ(result.output.find("nowhere/out.pdf does not exist") != std::string::npos, isPdf)
            << result.output;
    }
}

// What ./run and the tests' runner know of Wine starting a program.
std::string WineStart()
{
    return test::NativePath(test::SourceFolder() / L"scripts" / L"lib" / L"wine-start.sh");
}

// Both ./run and the tests' runner start a program once more when Wine failed to start it.
TEST(RunSign, TellsWineFailingToStartAProgramFromTheProgramFailing)
{
    const test::ScratchFolder folder;
    const test::Path silent = test::WriteBytes(folder / L"silent.txt", "");
    const test::Path refused = test::WriteBytes(folder / L"refused.txt",
                                                "editor: Wine refused a window without a reason\n");
    const test::Path refusedTest = test::WriteBytes(
        folder / L"refused-test.txt",
        "[  FAILED  ] Sample.Test\ntests: Wine refused a window without a reason\n");
    const test::Path failed =
        test::WriteBytes(folder / L"failed.txt", "VelmorEditor: the profile cannot be read\n");
    const struct {
        const char* status;
        const char* nanoseconds;
        test::Path errors;
        bool again;
    } cases[] = {
        {"0", "1000", silent, false},
        {"1", "50000000", silent, true},
        {"1", "500000000", silent, false},
        {"3", "900000000000", refused, true},
        {"1", "31000000000", refusedTest, true},
        {"1", "50000000", failed, false},
    };
    for (const auto& [status, nanoseconds, errors, again] : cases) {
        SCOPED_TRACE(testing::Message()
                     << status << " " << nanoseconds << " " << errors.filename());
        const test::NativeResult result =
            test::RunNative({"bash", "-c", "source \"$0\" && wine_failed_to_start \"$@\"",
                             WineStart(), status, nanoseconds, test::NativePath(errors)});
        EXPECT_EQ(result.status == 0, again) << result.output;
    }
}

// The second run comes only after Wine failed to start the first, and there is no third.
TEST(RunSign, StartsAProgramOnceMoreOnlyWhenWineFailedToStartIt)
{
    const test::ScratchFolder folder;
    // Each run of the program writes its line to the errors and ends with its status.
    const char* const script = R"(source "$0"
errors=$(mktemp) runs=0
program() { runs=$((runs + 1)); printf "$1" >"$errors"; return "$2"; }
once_more_when_wine_failed echo "$errors" program "$1" "$2"
status=$?
echo "runs=$runs status=$status")";
    const struct {
        const char* errors;
        const char* status;
        const char* outcome;
        bool toldOnceMore;
    } cases[] = {
        {"", "0", "runs=1 status=0", false},
        {"", "3", "runs=2 status=3", true},
        {"editor: Wine refused a window without a reason\n", "1", "runs=2 status=1", true},
        {"VelmorEditor: the profile cannot be read\n", "1", "runs=1 status=1", false},
    };
    for (const auto& [errors, status, outcome, toldOnceMore] : cases) {
        SCOPED_TRACE(testing::Message() << errors << status);
        const test::NativeResult result =
            test::RunNative({"bash", "-c", script, WineStart(), errors, status});
        EXPECT_THAT(result.output, testing::HasSubstr(outcome));
        EXPECT_EQ(result.output.find("once more") != std::string::npos, toldOnceMore)
            << result.output;
    }
}

// ./run meets Wine failing to start its first program, and then the editor, with one more try
// each: here `wine` is a stand-in that fails at once and without a word, as Wine does.
TEST(RunSign, StartsWinesFirstProgramAndTheEditorOnceMoreWhenWineFailsToStartThem)
{
    // Each call of the stand-in is written down by the name of its program.
    const char* const fakeWine = R"(#!/bin/sh
calls=$(($(cat "$0.calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$0.calls"
printf '%s\n' "${1##*/}" >>"$0.log"
[ "$FAIL" != always ] && [ $((calls % 2)) = 0 ]
)";
    const struct {
        const char* fail;
        const char* calls;
        const char* end;
    } cases[] = {
        // The editor comes up the second time, but is only a stand-in: it signs nothing.
        {"every other time", "cmd\ncmd\nVelmorEditor.exe\nVelmorEditor.exe\n",
         "the signed file is not at"},
        {"always", "cmd\ncmd\n", "Wine did not start"},
    };
    for (const auto& [fail, calls, end] : cases) {
        SCOPED_TRACE(fail);
        const test::ScratchFolder folder;
        const test::Path wine = test::WriteBytes(folder / L"wine", fakeWine);
        test::WriteBytes(folder / L"wineserver", "#!/bin/sh\n");
        ASSERT_EQ(test::RunNative({"chmod", "+x", test::NativePath(wine),
                                   test::NativePath(folder / L"wineserver")})
                      .status,
                  0);
        const test::Path input = test::WriteTextPdf(folder / L"in.pdf", {"One"});
        const test::NativeResult result = test::RunNative(
            // A folder on the Windows drive is named through "c:", which PATH would split.
            {"bash", "-c", "FAIL=$0 PATH=$(realpath \"$1\"):$PATH exec bash \"${@:2}\"", fail,
             test::NativePath(folder.path()), test::NativePath(test::SourceFolder() / L"run"),
             "sign", test::NativePath(input), test::NativePath(folder.path()) + "/out.pdf",
             "--profile", test::NativePath(folder.path()) + "/profile"});
        EXPECT_NE(result.status, 0) << result.output;
        EXPECT_EQ(test::ReadBytes(folder / L"wine.log"), calls) << result.output;
        EXPECT_THAT(result.output, testing::HasSubstr("Wine's first program: the program ended at "
                                                      "once with status 1 and wrote nothing; "
                                                      "once more"));
        EXPECT_THAT(result.output, testing::HasSubstr(end));
    }
}

} // namespace
