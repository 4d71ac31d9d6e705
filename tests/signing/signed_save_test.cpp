// The signed save, judged from outside: pdfsig and qpdf on the signed file, the sandbox's journal,
// and the open document after a failure.

#include "tests/signing/signed_save_test.h"

#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/core/strings.h"
#include "platform/sdk/annot_handler.h"
#include "platform/sdk/pdf_objects.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "plugin/base/registry.h"
#include "store/signature_item.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace {

using testing::ElementsAre;

// The fields of the form as qpdf reads them: full name and text value.
std::vector<std::pair<std::string, std::string>> FormFields(const test::Path& file);

// What pdfsig prints after its two labels. A file with one signature in one field gives exactly
// this pair, in this order.
constexpr char kValid[] = "Signature is Valid.";
constexpr char kTrusted[] = "Certificate is Trusted.";

class SignedSave : public SignedSaveTest {};

// pdfsig lists the one signature once for each field, and judges its certificate only the first
// time.
void ExpectOneSignatureInEachField(const std::vector<std::string>& verdicts, size_t fields)
{
    // Signature and certificate verdicts alternate, so three fields give six entries, with the
    // signatures at 0, 2 and 4. The certificate is compared at 1 alone. The count is asserted
    // first, because the lines below index into the list.
    ASSERT_EQ(verdicts.size(), 2 * fields);
    EXPECT_EQ(verdicts[1], kTrusted);
    for (size_t i = 0; i < verdicts.size(); i += 2)
        EXPECT_EQ(verdicts[i], kValid) << i / 2;
}

bool IsRed(HostArgb pixel)
{
    // The channels are taken out of 0xAARRGGBB. The limits leave room for the softened edges of a
    // drawn line, while white fails on green and blue and black fails on red.
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r > 180 && g < 100 && b < 100;
}

// Around the red pixels of the page as Poppler draws it at one pixel a point, within `area`.
RECT RedBox(const editor::Bitmap& page, RECT area)
{
    // The box starts inside out, so the first red pixel sets all four edges. If there is none,
    // left stays greater than right, which the caller takes as nothing found. Right and bottom lie
    // one past the last red pixel, so right minus left is the width.
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    // The area is cut to the page, so a point near an edge reads no pixel outside the bitmap.
    for (LONG y = std::max(0L, area.top); y < std::min<LONG>(page.Height(), area.bottom); ++y) {
        for (LONG x = std::max(0L, area.left); x < std::min<LONG>(page.Width(), area.right); ++x) {
            if (IsRed(page.Pixel(x, y)))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// The stored signature is an L: a bar down its left and one along its bottom.
testing::AssertionResult ShowsUprightSignatureAt(const editor::Bitmap& page, test::PagePoint at)
{
    // At one pixel a point, the click's coordinates are pixel coordinates too. The search reaches
    // 40 to each side, which keeps out the neighbours: on any one page, the placements checked
    // here stand at least 180 apart across or 200 apart down.
    const LONG x = std::lround(at.x), y = std::lround(at.y);
    const RECT box = RedBox(page, {x - 40, y - 40, x + 40, y + 40});
    if (box.left >= box.right)
        return testing::AssertionFailure() << "no signature near " << at.x << "," << at.y;
    const LONG width = box.right - box.left, height = box.bottom - box.top;
    // Takes a place as a share of the box, from its top left corner, so the samples do not depend
    // on the exact size drawn.
    const auto red = [&](double x, double y) {
        return IsRed(page.Pixel(box.left + static_cast<int>(x * width),
                                box.top + static_cast<int>(y * height)));
    };
    // The middle may be off by 6 pixels and the width must lie from 40 to 62. For a click at 200,
    // a box from 175 to 225 has its middle at 200 and a width of 50, and passes.
    if (std::abs((box.left + box.right) / 2 - x) > 6 || width < 40 || width > 62)
        return testing::AssertionFailure() << "the signature stands at " << box.left << "-"
                                           << box.right << " across, for a click at " << at.x;
    // The samples are the middle of the left bar, the middle of the bottom bar and the empty space
    // above and right of them. A quarter or half turn or a mirror image moves a bar away from one
    // of the first two, and a filled block fails the third.
    if (!red(0.03, 0.5) || !red(0.5, 0.95) || red(0.7, 0.3))
        return testing::AssertionFailure() << "the signature is not upright";
    return testing::AssertionSuccess();
}

TEST_F(SignedSave, OnePlacementBecomesATrustedSignatureInTheDocumentsOwnFile)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One", "Two"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    // Pages count from 0, so this is the second page; the signature has to land there and not on
    // the first.
    Place({{1, 200, 600}});
    ASSERT_EQ(PlacementCount(), 1u);

    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    m_window->SaveScreenshot(L"signed-save-reopened");
    const std::string signedFile = test::ReadBytes(file);
    ASSERT_GT(signedFile.size(), original.size());
    // The old bytes must stand unchanged at the start of the new file, which is what keeps earlier
    // signatures in a document valid.
    EXPECT_EQ(signedFile.substr(0, original.size()), original) << "an incremental update";
    EXPECT_TRUE(PassesQpdf(file));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    // The history is written twice, once before the images are fetched and once after the
    // signature has come. AllFaults reaches the second of these with a skip of 1.
    EXPECT_THAT(SaveRequests(),
                ElementsAre("/api/folders/createEnvelope", "/getip",
                            "/api/folders/updateEnvelopeHistory", "/api/parties/getPartySignImage",
                            "/api/folders/getPKCS7", "/api/folders/updateEnvelopeHistory",
                            "/api/folders/uploadExecutedDocument"));
    const auto uploads = m_sandbox.Envelopes();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].status, "EXECUTED");
    // The service gets the very bytes that stand on disk, so nothing may be written to the file
    // after the upload was read from it.
    EXPECT_EQ(test::ReadBytes(uploads[0].document), signedFile);
    // The form says which service signed it.
    const std::string objects = test::PdfAsText(file);
    EXPECT_THAT(objects, testing::HasSubstr("/VelmorSignEndpoint (" + m_sandbox.Origin()));
    EXPECT_THAT(objects, testing::HasSubstr("/VelmorSignVersion 1"));
    EXPECT_THAT(objects, testing::HasSubstr("/VelmorSignTxnID"));
    // Signed in its own place and shown again, it gets no validation information.
    EXPECT_THAT(objects, testing::Not(testing::HasSubstr("/DSS")));

    // A save of the host's own writes no marker.
    const test::Path plain = test::WriteTextPdf(m_folder / L"plain.pdf", {"Plain"});
    OpenDocument(plain);
    // Nothing has been placed in this document, so it is marked as changed by hand to give Save
    // something to write.
    HostDocSetModified(HostAppGetActiveDoc());
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(test::PdfAsText(plain), testing::Not(testing::HasSubstr("VelmorSign")));
}

