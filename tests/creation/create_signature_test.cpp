#include "creation/create_signature_dlg.h"
#include "platform/editor/skin/skin.h"
#include "plugin/app/create_signature.h"
#include "plugin/base/dpi.h"
#include "store/default_font.h"
#include "tests/store/store_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/operation_fault.h"

namespace {

using test::DriveDialogs;
using test::ShownDialog;
using test::WaitForDialog;

constexpr wchar_t kDialog[] = L"CreateSignatureDlg";

class CreateSignature : public StoreTest {
protected:
    // Runs the dialog on the service's list; the script ends it.
    int Run(const std::function<void(const ShownDialog&)>& script, bool edit = false,
            int index = -1)
    {
        CreateSignatureDlg dialog(true, edit, index, nullptr, false);
        int result = -1;
        DriveDialogs([&] { result = dialog.DoModal(); }, [&] { script(WaitForDialog(kDialog)); });
        return result;
    }

    // The share of a part's picture that has ink, and its ink's bounds.
    static test::Box InkBox(HostSignObj object)
    {
        const HostSignObjGuard fresh(HostSignObjNew());
        SetSignObjPage(fresh.get(), GetSignObjPath(object), HostSignObjGetPageIndex(object));
        SetSignObjPassword(fresh.get(), GetSignObjPassword(object));
        const HostBitmap bitmap = HostSignObjGetBitmap(fresh.get());
        if (!bitmap)
            return {};
        const HostBitmapGuard copy(HostBitmapClone(bitmap, nullptr));
        return test::VisibleBox(test::PixelsOf(copy));
    }

    // The ink reaches every edge of the stored picture.
    static bool IsTight(HostSignObj object)
    {
        const HostBitmap bitmap = HostSignObjGetBitmap(object);
        const test::Box box = InkBox(object);
        const int width = bitmap ? HostBitmapGetWidth(bitmap) : 0;
        const int height = bitmap ? HostBitmapGetHeight(bitmap) : 0;
        const int slack = std::max(2, width / 50);
        return width > 0 && box[0] <= slack && box[1] <= slack && box[2] >= width - slack &&
               box[3] >= height - slack;
    }

