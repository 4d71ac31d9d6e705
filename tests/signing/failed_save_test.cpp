// A signed save that fails once the final images are in the placements: the user hears of it once,
// the files stay as they were, and every placement is back as it stood before the save, in a view
// that has been turned since it was placed: the very annotation, which Undo still takes off and
// Redo puts back, and which its page lists once.

#include "tests/signing/signed_save_test.h"

#include "platform/editor/documents/document.h"
#include "platform/sdk/digital_signature.h"
#include "platform/sdk/form.h"
#include "platform/sdk/pdf_objects.h"
#include "plugin/app/app_messages.h"
#include "signing/sign_annot.h"
#include "signing/sign_appearance.h"
#include "tests/support/operation_fault.h"
#include "tests/support/pdf_files.h"
#include "tests/support/placing_driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// What a placement shows, and where: enough to tell that it came back as it stood.
struct PlacementLook {
    HostFloatRect rect;
    int rotation;
    int form;
    // Of the picture that its form draws: the stored signature's, or the service's final image.
    int pictureWidth;
    int pictureHeight;

    bool operator==(const PlacementLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacementLook& look)
{
    return out << "[" << look.rect.left << "," << look.rect.bottom << "," << look.rect.right << ","
               << look.rect.top << "] turned " << look.rotation << ", form " << look.form << " of "
               << look.pictureWidth << "x" << look.pictureHeight;
}

struct PictureSize {
    int width;
    int height;

    bool operator==(const PictureSize&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PictureSize& size)
{
    return out << size.width << "x" << size.height;
}

// Of the picture that a form draws.
PictureSize PictureIn(HostPdfStream form)
{
    const HostPdfDict images =
        HostPdfDictGetDict(HostPdfDictGetDict(HostPdfObjGetDict(form), "Resources"), "XObject");
    const HostPdfDict picture = HostPdfObjGetDict(HostPdfDictGetStream(images, "ImgSignature"));
    return {HostPdfDictGetInteger(picture, "Width"), HostPdfDictGetInteger(picture, "Height")};
}

HostPdfStream FormOf(HostPdfDict dict)
{
    return HostPdfDictGetStream(HostPdfDictGetDict(dict, "AP"), "N");
}

std::vector<PlacementLook> PlacementLooks()
{
    std::vector<PlacementLook> looks;
    for (const HostViewAnnot annot : test::SignAnnotsOf(HostAppGetActiveDoc())) {
        const HostPdfDict dict = HostAnnotGetDict(HostViewAnnotGetAnnot(annot));
        const HostPdfStream form = FormOf(dict);
        const PictureSize picture = PictureIn(form);
        looks.push_back({HostAnnotGetRect(HostViewAnnotGetAnnot(annot)),
                         HostPdfDictGetInteger(dict, "Rotate"), HostPdfObjGetObjNum(form),
                         picture.width, picture.height});
    }
    return looks;
}

// The subtypes of the annotations that the page lists, sorted, as qpdf reads the file.
std::vector<std::string> PageAnnotSubtypes(const test::Path& file, int pageIndex = 0)
{
    const Json::Value json = test::QpdfJson(file, {"pages"});
    const Json::Value& page = test::Resolved(json, json["pages"][pageIndex]["object"]);
    std::vector<std::string> subtypes;
    for (const Json::Value& annot : test::Resolved(json, page["/Annots"]))
        subtypes.push_back(test::Resolved(json, annot)["/Subtype"].asString());
    std::ranges::sort(subtypes);
    return subtypes;
}

std::vector<std::string> Times(size_t count, const std::string& subtype)
{
    return std::vector<std::string>(count, subtype);
}

// The host's digital-signature component, but for what a test makes it refuse.
class RefusingComponent {
public:
    RefusingComponent()
        : m_table(
              HostHftFindOrLoad(kSignatureTableName, kSignatureTableVersion, kSignaturePluginName))
    {
        for (const int entry : {kRegister, kSign, kSignEx})
            s_original[entry] = HostHftGetEntry(m_table, entry);
        HostHftSetEntry(m_table, kRegister, reinterpret_cast<HostFunction>(&Register));
        HostHftSetEntry(m_table, kSign, reinterpret_cast<HostFunction>(&Sign));
        HostHftSetEntry(m_table, kSignEx, reinterpret_cast<HostFunction>(&SignEx));
    }
    ~RefusingComponent() { PassEverything(); }