TEST_F(SignedSave, ManyPlacementsAndInitialsOnATurnedPageShareOneSignature)
{
    const test::Path file =
        test::WritePdf(m_folder / L"many.pdf", {{test::TextContent("Upright")},
                                                {test::TextContent("Turned"), "/Rotate 90"}});
    OpenDocument(file);
    const std::vector<test::PagePoint> upright = {
        {0, 120, 150}, {0, 300, 150}, {0, 480, 150}, {0, 120, 450}, {0, 300, 450}};
    const std::vector<test::PagePoint> turned = {{1, 150, 200}, {1, 450, 200}};
    std::vector<test::PagePoint> all = upright;
    all.insert(all.end(), turned.begin(), turned.end());
    // A second click on the same cell would end the placing.
    Place(all);
    Place({{1, 300, 450}}, true);
    // Five on the upright page, two on the turned one and one set of initials. The subtypes
    // counted further down divide the same way, into 7 and 1.
    ASSERT_EQ(PlacementCount(), 8u);
    const test::Path target = m_folder / L"many signed.pdf";

    ASSERT_TRUE(SaveActiveTo(target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(target));
    ExpectOneSignatureInEachField(Verdicts(target), 8);
    // All eight fields share one signature, so the service signs once. Two images are fetched, not
    // eight, for the two kinds of placement.
    EXPECT_EQ(m_sandbox.Requests("/api/folders/getPKCS7").size(), 1u);
    EXPECT_EQ(m_sandbox.Requests("/api/parties/getPartySignImage").size(), 2u);
    EXPECT_EQ(test::ReadBytes(m_sandbox.Envelopes().back().document), test::ReadBytes(target));
    // Signed into another file, it gets the validation information by a further update, and the
    // file that carried it is gone.
    const std::string objects = test::PdfAsText(target);
    EXPECT_THAT(objects, testing::HasSubstr("/DSS"));
    EXPECT_THAT(test::ListFiles(Profile().tempFolder), testing::IsEmpty());

    // Each field has a name of its own, which ends in the digest of the service's document.
    const test::NativeResult digest = test::RunNative(
        {"sh", "-c", "printf %s \"$0\" | sha256sum", m_sandbox.Envelopes().back().documentId});
    // The id reaches the shell as $0 and so needs no quoting, and printf adds no line end, which
    // would change the digest.
    ASSERT_EQ(digest.status, 0);
    // sha256sum prints 64 hex digits and then a file name. The digits are turned to capitals
    // because the field names carry them so.
    std::string hex = digest.output.substr(0, 64);
    std::ranges::transform(hex, hex.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string suffix = "_DOCUMENTID_" + hex;
    // A set drops repeats, so eight entries at the end mean eight different names.
    std::set<std::string> names;
    for (const auto& [name, value] : FormFields(target)) {
        EXPECT_THAT(name,
                    testing::MatchesRegex("Velmor_eSign_Signature_Field\\d+_DOCUMENTID_\\w+"));
        EXPECT_TRUE(name.ends_with(suffix)) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(test::Occurrences(objects, "/VelmorSignSubtype /VelmorSignFS"), 7u);
    EXPECT_EQ(test::Occurrences(objects, "/VelmorSignSubtype /VelmorSignIS"), 1u);

    const editor::Bitmap first = test::RenderWithPoppler(target, 0);
    for (const test::PagePoint& point : upright)
        EXPECT_TRUE(ShowsUprightSignatureAt(first, point));
    // The points are those of the page as it is shown, after its quarter turn. The signatures have
    // to stand upright there, so their forms must make up for the page's rotation.
    const editor::Bitmap second = test::RenderWithPoppler(target, 1);
    for (const test::PagePoint& point : turned)
        EXPECT_TRUE(ShowsUprightSignatureAt(second, point));
}

TEST_F(SignedSave, AFewPlacementsAreSignedOneByOneAndAllComeBackWhenTheServiceRefuses)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"three.pdf", {"One", "Two"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    const std::vector<test::PagePoint> points = {{0, 200, 300}, {0, 200, 500}, {1, 300, 400}};
    Place(points);
    ASSERT_EQ(PlacementCount(), 3u);

    // This request comes late in the save, after the images, so the document has already been
    // worked on when it fails. The fault strikes once: the second save succeeds without its being
    // cleared.
    m_sandbox.Fail("/api/folders/getPKCS7", "500");
    EXPECT_FALSE(SaveActive());
    EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
    // A refused save must leave no trace: the file keeps its bytes, the three placements are back
    // and no signature field remains in the form.
    EXPECT_EQ(test::ReadBytes(file), original);
    EXPECT_EQ(PlacementCount(), 3u);
    EXPECT_EQ(FieldCount(), 0);

    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(file));
    // The second save signs the placements that were put back, so it also shows that they came
    // back whole and not just in number.
    ExpectOneSignatureInEachField(Verdicts(file), 3);
    std::set<std::string> names;
    for (const auto& field : FormFields(file))
        names.insert(field.first);
    EXPECT_EQ(names.size(), 3u);
    const editor::Bitmap first = test::RenderWithPoppler(file, 0);
    EXPECT_TRUE(ShowsUprightSignatureAt(first, points[0]));
    EXPECT_TRUE(ShowsUprightSignatureAt(first, points[1]));
    EXPECT_TRUE(ShowsUprightSignatureAt(test::RenderWithPoppler(file, 1), points[2]));
}

// Up to five fields are handed to the component one after the other on the UI thread; from six
// on, a worker relays each but the last through the message window. Either way each is signed.
class SignedSaveRoads : public SignedSaveTest, public testing::WithParamInterface<size_t> {};

TEST_P(SignedSaveRoads, SignEveryFieldAndRelayOnlyFromSix)
{
    const size_t count = GetParam();
    const test::Path file = test::WriteTextPdf(m_folder / L"roads.pdf", {"Roads"});
    OpenDocument(file);
    std::vector<test::PagePoint> points;
    // Lays the points out in rows of three, at 120, 300 and 480 across and 250 apart down. The
    // sixth, with i at 5, falls in column 2 and row 1, at 480 across and 400 down.
    for (size_t i = 0; i < count; ++i)
        points.push_back({0, 120.0 + 180.0 * static_cast<double>(i % 3),
                          150.0 + 250.0 * static_cast<double>(i / 3)});
    Place(points);
    ASSERT_EQ(PlacementCount(), count);
    const test::Path target = m_folder / L"roads signed.pdf";
    // Starts after the placing, so only messages taken from here on are counted. The check below
    // it matters because without a hook the count would stay 0 and the cases of 2 and 5 would pass
    // for nothing.
    const RelayWatch relay;
    ASSERT_TRUE(relay.IsInstalled());

    ASSERT_TRUE(SaveActiveTo(target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    // Six fields give five relayed messages, as the last is not relayed; two and five fields give
    // none.
    EXPECT_EQ(RelayWatch::Taken(), count >= 6 ? count - 1 : 0);
    EXPECT_TRUE(PassesQpdf(target));
    ExpectOneSignatureInEachField(Verdicts(target), count);
}

// 5 and 6 stand on either side of the change of road, and 2 is the smallest case with more than
// one field.
INSTANTIATE_TEST_SUITE_P(Placements, SignedSaveRoads,
                         testing::Values(size_t{2}, size_t{5}, size_t{6}));

TEST_F(SignedSave, APlacementBesideAnotherSignaturesIsRefusedAndYesSignsTheDocumentFirst)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"switch.pdf", {"One"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{0, 200, 300}});
    ASSERT_EQ(PlacementCount(), 1u);

    // As an edit in the create dialog leaves the signature, with the tool still placing it.
    ++theApp.m_SignatureList.ItemAt(0)->m_nRevision;
    // The answer has to be waiting before the click, since the question is asked while the click
    // is being handled.
    m_messages.Answer(IDYES);
    m_window->ClickPage({0, 200, 500});
    test::PumpMessages();
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(Translate(L"IDS_STR_SWITCH_DEFAULT_SIGN")));
    EXPECT_TRUE(test::ReadBytes(file).starts_with(original));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    // The first placement has become a field and the click that raised the question has placed
    // nothing, so none is left to count.
    EXPECT_EQ(PlacementCount(), 0u) << "nothing is placed beside the signed one";
    EXPECT_EQ(m_sandbox.Envelopes().size(), 1u);
}

TEST_F(SignedSave, ADocumentSignedBeforeByThePluginIsSignedAgainAndKeepsBoth)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"twice.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 200, 300}});
    ASSERT_TRUE(SaveActive());
    // Kept to show that the second save only appends: the bytes that the first signature covers
    // must still open the file.
    const std::string once = test::ReadBytes(file);
    // The signed file is shown in the document's place, and takes another signature.
    ASSERT_EQ(PlacementCount(), 0u);
    // 200 points from the first, so that the two signatures can be told apart in the drawn page.
    Place({{0, 200, 500}});
    ASSERT_EQ(PlacementCount(), 1u);
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(test::ReadBytes(file).starts_with(once));
    EXPECT_TRUE(PassesQpdf(file));
    const std::vector<std::string> verdicts = Verdicts(file);
    // Two signatures give two pairs of verdicts, with the signatures' own at 0 and 2.
    ASSERT_EQ(verdicts.size(), 4u);
    EXPECT_EQ(verdicts[0], kValid);
    EXPECT_EQ(verdicts[2], kValid);
    const editor::Bitmap page = test::RenderWithPoppler(file, 0);
    EXPECT_TRUE(ShowsUprightSignatureAt(page, {0, 200, 300}));
    EXPECT_TRUE(ShowsUprightSignatureAt(page, {0, 200, 500}));
    EXPECT_EQ(m_sandbox.Envelopes().size(), 2u);
}