    static bool HasInk(HostSignObj object)
    {
        const test::Box box = InkBox(object);
        return box[2] > box[0] && box[3] > box[1];
    }
};

TEST_F(CreateSignature, TypedNameAndInitialsAreStoredAndSurviveARestart)
{
    const int result = Run([](const ShownDialog& shown) {
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Type(L"InitialsLineEdit", L"AL");
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        test::Settle();
        shown.ExpectTidy();
        shown.SaveScreenshot(L"create-typed");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Typed);
    EXPECT_TRUE(HasInk(Item(0).m_pFullSignObj.get()));
    EXPECT_TRUE(IsTight(Item(0).m_pFullSignObj.get()));
    ASSERT_TRUE(Item(0).m_pInitialsSignObj);
    EXPECT_TRUE(HasInk(Item(0).m_pInitialsSignObj.get()));

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_strFullText, L"Ada Lovelace");
    EXPECT_EQ(Item(0).m_strInitialsText, L"AL");
    EXPECT_TRUE(HasInk(Item(0).m_pFullSignObj.get()));
    EXPECT_TRUE(HasInk(Item(0).m_pInitialsSignObj.get()));
}

TEST_F(CreateSignature, BlanksAloneOrInitialsAloneLeaveOkDisabledOnTheServiceList)
{
    const int result = Run([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"   ");
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Type(L"FullNameLineEdit", L"");
        shown.Type(L"InitialsLineEdit", L"AL");
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_TRUE(FolderContent().empty());
}

TEST_F(CreateSignature, DrawnStrokesAreStoredAndComeBackAfterARestart)
{
    const int result = Run([](const ShownDialog& shown) {
        shown.Click(L"DrawButton");
        EXPECT_FALSE(shown.IsVisible(L"FullNameLineEdit"));
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Draw(L"drawSignatureLabel/drawElementWidget",
                   {{30, 80}, {60, 40}, {90, 90}, {140, 30}, {200, 70}});
        shown.Draw(L"drawInitialsLabel/drawElementWidget", {{20, 60}, {50, 30}, {80, 70}});
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        EXPECT_TRUE(shown.IsEnabled(L"drawSignatureLabel/clearLabel"));
        test::Settle();
        shown.ExpectTidy();
        shown.SaveScreenshot(L"create-drawn");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_TRUE(IsTight(Item(0).m_pFullSignObj.get()));
    ASSERT_EQ(Item(0).m_fullStrokes.size(), 1u);
    EXPECT_EQ(Item(0).m_fullStrokes[0].front().x, 30);
    EXPECT_EQ(Item(0).m_fullStrokes[0].back().x, 200);
    const auto points = [](const Stroke& stroke) {
        std::vector<std::pair<LONG, LONG>> list;
        for (const POINT& point : stroke)
            list.emplace_back(point.x, point.y);
        return list;
    };
    const auto drawn = points(Item(0).m_fullStrokes[0]);

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Drawn);
    ASSERT_EQ(Item(0).m_fullStrokes.size(), 1u);
    EXPECT_EQ(points(Item(0).m_fullStrokes[0]), drawn);
    ASSERT_EQ(Item(0).m_initialsStrokes.size(), 1u);
    EXPECT_TRUE(HasInk(Item(0).m_pFullSignObj.get()));
    EXPECT_TRUE(HasInk(Item(0).m_pInitialsSignObj.get()));
}

TEST_F(CreateSignature, SwitchingMethodsGivesBackWhatWasTyped)
{
    const int result = Run([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Grace Hopper");
        shown.Type(L"InitialsLineEdit", L"GH");
        shown.Click(L"DrawButton");
        shown.Click(L"TypeButton");
        EXPECT_EQ(shown.Text(L"FullNameLineEdit"), L"Grace Hopper");
        EXPECT_EQ(shown.Text(L"InitialsLineEdit"), L"GH");
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));

        // Ink drawn in between takes the place of the typed texts, and stays.
        shown.Click(L"DrawButton");
        shown.Draw(L"drawSignatureLabel/drawElementWidget", {{30, 50}, {120, 60}});
        shown.Click(L"TypeButton");
        EXPECT_EQ(shown.Text(L"FullNameLineEdit"), L"");
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Click(L"DrawButton");
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(List().Count(), 0);
}

// The controls that belong to one method alone, watched as windows come on the screen: each that
// appears is painted at once, so two methods' controls must never be seen together. A picture
// method's logo counts while its window is visible, and while its place on the screen still shows
// it after it has gone.
class MethodControlsWatch {
public:
    explicit MethodControlsWatch(const ShownDialog& shown)
    {
        const auto windows = [&](std::initializer_list<const wchar_t*> names) {
            std::vector<HWND> found;
            for (const wchar_t* name : names)
                found.push_back(shown.Find(name).GetPlatformWindow());
            return found;
        };
        s_groups = {
            {L"Type", windows({L"FullNameLineEdit", L"InitialsLineEdit", L"fontComboBox"})},
            {L"Draw", windows({L"drawSignatureLabel/drawElementWidget",
                               L"drawInitialsLabel/drawElementWidget"})},
            {kPictureMethods,
             windows({L"signatureLabel/labelFirstPageLogo", L"initialsLabel/labelFirstPageLogo"})},
        };
        s_shows = 0;
        s_mixed.clear();
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    }
    ~MethodControlsWatch()
    {
        UnhookWindowsHookEx(m_hook);
        s_groups.clear();
    }

    // Each moment since the last call at which a window came on the screen while the controls of
    // two methods were visible.
    static std::vector<std::wstring> TakeMixed() { return std::exchange(s_mixed, {}); }
    static int Shows() { return s_shows; }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent.message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(sent.lParam)->flags & SWP_SHOWWINDOW)) {
            ++s_shows;
            std::wstring visible;
            int count = 0;
            for (const auto& [method, windows] : s_groups) {
                const auto seen = method == kPictureMethods ? IsLogoSeen : IsVisible;
                if (std::ranges::any_of(windows, seen)) {
                    visible += (count++ ? L" and " : L"") + method;
                }
            }
            if (count > 1)
                s_mixed.push_back(visible);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }
    static bool IsLogoSeen(HWND logo)
    {
        constexpr COLORREF kLogoAccent = RGB(0x98, 0x2E, 0x91);
        return IsVisible(logo) || test::CaptureWindow(logo).Count(kLogoAccent, 24) > 10;
    }

    static constexpr wchar_t kPictureMethods[] = L"picture";
    static inline std::vector<std::pair<std::wstring, std::vector<HWND>>> s_groups;
    static inline std::vector<std::wstring> s_mixed;
    static inline int s_shows = 0;
    HHOOK m_hook = nullptr;
};

TEST_F(CreateSignature, OneMethodsControlsLeaveBeforeAnothersAppear)
{
    Run([](const ShownDialog& shown) {
        const MethodControlsWatch watch(shown);
        for (const wchar_t* button :
             {L"ImportButton", L"TypeButton", L"DrawButton", L"ImportButton", L"PasteButton",
              L"DrawButton", L"TypeButton"}) {
            SCOPED_TRACE(button);
            shown.Click(button);
            EXPECT_THAT(MethodControlsWatch::TakeMixed(), testing::IsEmpty());
        }
        EXPECT_GT(MethodControlsWatch::Shows(), 0);
        shown.Click(L"cancelButton");
    });
}

TEST_F(CreateSignature, EditingOneOfSeveralLeavesTheOthersAsTheyWere)
{
    test::StoreSignatures(
        Profile(), {{.ink = test::kRedInk}, {.ink = test::kGreenInk}, {.ink = test::kBlueInk}});
    LoadSignatureStore();
    ASSERT_EQ(List().Count(), 3);

    const int result = Run(
        [](const ShownDialog& shown) {
            EXPECT_TRUE(shown.IsEnabled(L"okButton"));
            shown.Type(L"FullNameLineEdit", L"Edited Name");
            shown.Type(L"InitialsLineEdit", L"EN");
            test::Settle();
            shown.SaveScreenshot(L"edit-typed");
            shown.Click(L"okButton");
        },
        true, 1);
    ASSERT_EQ(result, 1);

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 3);
    const std::vector<HostArgb> inks = Inks();
    EXPECT_EQ(inks[0], test::kRedInk);
    EXPECT_EQ(inks[2], test::kBlueInk);
    const auto edited =
        std::find_if(List().m_items.begin(), List().m_items.end(),
                     [](const auto& item) { return item->m_strFullText == L"Edited Name"; });
    ASSERT_NE(edited, List().m_items.end());
    EXPECT_TRUE(HasInk((*edited)->m_pFullSignObj.get()));
    EXPECT_EQ((*edited)->m_strInitialsText, L"EN");
}

} // namespace