    // Refuses, without a word, to take the first field that it is given, after `meanwhile`.
    void RefuseFirstField(std::function<void()> meanwhile = {})
    {
        s_refuseFirstField = true;
        s_meanwhile = std::move(meanwhile);
    }
    // Takes no signature handler.
    void RefuseHandler() { s_refuseHandler = true; }
    // Runs `meanwhile` when the last field comes, and then signs it.
    void BeforeLastField(std::function<void()> meanwhile)
    {
        s_beforeLastField = std::move(meanwhile);
    }
    void PassEverything()
    {
        for (const auto& [entry, original] : s_original)
            HostHftSetEntry(m_table, entry, original);
        s_refuseFirstField = s_refuseHandler = false;
        s_meanwhile = s_beforeLastField = {};
    }

private:
    static constexpr int kRegister = 11, kSign = 13, kSignEx = 97;

    static int Register(const SignatureHandlerCallbacks* handler)
    {
        if (s_refuseHandler)
            return 0;
        return reinterpret_cast<int (*)(const SignatureHandlerCallbacks*)>(s_original[kRegister])(
            handler);
    }
    static bool Refuses(const SignParamBlock* params)
    {
        if (params->lastField && s_beforeLastField)
            std::exchange(s_beforeLastField, {})();
        if (!s_refuseFirstField || params->lastField)
            return false;
        if (s_meanwhile)
            s_meanwhile();
        return true;
    }
    static uint8_t Sign(const SignParamBlock* params, const SignFieldBlock* field)
    {
        if (Refuses(params))
            return 0;
        return reinterpret_cast<uint8_t (*)(const SignParamBlock*, const SignFieldBlock*)>(
            s_original[kSign])(params, field);
    }
    static uint8_t SignEx(const SignParamBlock* params, const SignFieldBlock* field, int reserved)
    {
        if (Refuses(params))
            return 0;
        return reinterpret_cast<uint8_t (*)(const SignParamBlock*, const SignFieldBlock*, int)>(
            s_original[kSignEx])(params, field, reserved);
    }

    static inline std::map<int, HostFunction> s_original;
    static inline bool s_refuseFirstField = false;
    static inline bool s_refuseHandler = false;
    static inline std::function<void()> s_meanwhile;
    static inline std::function<void()> s_beforeLastField;
    HostHft m_table;
};

class FailedSave : public SignedSaveTest {
public:
    // The file that the save is to write stands already, and may not be written.
    void ProtectTarget()
    {
        test::WriteBytes(m_target, "kept");
        ASSERT_TRUE(SetFileAttributesW(m_target.c_str(), FILE_ATTRIBUTE_READONLY));
    }

    // The host takes no new annotation in the document any more.
    void MakeReadOnlyBeforeTheLastField()
    {
        m_component.BeforeLastField([this] { m_window->Document().readOnly = true; });
    }

    test::Sandbox& Service() { return m_sandbox; }
    RefusingComponent m_component;

protected:
    // Signatures, with initials among them, placed in the upright view, which is then turned.
    void PlaceAndTurnTheView(size_t count, const test::Path& file)
    {
        OpenDocument(file);
        std::vector<test::PagePoint> points;
        for (size_t i = 0; i + 1 < count; ++i) {
            const size_t column = i % 3, row = i / 3;
            points.push_back({0, 120.0 + 180.0 * static_cast<double>(column),
                              150.0 + 250.0 * static_cast<double>(row)});
        }
        Place(points);
        Place({{0, 300, 650}}, true);
        ASSERT_EQ(PlacementCount(), count);
        m_window->Click("Home_View_RotateRight");
    }
    void PlaceAndTurnTheView(size_t count) { PlaceAndTurnTheView(count, m_file); }

    size_t UndoSteps() const { return m_window->Document().UndoSteps().size(); }

    // The active document as the signed save would write it, appending what changed.
    test::Path SavedCopy(const std::wstring& name)
    {
        test::Path copy = m_folder / name;
        EXPECT_TRUE(HostDocSaveAs(HostAppGetActiveDoc(), copy.c_str(), 0, 0, 1, 1));
        return copy;
    }