TEST_F(SignedSave, TheOptionNeverLeavesTheValidationInformationOut)
{
    const DWORD never = kAddVInfoNever;
    // Has to be in the registry before the save. Signing into another file otherwise adds the
    // information, as the test with many placements shows, so its absence below is due to this
    // value.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, GetSignatureRegistryKey().c_str(), L"AddVInfoType",
                              REG_DWORD, &never, sizeof(never)),
              ERROR_SUCCESS);
    const test::Path file = test::WriteTextPdf(m_folder / L"plain.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 200, 300}});
    const test::Path target = m_folder / L"plain signed.pdf";

    ASSERT_TRUE(SaveActiveTo(target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_THAT(Verdicts(target), ElementsAre(kValid, kTrusted));
    EXPECT_THAT(test::PdfAsText(target), testing::Not(testing::HasSubstr("/DSS")));
}

// The /Matrix of the form that the first field of the signed file's first page shows.
std::vector<float> FieldFormMatrix(const test::Path& file)
{
    // Opens the file a second time, apart from the document in the window, so the matrix is read
    // from what was written to disk.
    const HostHiddenDoc opened(HostDocOpen(file.c_str(), "", 0, 0));
    const HostPdfDict page =
        opened ? HostPdfDocGetPageDict(HostDocGetPdfDoc(opened.get()), 0) : nullptr;
    const HostPdfArray annots = page ? HostPdfDictGetArray(page, "Annots") : nullptr;
    for (int i = 0; i < HostPdfArrayGetCount(annots); ++i) {
        const HostPdfDict field = HostPdfObjGetDict(HostPdfArrayGetElement(annots, i));
        // Annotations without this key are no fields of the plug-in and are passed over; the first
        // that has it decides the result.
        if (!field || !HostPdfDictHasKey(field, "VelmorSignFT"))
            continue;
        const HostPdfDict appearances = HostPdfDictGetDict(field, "AP");
        const HostPdfArray matrix =
            HostPdfDictGetArray(HostPdfDictGetDict(appearances, "N"), "Matrix");
        const int count = HostPdfArrayGetCount(matrix);
        std::vector<float> values;
        values.reserve(static_cast<size_t>(count));
        for (int v = 0; v < count; ++v)
            values.push_back(HostPdfArrayGetNumber(matrix, v));
        return values;
    }
    // Without such a field the list is empty, which the caller's check for six numbers reports.
    return {};
}

TEST_F(SignedSave, AFreelyTurnedPlacementKeepsItsTurnInItsField)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"turned.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 300, 300}});
    // Put the tool away, focus the placement and turn it by its grip, a third of a quarter turn.
    Place({});
    // With the tool away, a click on the placement gives it the focus instead of placing another
    // one.
    m_window->ClickPage({0, 300, 300});
    const editor::AnnotationRef focus = m_window->View().GetAnnotations().Focus();
    ASSERT_TRUE(focus);
    const POINT grip = editor::GripPoint(*focus, kDragRotate);
    const POINT centre = m_window->Reach({0, 300, 300});
    // The grip is moved on a circle around the placement's middle, so that the drag turns it by a
    // known angle.
    const double radius = std::hypot(grip.x - centre.x, grip.y - centre.y);
    // The point 30 degrees clockwise from straight above the middle. Screen y grows downwards,
    // hence the minus: at a radius of 100 it lies 50 to the right and 87 up.
    const POINT turned{centre.x + std::lround(radius * std::sin(M_PI / 6)),
                       centre.y - std::lround(radius * std::cos(M_PI / 6))};
    m_window->SendMouse(WM_MOUSEMOVE, grip);
    m_window->SendMouse(WM_LBUTTONDOWN, grip, MK_LBUTTON);
    // Six moves with the button held, as from a real drag. Multiplying before dividing keeps the
    // whole-number steps even, and at step 6 the pointer is exactly on the target.
    for (int step = 1; step <= 6; ++step)
        m_window->SendMouse(
            WM_MOUSEMOVE,
            {grip.x + (turned.x - grip.x) * step / 6, grip.y + (turned.y - grip.y) * step / 6},
            MK_LBUTTON);
    m_window->SendMouse(WM_LBUTTONUP, turned);
    test::PumpMessages();

    const test::Path target = m_folder / L"turned signed.pdf";
    ASSERT_TRUE(SaveActiveTo(target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(target));
    EXPECT_THAT(Verdicts(target), ElementsAre(kValid, kTrusted));
    const std::vector<float> matrix = FieldFormMatrix(target);
    ASSERT_EQ(matrix.size(), 6u);
    // A clockwise turn of 30 degrees gives 0.866 and -0.5, as y grows upwards in a PDF. The
    // tolerance takes up the rounding of the mouse positions to whole pixels.
    EXPECT_NEAR(matrix[0], std::cos(M_PI / 6), 0.02);
    EXPECT_NEAR(matrix[1], -std::sin(M_PI / 6), 0.02);
}

// Files of every kind are signed by appending to them, in place, and keep what they held.
struct Kind {
    // In UTF-8; it becomes part of the file's name, and of the test's name where that can hold it.
    const char* name;
    // Turns a plain file of two pages, already written at the path, into this kind. It gets the
    // fixture as well, for kinds that need its help.
    std::function<void(SignedSaveTest&, const test::Path&)> make;
    // Each earlier signature adds one pair of verdicts to those that the test expects.
    size_t signaturesBefore = 0;
    // What else the signed file must still hold, given the input's bytes.
    std::function<void(const test::Path&, const std::string&)> check = {};
};

// The same objects, found through a cross-reference stream in place of the table, and none of them
// in an object stream.
std::string WithCrossReferenceStream(const std::string& classic)
{
    // The offset of the word xref itself, past the line end before it. Five characters further on,
    // the table's header starts.
    const size_t table = classic.find("\nxref\n") + 1;
    std::istringstream entries(classic.substr(table + 5));
    int first = 0, count = 0;
    // The header gives the first object number and the count. The table is read as one section
    // that starts at object 0.
    entries >> first >> count;
    std::string data;
    // Writes one entry of seven bytes, as /W [1 4 2] lays down: the type, the offset in four bytes
    // and the generation in two, high byte first. An object in use at offset 300 becomes 01 00 00
    // 01 2C 00 00.
    const auto entry = [&](int type, long field, int generation) {
        data += static_cast<char>(type);
        for (int shift = 24; shift >= 0; shift -= 8)
            data += static_cast<char>((field >> shift) & 0xFF);
        data += static_cast<char>((generation >> 8) & 0xFF);
        data += static_cast<char>(generation & 0xFF);
    };
    for (int i = 0; i < count; ++i) {
        long offset = 0;
        int generation = 0;
        std::string use;
        entries >> offset >> generation >> use;
        // In the classic table, n marks an object in use and f a free one; the stream says 1 and
        // 0.
        entry(use == "n" ? 1 : 0, offset, generation);
    }
    // The stream is an object too and lists itself. It takes the next free number, which equals
    // count, and stands where the table stood, so /Size is count + 1.
    entry(1, static_cast<long>(table), 0);
    const std::string stream = test::StreamObject(
        "/Type /XRef /Size " + std::to_string(count + 1) + " /W [1 4 2] /Root 1 0 R", data);
    // Cutting at the table drops the old trailer as well. The stream's own dictionary takes its
    // place, which is why it names /Root, and startxref points at the stream.
    return classic.substr(0, table) + std::to_string(count) + " 0 obj\n" + stream +
           "\nendobj\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

// Without the "u:" that qpdf puts before a text.
std::vector<std::pair<std::string, std::string>> FormFields(const test::Path& file)
{
    const Json::Value fields = test::QpdfJson(file, {"acroform"})["acroform"]["fields"];
    std::vector<std::pair<std::string, std::string>> named;
    for (const Json::Value& field : fields) {
        // A field without a text value, such as a signature, is listed with an empty one.
        const std::string value = field["value"].isString() ? field["value"].asString() : "";
        named.emplace_back(field["fullname"].asString(),
                           value.starts_with("u:") ? value.substr(2) : value);
    }
    return named;
}

class SignedSaveKinds : public SignedSaveTest, public testing::WithParamInterface<Kind> {
public:
    // Signs the file with a certificate of its own, as another program would.
    void SignWithPdfsig(const test::Path& file)
    {
        // A database of its own keeps this signer's certificate out of the one that Verdicts uses,
        // so pdfsig does not come to trust it there.
        const test::Path nss = m_folder / L"other nss";
        std::filesystem::create_directory(nss);
        const std::string key = test::NativePath(m_folder / L"other key.pem");
        const std::string certificate = test::NativePath(m_folder / L"other cert.pem");
        const std::string bundle = test::NativePath(m_folder / L"other.p12");
        const test::Path unsignedCopy = m_folder / L"unsigned copy.pdf";
        // pdfsig reads one file and writes another, so the copy becomes its input and the signed
        // result takes the original's path.
        std::filesystem::copy_file(file, unsignedCopy);
        // Each command needs what those before it made: the key and certificate, the empty
        // database, the bundle of both, its import, and last the signing. The name given to the
        // bundle is the nick that pdfsig looks up.
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                  "-out", certificate, "-days", "2", "-subj", "/CN=Another Signer"},
                 {"certutil", "-N", "-d", "sql:" + test::NativePath(nss), "--empty-password"},
                 {"openssl", "pkcs12", "-export", "-in", certificate, "-inkey", key, "-out", bundle,
                  "-passout", "pass:", "-name", "other"},
                 {"pk12util", "-i", bundle, "-d", "sql:" + test::NativePath(nss), "-W", ""},
                 {"pdfsig", "-nssdir", "sql:" + test::NativePath(nss), "-add-signature", "-nick",
                  "other", test::NativePath(unsignedCopy), test::NativePath(file)}}) {
            const test::NativeResult result = test::RunNative(command);
            ASSERT_EQ(result.status, 0) << command[0] << ": " << result.output;
        }
    }
};