namespace {

TEST_F(CreateSignature, ARightToLeftCanvasStoresItsStrokesMirrored)
{
    Editor().options.rightToLeft = true;
    int width = 0;
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"DrawButton");
        const auto& canvas = shown.Find(L"drawSignatureLabel/drawElementWidget");
        width = canvas.GetClientRect().Width();
        shown.Draw(L"drawSignatureLabel/drawElementWidget", {{10, 40}, {60, 50}});
        test::Settle();
        shown.ExpectTidy();
        shown.SaveScreenshot(L"create-drawn-mirrored");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(Item(0).m_fullStrokes.size(), 1u);
    EXPECT_EQ(Item(0).m_fullStrokes[0].front().x, width - 10);
    EXPECT_EQ(Item(0).m_fullStrokes[0].back().x, width - 60);
    // A signature may be drawn without initials.
    EXPECT_FALSE(Item(0).m_pInitialsSignObj);
    EXPECT_TRUE(Item(0).m_bNoInitials);
}

TEST_F(CreateSignature, OnTheFillAndSignListAnyTextEnablesOk)
{
    test::MessageBoxRecorder boxes;
    CreateSignatureDlg dialog(false, false, -1, nullptr, false);
    int result = -1;
    DriveDialogs([&] { result = dialog.DoModal(); },
                 [&] {
                     const ShownDialog shown = WaitForDialog(kDialog);
                     EXPECT_FALSE(shown.IsVisible(L"labelStar"));
                     shown.Type(L"InitialsLineEdit", L"AL");
                     EXPECT_TRUE(shown.IsEnabled(L"okButton"));
                     // They are not stored without a signature, and the dialog says so.
                     shown.Click(L"okButton");
                     EXPECT_TRUE(shown.IsOpen());
                     EXPECT_EQ(boxes.TakeTexts(),
                               std::vector<std::wstring>{Translate(L"IDS_STR_SIGNATURE_MISSING")});
                     shown.Type(L"InitialsLineEdit", L"");
                     shown.Type(L"FullNameLineEdit", L"  ");
                     EXPECT_TRUE(shown.IsEnabled(L"okButton"));
                     shown.Type(L"FullNameLineEdit", L"Ada");
                     shown.Click(L"okButton");
                 });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_TRUE(Item(0).m_bInkora);
    const std::wstring path = GetSignObjPath(Item(0).m_pFullSignObj.get());
    EXPECT_NE(path.find(L"Inkora"), std::wstring::npos) << path;
    EXPECT_TRUE(HasInk(Item(0).m_pFullSignObj.get()));
    g_bServiceMode = true;
}