    // Nothing fails any more, and the target is free.
    void LetEverythingPass()
    {
        m_component.PassEverything();
        m_sandbox.ClearScripts();
        m_window->Document().readOnly = false;
        SetFileAttributesW(m_target.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove(m_target);
    }

    const test::Path m_file = test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"});
    const test::Path m_target = m_folder / L"lease signed.pdf";
};

// Were the close to wait on the relay, which waits on the UI thread, the test would never end.
TEST_F(FailedSave, ClosingTheEditorWhileTheFieldsAreRelayedLeavesTheFileAsItWas)
{
    PlaceAndTurnTheView(6);
    const std::string original = test::ReadBytes(m_file);
    // Closes the editor, as its window does, when the first field reaches the UI thread: the quit
    // then waits in the queue behind that field, before the next.
    const RelayWatch quit([] { PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0); });
    ASSERT_TRUE(quit.IsInstalled());

    EXPECT_FALSE(HostDocSave(HostAppGetActiveDoc(), 0, 0, 1));
    ASSERT_GT(RelayWatch::Taken(), 0u) << "the fields were relayed";
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the host still gets the quit";
    EXPECT_FALSE(
        PeekMessageW(&message, nullptr, kMsgCallSignatureHft, kMsgCallSignatureHft, PM_NOREMOVE))
        << "no field is left to be signed later";
    EXPECT_EQ(test::ReadBytes(m_file), original);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_THAT(m_sandbox.Requests("/api/folders/getPKCS7"), testing::IsEmpty());
    EXPECT_EQ(PlacementCount(), 6u);
    EXPECT_EQ(PageAnnotSubtypes(SavedCopy(L"closed.pdf")), Times(6, "/VelmorSign"));
    EXPECT_EQ(FieldCount(), 0);
}

struct FailedRoad {
    const char* name;
    size_t placements;
    void (*arrange)(FailedSave&);
};

class FailedSaveRoads : public FailedSave, public testing::WithParamInterface<FailedRoad> {};

TEST_P(FailedSaveRoads, IsToldOnceAndPutsThePlacementsBackAsTheyStood)
{
    PlaceAndTurnTheView(GetParam().placements);
    const std::vector<PlacementLook> before = PlacementLooks();
    const size_t undoSteps = UndoSteps();
    const std::string original = test::ReadBytes(m_file);
    GetParam().arrange(*this);
    const bool targetExisted = std::filesystem::exists(m_target);
    const std::string kept = targetExisted ? test::ReadBytes(m_target) : "";

    EXPECT_FALSE(SaveActiveTo(m_target));
    const std::vector<std::wstring> told = m_messages.TakeTexts();
    ASSERT_EQ(told.size(), 1u) << "the failure is told once";
    EXPECT_FALSE(told[0].empty());
    EXPECT_EQ(test::ReadBytes(m_file), original);
    ASSERT_EQ(std::filesystem::exists(m_target), targetExisted);
    if (targetExisted) {
        EXPECT_EQ(test::ReadBytes(m_target), kept);
    }
    EXPECT_EQ(FieldCount(), 0);
    // The final images came: each placement showed them for a while.
    EXPECT_EQ(m_sandbox.Requests("/api/parties/getPartySignImage").size(), 2u);
    EXPECT_EQ(PlacementLooks(), before);
    EXPECT_EQ(UndoSteps(), undoSteps);
    // The page lists each of them once, and nothing else of the plug-in's.
    const size_t placements = GetParam().placements;
    EXPECT_EQ(PageAnnotSubtypes(SavedCopy(L"failed.pdf")), Times(placements, "/VelmorSign"));

    // Undo takes the last one off, as it would have before the save, and Redo puts it back.
    LetEverythingPass();
    m_window->Click("Home_Edit_Undo");
    EXPECT_EQ(PlacementCount(), placements - 1);
    EXPECT_EQ(PageAnnotSubtypes(SavedCopy(L"undone.pdf")), Times(placements - 1, "/VelmorSign"));
    m_window->Click("Home_Edit_Redo");
    EXPECT_EQ(PlacementCount(), placements);
    EXPECT_EQ(PageAnnotSubtypes(SavedCopy(L"redone.pdf")), Times(placements, "/VelmorSign"));

    // What stands is whole: the next save makes a field of each placement, the one put back too,
    // which it draws once, as a save that never failed does.
    ASSERT_TRUE(SaveActiveTo(m_target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(m_target));
    EXPECT_EQ(Verdicts(m_target).size(), 2 * placements);
    EXPECT_EQ(PageAnnotSubtypes(m_target), Times(placements, "/Widget"));
    const test::Path twin = m_folder / L"twin.pdf";
    std::filesystem::copy_file(m_file, twin);
    PlaceAndTurnTheView(placements, twin);
    // Brought back in the turned view, the last placement is turned with it, as on loading.
    m_window->Click("Home_Edit_Undo");
    m_window->Click("Home_Edit_Redo");
    const test::Path twinSigned = m_folder / L"twin signed.pdf";
    ASSERT_TRUE(SaveActiveTo(twinSigned));
    // The final images tell the time of the signing, which is too small to be seen here; a
    // signature drawn once more, squashed into its placement's box, is some hundreds of pixels.
    EXPECT_LT(test::DifferingShare(test::RenderWithPoppler(m_target),
                                   test::RenderWithPoppler(twinSigned)),
              0.0002);
}

void RefuseSignature(FailedSave& test)
{
    test.Service().Fail("/api/folders/getPKCS7", "500");
}

void RefuseFirstField(FailedSave& test)
{
    test.m_component.RefuseFirstField();
}

INSTANTIATE_TEST_SUITE_P(
    EachRoad, FailedSaveRoads,
    testing::Values(
        // The signature handler tells why, and the component nothing more.
        FailedRoad{"SignatureRefused", 2, RefuseSignature},
        FailedRoad{"SignatureRefusedAfterTheRelay", 6, RefuseSignature},
        // The component says nothing when it refuses a field; the save tells.
        FailedRoad{"FieldRefused", 2, RefuseFirstField},
        FailedRoad{"FieldRefusedInTheRelay", 6, RefuseFirstField},
        // Before any field is made.
        FailedRoad{"HandlerRefused", 2, [](FailedSave& test) { test.m_component.RefuseHandler(); }},
        // The component tells of a file that it cannot write.
        FailedRoad{"TargetWriteProtected", 2, [](FailedSave& test) { test.ProtectTarget(); }},
        // A document that takes no new annotation still gets its placements back, and the failure
        // is told once.
        FailedRoad{"SignatureRefusedInAReadOnlyDocument", 2,
                   [](FailedSave& test) {
                       RefuseSignature(test);
                       test.MakeReadOnlyBeforeTheLastField();
                   }},
        FailedRoad{"TargetWriteProtectedInAReadOnlyDocument", 2,
                   [](FailedSave& test) {
                       test.ProtectTarget();
                       test.MakeReadOnlyBeforeTheLastField();
                   }}),
    [](const testing::TestParamInfo<FailedRoad>& info) { return std::string(info.param.name); });

// A host that does not take the fields back leaves its pages without the placements. Those are let
// go rather than kept where nobody sees them, and the user hears of it, in the one message of the
// failure.
struct LostRoad {
    const char* name;
    void (*arrange)(FailedSave&);
    const wchar_t* told;
};

class PlacementsNotPutBack : public FailedSave, public testing::WithParamInterface<LostRoad> {};

TEST_P(PlacementsNotPutBack, AreToldOfOnce)
{
    PlaceAndTurnTheView(2);
    GetParam().arrange(*this);
    const test::OperationFault fault(HostDocFormDiscardNewFields, test::FaultKind::Fails);

    EXPECT_FALSE(SaveActiveTo(m_target));
    EXPECT_GT(fault.Strikes(), 0);
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(GetParam().told)));
    EXPECT_EQ(PlacementCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachRoad, PlacementsNotPutBack,
                         testing::Values(
                             // Nobody else has told of the failure.
                             LostRoad{"FieldRefused", RefuseFirstField, L"could be put back"},
                             // The handler has.
                             LostRoad{"SignatureRefused", RefuseSignature, L"(Code 500)"}),
                         [](const testing::TestParamInfo<LostRoad>& info) {
                             return std::string(info.param.name);
                         });

// A freely turned placement shows a form of its own, which the final image reaches as the shared
// forms do. Each failed save gives that same form its stored picture back, adds no form, and the
// next save signs it turned as it stands.
TEST_F(FailedSave, AFreelyTurnedPlacementGetsItsStoredPictureBackInItsOwnForm)
{
    PlaceAndTurnTheView(2);
    const HostDoc doc = HostAppGetActiveDoc();
    const HostViewAnnot turned = test::SignAnnotsOf(HostAppGetActiveDoc()).at(0);
    ASSERT_TRUE(TurnSignAnnot(GetAnnotDict(turned), doc, 330));
    HostAnnotClearCachedAppearance(HostViewAnnotGetAnnot(turned));
    const std::vector<PlacementLook> before = PlacementLooks();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(IsTurnedSignAppearance(HostDocGetPdfDoc(doc), before[0].form));
    const PictureSize stored{before[0].pictureWidth, before[0].pictureHeight};
    const size_t undoSteps = UndoSteps();
    // What the turned form draws while the fields are being signed.
    PictureSize signing{};
    m_component.RefuseFirstField([&] {
        signing = PictureIn(static_cast<HostPdfStream>(
            HostPdfDocGetIndirect(HostDocGetPdfDoc(doc), before[0].form)));
    });

    std::vector<size_t> images;
    for (int round = 1; round <= 3; ++round) {
        signing = {};
        EXPECT_FALSE(SaveActiveTo(m_target));
        EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
        EXPECT_NE(signing, stored) << "the turned form showed the final image";
        EXPECT_NE(signing, PictureSize{});
        EXPECT_EQ(PlacementLooks(), before);
        EXPECT_EQ(UndoSteps(), undoSteps);
        EXPECT_EQ(FieldCount(), 0);
        // Saved as the signed save writes, appending what changed, unreferenced objects included.
        const test::Path copy = m_folder / (L"failed " + std::to_wstring(round) + L".pdf");
        ASSERT_TRUE(HostDocSaveAs(doc, copy.c_str(), 0, 0, 1, 1));
        EXPECT_EQ(PageAnnotSubtypes(copy), Times(2, "/VelmorSign"));
        EXPECT_EQ(test::FreelyTurnedForms(copy), 1u);
        images.push_back(test::ImageCount(copy));
    }
    // Each round put new pictures in twice; what they replaced is gone.
    EXPECT_EQ(images[1], images[0]);
    EXPECT_EQ(images[2], images[0]);

    m_component.PassEverything();
    ASSERT_TRUE(SaveActiveTo(m_target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(m_target));
    EXPECT_EQ(Verdicts(m_target).size(), 4u);
    EXPECT_EQ(test::FreelyTurnedForms(m_target), 1u);
    // Opened again, the turned placement's field has its box and shows the final image turned.
    const HostHiddenDoc opened(HostDocOpen(m_target.c_str(), "", 0, 0));
    ASSERT_TRUE(opened);
    const HostPdfArray annots =
        HostPdfDictGetArray(HostPdfDocGetPageDict(HostDocGetPdfDoc(opened.get()), 0), "Annots");
    std::vector<PictureSize> turnedFields;
    for (int i = 0, count = HostPdfArrayGetCount(annots); i < count; ++i) {
        const HostPdfDict field = HostPdfObjGetDict(HostPdfArrayGetElement(annots, i));
        const std::vector<float> matrix =
            test::PlacingDriver::MatrixOf(HostPdfObjGetDict(FormOf(field)));
        if (!HostPdfDictHasKey(field, "VelmorSignFT") || matrix.size() != 6 ||
            std::abs(matrix[0]) < 0.01 || std::abs(matrix[1]) < 0.01)
            continue;
        constexpr float kRadians = 330 * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR(matrix[0], std::cos(kRadians), 0.001);
        EXPECT_NEAR(matrix[1], std::sin(kRadians), 0.001);
        EXPECT_EQ(HostPdfDictGetRect(field, "Rect"), before[0].rect);
        turnedFields.push_back(PictureIn(FormOf(field)));
    }
    EXPECT_THAT(turnedFields, ElementsAre(signing));
}

} // namespace