TEST_P(SignedSaveKinds, AreSignedInPlaceByAnUpdate)
{
    const test::Path file =
        m_folder / (std::wstring(L"Vertrag ") + editor::FromUtf8(GetParam().name) + L".pdf");
    test::WriteTextPdf(file, {"One", "Two"});
    GetParam().make(*this, file);
    // Read after the file has been turned into its kind, so the comparison below is with the bytes
    // that the plug-in was given.
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{1, 250, 300}});
    ASSERT_EQ(PlacementCount(), 1u);

    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    const std::string signedFile = test::ReadBytes(file);
    EXPECT_TRUE(signedFile.starts_with(original));
    EXPECT_TRUE(PassesQpdf(file));
    const std::vector<std::string> verdicts = Verdicts(file);
    // A file signed once before gives 2 * (1 + 1) = 4 verdicts, the others 2.
    ASSERT_EQ(verdicts.size(), 2 * (GetParam().signaturesBefore + 1));
    for (size_t i = 0; i < verdicts.size(); i += 2)
        EXPECT_EQ(verdicts[i], kValid) << i / 2;
    // The plug-in's signature is the last, so the last verdict is on its certificate. Another
    // signer's certificate is not judged here.
    EXPECT_EQ(verdicts.back(), kTrusted);
    EXPECT_TRUE(ShowsUprightSignatureAt(test::RenderWithPoppler(file, 1), {1, 250, 300}));
    EXPECT_EQ(test::ReadBytes(m_sandbox.Envelopes().back().document), signedFile);
    if (GetParam().check)
        GetParam().check(file, original);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SignedSaveKinds,
    testing::Values(
        Kind{"CrossReferenceStream",
             [](SignedSaveTest&, const test::Path& file) {
                 test::WriteBytes(file, WithCrossReferenceStream(test::ReadBytes(file)));
                 // The input is put together by hand, so it is checked first: a mistake in it
                 // would otherwise look like a failure of the save.
                 ASSERT_TRUE(test::IsSoundPdf(file));
             },
             0,
             [](const test::Path& file, const std::string& original) {
                 // The update goes on in the input's kind of cross-reference.
                 const std::string update = test::ReadBytes(file).substr(original.size());
                 EXPECT_THAT(update, testing::HasSubstr("/XRef"));
                 // The line end in front matters, because the word startxref holds xref too and
                 // stands in either kind of file.
                 EXPECT_THAT(update, testing::Not(testing::HasSubstr("\nxref")));
             }},
        Kind{"ExistingForm",
             [](SignedSaveTest&, const test::Path& file) {
                 // The widget is the one extra object, so the first page gets the number after it.
                 // The widget needs that number for its /P entry.
                 const int page = test::kFirstExtraObject + 1;
                 test::WritePdf(
                     file,
                     {{test::TextContent("One"), "/Annots [3 0 R]"}, {test::TextContent("Two")}},
                     {.catalogEntries =
                          "/AcroForm << /Fields [3 0 R] /DA (/Helv 12 Tf 0 g) /DR << /Font << "
                          "/Helv << /Type /Font /Subtype /Type1 /BaseFont "
                          "/Helvetica >> >> >> >>",
                      .objects = {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) "
                                  "/V (Ada Lovelace) /DA (/Helv 12 Tf 0 g) /F 4 "
                                  "/Rect [72 500 300 530] /P " +
                                  std::to_string(page) + " 0 R >>"}});
             },
             0,
             [](const test::Path& file, const std::string&) {
                 const auto fields = FormFields(file);
                 // The form must be added to and not replaced: the text field that was there and
                 // the new signature field.
                 EXPECT_EQ(fields.size(), 2u);
                 EXPECT_THAT(fields, testing::Contains(testing::Pair("Name", "Ada Lovelace")));
             }},
        Kind{"ObjectStreams",
             [](SignedSaveTest&, const test::Path& file) {
                 test::RewriteWithQpdf(file, {"--object-streams=generate"});
             }},
        Kind{"Encrypted",
             [](SignedSaveTest&, const test::Path& file) { test::EncryptPdf(file, ""); }},
        Kind{"SignedBefore",
             [](SignedSaveTest& test, const test::Path& file) {
                 // The cast holds because only the test of SignedSaveKinds calls make, and passes
                 // itself.
                 static_cast<SignedSaveKinds&>(test).SignWithPdfsig(file);
             },
             1},
        Kind{"Größe_ü", [](SignedSaveTest&, const test::Path&) {}}),
    [](const testing::TestParamInfo<Kind>& info) {
        // GoogleTest takes only ASCII letters, digits and underscores in these names. The
        // underscore marks the one kind whose name has other letters, which is therefore listed as
        // NonAscii.
        std::string name = info.param.name;
        return name.find('_') == std::string::npos ? name : std::string("NonAscii");
    });