TEST_F(CreateSignature, AnEditedDrawnSignatureOpensWithItsStrokes)
{
    const int created = Run([](const ShownDialog& shown) {
        shown.Click(L"DrawButton");
        shown.Draw(L"drawSignatureLabel/drawElementWidget", {{30, 40}, {90, 70}, {150, 40}});
        shown.Click(L"okButton");
    });
    ASSERT_EQ(created, 1);
    const StrokeList strokes = Item(0).m_fullStrokes;
    RestartAndLoad();

    const int edited = Run(
        [](const ShownDialog& shown) {
            EXPECT_TRUE(shown.IsEnabled(L"okButton"));
            EXPECT_TRUE(shown.IsEnabled(L"drawSignatureLabel/clearLabel"));
            EXPECT_FALSE(shown.IsVisible(L"fontComboBox"));
            test::Settle();
            shown.SaveScreenshot(L"edit-drawn");
            shown.Draw(L"drawSignatureLabel/drawElementWidget", {{40, 90}, {160, 90}});
            shown.Click(L"okButton");
        },
        true, 0);
    ASSERT_EQ(edited, 1);
    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    ASSERT_EQ(Item(0).m_fullStrokes.size(), strokes.size() + 1);
    EXPECT_EQ(Item(0).m_fullStrokes[0].size(), strokes[0].size());
}

} // namespace

namespace {

// An online signature opens under its own method, or under Paste where the online method is not
// offered; either way it is saved again with the picture that it had.
TEST_F(CreateSignature, AnEditedOnlineSignatureKeepsItsPicture)
{
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        std::filesystem::remove_all(m_signatures);
        test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .method = "Online"}});
        if (!offered)
            m_options.disabledPlugins.insert("VelmorInnerPluginVelmorSign");
        RestartAndLoad();
        ASSERT_EQ(List().Count(), 1);
        ASSERT_EQ(Item(0).m_nCreateMethod, CreateMethod::Online);

        const int edited = Run(
            [&](const ShownDialog& shown) {
                EXPECT_EQ(shown.IsVisible(L"OnlineButton"), offered);
                EXPECT_TRUE(shown.IsEnabled(L"okButton"));
                EXPECT_FALSE(shown.IsVisible(L"ChangeColorButton"));
                EXPECT_FALSE(shown.IsVisible(L"fontComboBox"));
                shown.Click(L"okButton");
            },
            true, 0);
        ASSERT_EQ(edited, 1);
        RestartAndLoad();
        ASSERT_EQ(List().Count(), 1);
        EXPECT_EQ(Item(0).m_nCreateMethod, offered ? CreateMethod::Online : CreateMethod::Pasted);
        EXPECT_EQ(Inks(), std::vector<HostArgb>{test::kRedInk});
        EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(Item(0).m_pInitialsSignObj.get())),
                  test::kRedInk);
    }
}

