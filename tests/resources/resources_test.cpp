// The resources as Windows reads them, and the host's translation of them.

#include "platform/mfc/dialog.h"
#include "platform/mfc/win_app.h"
#include "platform/sdk/language.h"
#include "platform/toolkit/translator.h"
#include "plugin/base/resources.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/win_handles.h"
#include "resources/resource.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"

namespace {

using Resources = test::EditorTest;

// GetIconInfo creates copies of the mask and color bitmaps that the caller must delete, which the
// two guards do.
std::pair<int, int> HotSpotOf(HANDLE cursor)
{
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(static_cast<HCURSOR>(cursor), &info));
    const GdiObject<HBITMAP> mask(info.hbmMask);
    const GdiObject<HBITMAP> colors(info.hbmColor);
    return {info.xHotspot, info.yHotspot};
}

TEST_F(Resources, CursorsLoadAndPointWithTheirTips)
{
    const auto load = [](int id) {
        // Asks for a fixed size, so that the hot spots below do not depend on the system's cursor
        // size.
        return LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 32, 32, 0);
    };
    EXPECT_EQ(HotSpotOf(load(IDC_CURSOR_HAND)), std::pair(10, 2));
    EXPECT_EQ(HotSpotOf(load(IDC_CURSOR_RESIZE)), std::pair(16, 16));

    // The pen is stored as a whole cursor file under a resource type of its own, so it is written
    // out and loaded from disk.
    const test::Path pen =
        test::WriteBytes(m_folder / L"pen.cur", GetResourceBytes(L"CUSTOMCURSOR", IDR_PEN_CURSOR));
    EXPECT_EQ(HotSpotOf(LoadImageW(nullptr, pen.c_str(), IMAGE_CURSOR, 40, 40, LR_LOADFROMFILE)),
              std::pair(2, 37));
}

TEST_F(Resources, TheBlankPdfNeedsNoRepair)
{
    const test::Path file =
        test::WriteBytes(m_folder / L"blank.pdf", GetResourceBytes(L"PDF", IDR_BLANK_PDF));
    // The comparison covers the entire output: one page, and not a word besides.
    EXPECT_EQ(test::RunNative({"qpdf", "--show-npages", test::NativePath(file)}).output, "1\n");
    // The type is part of the lookup: an id that exists under another type gives empty bytes.
    EXPECT_EQ(GetResourceBytes(L"PDF", IDR_PEN_CURSOR), "");
}

TEST_F(Resources, TheHostTranslatesTheTextsThatItKnows)
{
    // This program is the module here, so the section has its name.
    const test::Path section = test::BuiltPluginFile().parent_path() / "../strings/units";
    std::filesystem::create_directories(section);
    // The folder lies beside the built product and not in the test's own folder, so it must go
    // even when an ASSERT leaves the test early.
    const ScopeExit remove([&] { std::filesystem::remove_all(section); });
    // The first line is for the menu's item and the second for the balloon's text, so the numbers
    // must stay in step with the ids in resource.h.
    test::WriteBytes(section / "de-DE.txt", "MENU_1136_32777 = Als Standard\n"
                                            "DIALOG_1165_1050 = Stil aussuchen\n");
    TesselLib::SetCurrentLanguage(L"de-DE", true);
    // Declared after the cleanup above, so the module is released before its texts are deleted.
    const HostLangModuleGuard module(HostLangRegisterModule(AfxGetResourceHandle()));
    wchar_t text[64] = {};

    const WinHandle<HMENU, DestroyMenu> menu(
        LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_SIGN_POPUP)));
    HostLangTranslateMenu(module.get(), menu.get(), IDR_SIGN_POPUP);
    // A search by command also looks into submenus, so the item's position does not matter.
    GetMenuStringW(menu.get(), ID_SET_DEFAULT_SIZE, text, std::size(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Als Standard");

    CDialog balloon(IDD_BALLOON);
    ASSERT_TRUE(balloon.Create(nullptr));
    HostLangTranslateDialog(module.get(), balloon.GetSafeHwnd(), IDD_BALLOON);
    GetDlgItemTextW(balloon.GetSafeHwnd(), IDC_BALLOON_TEXT, text, std::size(text));
    EXPECT_STREQ(text, L"Stil aussuchen");

    // The file has no line for this dialog, so its own title must survive the translation.
    CDialog online(IDD_SIGN_ONLINE);
    ASSERT_TRUE(online.Create(nullptr));
    HostLangTranslateDialog(module.get(), online.GetSafeHwnd(), IDD_SIGN_ONLINE);
    EXPECT_EQ(online.GetText(), L"Online Signature");
}

} // namespace