// A fault at any step of the service leaves either a sound signed file or the input as it was, with
// the placements back; the user is told; and the next save goes through.
struct Fault {
    std::string path;
    // How many requests to the path go through before the fault strikes: 0 hits the first and 1
    // the second.
    int skip;
    std::string kind;
};

class SignedSaveFault : public SignedSaveTest, public testing::WithParamInterface<Fault> {};

TEST_P(SignedSaveFault, LeavesASignedFileOrNoneAndTheNextSaveWorks)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{0, 200, 600}});
    m_sandbox.Script({.path = GetParam().path, .skip = GetParam().skip, .fault = GetParam().kind});

    bool saved = false;
    const int notices = SaveAnsweringUploadNotice(saved);
    const std::vector<std::wstring> texts = m_messages.TakeTexts();
    for (const std::wstring& text : texts)
        EXPECT_FALSE(text.empty());
    const std::string after = test::ReadBytes(file);
    // The file's bytes decide which of the two outcomes is expected. If they are unchanged, the
    // document must also still count as modified, so that the work is not lost on closing.
    if (after == original) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(texts.size(), 1u) << "the failure is told once";
        EXPECT_EQ(PlacementCount(), 1u) << "the placement is back";
        EXPECT_EQ(FieldCount(), 0) << "no field is left";
        EXPECT_TRUE(HostDocIsModified(HostAppGetActiveDoc()));
    } else {
        EXPECT_TRUE(saved);
        EXPECT_TRUE(PassesQpdf(file));
        EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
        // A signed file is a success even when the service was not told of it, but then exactly
        // one notice must have said so.
        const bool uploaded =
            !m_sandbox.Envelopes().empty() && m_sandbox.Envelopes().back().status == "EXECUTED";
        EXPECT_TRUE(uploaded || notices == 1) << "a failed upload is told";
    }
    // Only a save that signed nothing has left its placement to be signed by another try.
    if (after != original)
        return;

    // A script that still has faults to give would strike the next save as well.
    m_sandbox.ClearScripts();
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(file));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    ASSERT_FALSE(m_sandbox.Envelopes().empty());
    EXPECT_EQ(m_sandbox.Envelopes().back().status, "EXECUTED");
}