TEST_F(CreateSignature, TheChosenFontIsUsedAndRemembered)
{
    std::wstring chosen;
    const int result = Run([&](const ShownDialog& shown) {
        auto& box = shown.Get<TesselLib::ComboBox>(L"fontComboBox");
        // The recommended faces come first, under their heading.
        ASSERT_GE(box.GetItemCount(), 3);
        EXPECT_EQ(box.GetItemText(0), Translate(L"IDS_RECOMMEND_FONTS"));
        const std::wstring first = box.GetItemText(box.GetSelectedIndex());
        EXPECT_NE(first.find(L"Script"), std::wstring::npos) << first;
        chosen = box.GetItemText(box.GetItemCount() - 1);
        shown.Type(L"FullNameLineEdit", L"Ada");
        shown.Choose(L"fontComboBox", Translate(L"IDS_ALL_FONTS"));
        EXPECT_EQ(box.GetItemText(box.GetSelectedIndex()), first);
        shown.Choose(L"fontComboBox", chosen);
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Item(0).m_strFullFont, chosen);
    EXPECT_EQ(ReadDefaultFontName(), chosen);
}

} // namespace

namespace {

TEST_F(CreateSignature, TheEntryForMissingInitialsOpensAtTheInitialsField)
{
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .hasInitials = false}});
    LoadSignatureStore();
    ASSERT_EQ(List().Count(), 1);
    ASSERT_FALSE(Item(0).m_pInitialsSignObj);

    bool saved = false;
    DriveDialogs([&] { saved = RunAddInitialsDialog(0); },
                 [&] {
                     const ShownDialog shown = WaitForDialog(kDialog);
                     EXPECT_EQ(shown.FocusedName(), L"InitialsLineEdit");
                     shown.Type(L"InitialsLineEdit", L"RI");
                     shown.Click(L"okButton");
                 });
    EXPECT_TRUE(saved);
    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    ASSERT_TRUE(Item(0).m_pInitialsSignObj);
    EXPECT_TRUE(HasInk(Item(0).m_pInitialsSignObj.get()));
    EXPECT_EQ(Item(0).m_strInitialsText, L"RI");
}

// How many pixels of that colour a row across the gap between the signature and its initials has.
int SeparatorPixels(const ShownDialog& shown, COLORREF color)
{
    const TesselLib::Rect area = shown.Find(L"dlgWidget").GetWindowRect();
    const TesselLib::Rect sign = shown.Find(L"signWidget").GetWindowRect();
    const TesselLib::Rect initials = shown.Find(L"initialsWidget").GetWindowRect();
    const test::WindowPicture picture = shown.Capture(L"dlgWidget");
    const int y = (sign.top + sign.bottom) / 2 - area.top;
    int line = 0;
    for (int x = sign.right; x < initials.left; ++x)
        line += picture.At(x - area.left, y) == color ? 1 : 0;
    return line;
}

TEST_F(CreateSignature, ALinePartsTheSignatureFromItsInitials)
{
    Run([](const ShownDialog& shown) {
        shown.Click(L"DrawButton");
        test::Settle();
        EXPECT_EQ(SeparatorPixels(shown, RGB(0xE8, 0xE8, 0xE8)),
                  GetScreenDpiScale() > 2.0f ? 2 : 1);
        shown.Click(L"cancelButton");
    });
}