std::vector<Fault> AllFaults()
{
    // Seven requests, in the order in which a save makes them, with seven kinds of fault each,
    // make 49 cases.
    std::vector<Fault> faults;
    for (const auto& [path, skip] :
         std::vector<std::pair<std::string, int>>{{"/api/folders/createEnvelope", 0},
                                                  {"/getip", 0},
                                                  {"/api/folders/updateEnvelopeHistory", 0},
                                                  {"/api/parties/getPartySignImage", 0},
                                                  {"/api/folders/getPKCS7", 0},
                                                  {"/api/folders/updateEnvelopeHistory", 1},
                                                  {"/api/folders/uploadExecutedDocument", 0}}) {
        // A 401 is asked again with a new token.
        for (const char* kind : {"500", "401", "garbage", "types", "empty", "drop", "cut"})
            faults.push_back({path, skip, kind});
    }
    return faults;
}

std::string FaultName(const testing::TestParamInfo<Fault>& info)
{
    // The last part of the path, then the kind, as in updateEnvelopeHistoryAgain_500. Again keeps
    // the two history steps apart, since two cases may not share a name.
    std::string name = info.param.path.substr(info.param.path.rfind('/') + 1) +
                       (info.param.skip ? "Again" : "") + "_" + info.param.kind;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachStep, SignedSaveFault, testing::ValuesIn(AllFaults()), FaultName);

} // namespace