// A colour chosen for the ink is shown on its button, used by the signature and remembered. One
// whose swatch cannot be drawn, or cannot be put on the button, is not taken at all.
TEST_F(CreateSignature, APickedColourIsTakenOnlyWhereItsSwatchCanShowIt)
{
    constexpr COLORREF kPicked = RGB(0x20, 0x60, 0xC0);
    enum class Fault { Drawing, Showing, None };
    for (const Fault fault : {Fault::Drawing, Fault::Showing, Fault::None}) {
        SCOPED_TRACE(static_cast<int>(fault));
        const int result = Run([&](const ShownDialog& shown) {
            shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
            shown.Click(L"ChangeColorButton");
            std::optional<test::OperationFault> failing;
            test::AnswerColorDialog(kPicked, [&] {
                if (fault == Fault::Drawing)
                    failing.emplace(HostBitmapCreate, test::FaultKind::Fails);
                else if (fault == Fault::Showing)
                    failing.emplace(HostEncodeBitmap, test::FaultKind::Fails);
            });
            test::Settle();
            if (failing) {
                EXPECT_GT(failing->Strikes(), 0);
            }
            failing.reset();
            shown.Click(L"okButton");
        });
        ASSERT_EQ(result, 1);
        const std::optional<int> remembered =
            Profile().preferences.GetInt(L"VelmorSign", L"SignDefaultColor");
        EXPECT_EQ(remembered,
                  fault == Fault::None ? std::optional(static_cast<int>(kPicked)) : std::nullopt);
    }
    RestartAndLoad();
    ASSERT_EQ(List().Count(), 3);
    EXPECT_EQ(Item(0).m_crTextColor, 0u);
    EXPECT_EQ(Item(1).m_crTextColor, 0u);
    EXPECT_EQ(Item(2).m_crTextColor, kPicked);
}

// System colours that no dialog uses on its own, for as long as the object lives.
class SystemColors {
public:
    SystemColors(std::initializer_list<std::pair<int, COLORREF>> colors)
    {
        for (const auto& [index, color] : colors) {
            m_indices.push_back(index);
            m_before.push_back(GetSysColor(index));
            m_wanted.push_back(color);
        }
        Set(m_wanted);
    }
    SystemColors(const SystemColors&) = delete;
    SystemColors& operator=(const SystemColors&) = delete;
    ~SystemColors() { Set(m_before); }

private:
    void Set(const std::vector<COLORREF>& colors) const
    {
        SetSysColors(static_cast<int>(m_indices.size()), m_indices.data(), colors.data());
    }

    std::vector<int> m_indices;
    std::vector<COLORREF> m_before;
    std::vector<COLORREF> m_wanted;
};

// The dialog's own colour just left of the element.
COLORREF DialogBeside(const ShownDialog& dialog, const wchar_t* name)
{
    RECT window{};
    GetWindowRect(dialog.GetWindow(), &window);
    const TesselLib::Rect element = dialog.Find(name).GetWindowRect();
    return dialog.Capture().At(element.left - 4 - window.left, element.top + 4 - window.top);
}