namespace {

// One imported signature, blue, behind a password.
class ImportedSignature : public SignedSaveTest {
protected:
    // Static, so that the constructor can use it while the base fixture is still being built.
    static constexpr char kPassword[] = "Geheim";

    ImportedSignature()
        : SignedSaveTest([](editor::Profile& profile) {
              // Goes through the fixture's other constructor, so this signature takes the place of
              // the red one and is stored before the plug-in starts.
              test::StoreProtectedSignature(profile, {.ink = test::kBlueInk, .method = "Import"},
                                            kPassword);
          })
    {
    }

    // The signature's own file, beside the index.
    test::Path SignatureFile()
    {
        // The file is found by how its name begins, because the rest of the name is not known to
        // the test.
        for (const auto& entry :
             std::filesystem::directory_iterator(test::SignatureFolder(Profile())))
            if (entry.path().filename().wstring().starts_with(L"QXPS"))
                return entry.path();
        throw std::runtime_error("the signature has no file");
    }

    // Chooses the signature, gives its password, and clicks the point.
    void PlaceWithPassword(test::PagePoint point)
    {
        // The click on the gallery does not return until the password dialog is answered, so the
        // second function does that meanwhile. The page is clicked only after both have ended.
        test::DriveDialogs([&] { Place({}); },
                           [] {
                               const auto shown = test::WaitForDialog(L"SignPasswordDlg");
                               shown.Type(L"PasswordLineEdit", editor::FromUtf8(kPassword));
                               shown.Click(L"OkBtn");
                           });
        m_window->ClickPage(point);
    }

    static HostFloatRect FirstPlacementRect()
    {
        // Reads the first annotation without a check, so a test has to make sure of a placement
        // beforehand.
        const HostDoc doc = HostAppGetActiveDoc();
        return HostAnnotGetRect(HostViewAnnotGetAnnot(HostDocGetAnnot(doc, 0)));
    }

    // Whether the first placement's form is the one made from the signature's file.
    static bool FirstPlacementHasFileForm()
    {
        const HostDoc doc = HostAppGetActiveDoc();
        const HostPdfDict annot = HostAnnotGetDict(HostViewAnnotGetAnnot(HostDocGetAnnot(doc, 0)));
        // The form is looked up again in the document by its object number, and its own dictionary
        // is then read.
        const int number =
            HostPdfObjGetObjNum(HostPdfDictGetStream(HostPdfDictGetDict(annot, "AP"), "N"));
        const HostPdfDict form =
            HostPdfObjGetDict(HostPdfDocGetIndirect(HostDocGetPdfDoc(doc), number));
        // Both marks are needed: a name, and the form type 1. A placement made from the picture
        // alone does not have the two together.
        return HostPdfDictHasKey(form, "Name") && HostPdfDictGetInteger(form, "FormType") == 1;
    }
};

TEST_F(ImportedSignature, TakesAFormOfItsFileOnlyWhileItsPasswordOpensItAndIsSigned)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"imported.pdf", {"One"});
    OpenDocument(file);
    PlaceWithPassword({0, 200, 600});
    ASSERT_EQ(PlacementCount(), 1u);
    // An imported signature is placed a hundred wide, whatever its proportions.
    EXPECT_NEAR(FirstPlacementRect().Width(), 100, 0.5);
    EXPECT_TRUE(FirstPlacementHasFileForm());

    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    const std::string objects = test::PdfAsText(file);
    // The same marks must be in the saved file, which shows that the form from the signature's
    // file was signed and not a picture put in its place.
    EXPECT_TRUE(objects.find("/Name /FRM") != std::string::npos);
    EXPECT_TRUE(objects.find("/FormType 1") != std::string::npos);

    // Once its file takes another password, the picture alone is placed, and signed.
    test::WriteSignaturePages(
        SignatureFile(), test::PagesOf({{.ink = test::kBlueInk, .method = "Import"}}), "Anders");
    // A new document, so that the first placement found in it is the one made after the change.
    const test::Path other = test::WriteTextPdf(m_folder / L"other.pdf", {"Two"});
    OpenDocument(other);
    // Still types the old password. It is enough to place the picture, but it no longer opens the
    // signature's file.
    PlaceWithPassword({0, 200, 600});
    ASSERT_EQ(PlacementCount(), 1u);
    EXPECT_FALSE(FirstPlacementHasFileForm());
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_THAT(Verdicts(other), ElementsAre(kValid, kTrusted));
    EXPECT_EQ(test::PdfAsText(other).find("/FRM"), std::string::npos);
}

} // namespace