// The system cannot be switched to high contrast here, so the host tells the dialogs that it is.
TEST_F(CreateSignature, InHighContrastTheDialogsTakeTheSystemsColours)
{
    // A scheme of light on black, as people choose, with colours that the usual look lacks.
    constexpr COLORREF kBackground = RGB(0x00, 0x00, 0x01);
    constexpr COLORREF kText = RGB(0xFF, 0xFF, 0xFE);
    constexpr COLORREF kGreyText = RGB(0x3F, 0xF2, 0x3F);
    constexpr COLORREF kBorder = RGB(0x1A, 0xEB, 0xFF);
    const SystemColors system({{COLOR_BACKGROUND, kBackground},
                               {COLOR_WINDOW, RGB(0x00, 0x00, 0x02)},
                               {COLOR_WINDOWTEXT, RGB(0xFF, 0xFF, 0xFD)},
                               {COLOR_BTNTEXT, kText},
                               {COLOR_GRAYTEXT, kGreyText},
                               {COLOR_ACTIVEBORDER, kBorder},
                               {COLOR_HIGHLIGHT, RGB(0x1A, 0xEB, 0xFE)},
                               {COLOR_HIGHLIGHTTEXT, RGB(0x00, 0x00, 0x00)}});
    std::map<bool, test::WindowPicture> freshOptions;
    for (const bool highContrast : {false, true}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "usual colours");
        editor::The<editor::Skin>().forceHighContrast = highContrast;
        Run([&](const ShownDialog& shown) {
            const auto shows = [](const ShownDialog& dialog, const wchar_t* name, COLORREF color) {
                return dialog.Capture(name).Count(color) > 0;
            };
            EXPECT_EQ(DialogBeside(shown, L"OptionsButton") == kBackground, highContrast);
            EXPECT_EQ(shows(shown, L"TypeButton", kText), highContrast);
            EXPECT_EQ(shows(shown, L"FullNameLabel", kText), highContrast);
            EXPECT_EQ(shows(shown, L"InitialsLabel", kBackground), highContrast);
            EXPECT_EQ(shows(shown, L"labelStar", kBackground), highContrast);
            // The frame's left side, and the line between the signature and its initials.
            const test::WindowPicture area = shown.Capture(L"dlgWidget");
            EXPECT_EQ(area.At(1, area.height / 2) == kBorder, highContrast);
            EXPECT_EQ(SeparatorPixels(shown, kBorder) > 0, highContrast);
            shown.SaveScreenshot(highContrast ? L"create-high-contrast" : L"create-usual-colours");

            shown.Click(L"OptionsButton");
            const ShownDialog options = WaitForDialog(L"optionsdlg");
            freshOptions[highContrast] = options.Capture();
            EXPECT_EQ(DialogBeside(options, L"okBtn") == kBackground, highContrast);
            EXPECT_EQ(shows(options, L"labelPassword", kGreyText), highContrast);
            options.Click(L"checkPassword");
            EXPECT_EQ(shows(options, L"labelPassword", kText), highContrast);
            EXPECT_EQ(shows(options, L"labelConfirmPassword", kGreyText), false);
            options.SaveScreenshot(highContrast ? L"options-high-contrast"
                                                : L"options-usual-colours");
            options.Click(L"celBtn");
            shown.Click(L"cancelButton");
        });
    }

    // The system's setting changes while the options are open. When they appear again they look
    // as they do when made in the new setting, either way.
    for (const bool turnedOn : {true, false}) {
        SCOPED_TRACE(turnedOn ? "turned on" : "turned off");
        editor::The<editor::Skin>().forceHighContrast = !turnedOn;
        Run([&](const ShownDialog& shown) {
            shown.Click(L"OptionsButton");
            const ShownDialog options = WaitForDialog(L"optionsdlg");
            editor::The<editor::Skin>().forceHighContrast = turnedOn;
            auto& dialog = options.Get<TesselLib::Dialog>(L"");
            dialog.Show(false);
            dialog.Show(true);
            test::Settle();
            EXPECT_TRUE(options.Capture() == freshOptions.at(turnedOn));
            options.SaveScreenshot(turnedOn ? L"options-turned-to-high-contrast"
                                            : L"options-turned-to-usual-colours");
            options.Click(L"celBtn");
            shown.Click(L"cancelButton");
        });
    }
}

TEST_F(CreateSignature, TheColorSwatchIsADiscInAGreyRing)
{
    const HostBitmapGuard swatch = MakeColorSwatch(RGB(0x12, 0x80, 0xE0));
    ASSERT_TRUE(swatch);
    const editor::Bitmap& pixels = test::PixelsOf(swatch);
    const int centre = pixels.Width() / 2;
    EXPECT_LT(test::ColorDistance(pixels.Pixel(centre, centre), 0xFF1280E0), 8);
    EXPECT_EQ(pixels.Pixel(0, 0) >> 24, 0u);
    // The ring, 13 pixels from the centre at 96 DPI.
    const HostArgb ring = pixels.Pixel(centre + ScaleForDpi(13), centre);
    EXPECT_GT(ring >> 24, 0u);
    EXPECT_LT(test::ColorDistance(ring | 0xFF000000, 0xFFA6A6A6), 60);
}

} // namespace
