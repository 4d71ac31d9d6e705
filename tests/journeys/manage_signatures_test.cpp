// The built plug-in's signature manager, from the ribbon: deletes and an upload among signatures
// of the shared file and a protected one, and what the next start makes of them.

#include "commands/manage_list_geometry.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "tests/support/account_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/manager_geometry.h"
#include "tests/support/message_boxes.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kGallery[] = "Velmor_Sign_Sign_Style";
constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";
constexpr HostArgb kCyanInk = 0xFF00FFFF;

class ManageJourney : public test::SignedInTest {
protected:
    // The preference that the first start leaves at 1 after its welcome, set before the plug-in
    // runs.
    ManageJourney() { Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1); }

    std::vector<const editor::GalleryItem*> Cells() const
    {
        std::vector<const editor::GalleryItem*> cells;
        for (const editor::GalleryItem& item : m_window->Element(kGallery).gallery->Items()) {
            if (item.group == kSignatureGroup)
                cells.push_back(&item);
        }
        return cells;
    }

    // The full signature's ink of each gallery pair, the default first.
    std::vector<HostArgb> PairInks() const
    {
        std::vector<HostArgb> inks;
        const auto cells = Cells();
        // Each signature has two cells, the full one first: four signatures give eight cells, read
        // at 0, 2, 4 and 6. At least one signature is needed, since the lone create cell of an
        // empty group would be read as a picture.
        for (size_t cell = 0; cell < cells.size(); cell += 2)
            inks.push_back(test::InkFromLeft(cells[cell]->picture));
        return inks;
    }

    int Badges() const
    {
        int badges = 0;
        for (const editor::GalleryItem* cell : Cells()) {
            // The add icon of a signature without initials is no picture of one.
            if (cell->tip != L"Create Signature")
                badges += test::HasBadge(cell->picture);
        }
        return badges;
    }

    // The geometry is worked out for each click, because rows move up after a delete. With None
    // the click lands near the middle of the row's full image instead of on an icon.
    static void Click(const test::ShownDialog& shown, int row, ManagerIcon icon)
    {
        const ManagerListGeometry g = test::ManagerGeometry(shown);
        const TesselLib::Rect place = g.RowRect(row);
        const int left = icon == ManagerIcon::Delete   ? g.DeleteLeft()
                         : icon == ManagerIcon::Edit   ? g.EditLeft()
                         : icon == ManagerIcon::Upload ? g.UploadLeft()
                                                       : g.FullImageRect(place).Center().x - 5;
        shown.ClickAt(L"", g.IconRect(left, place).Center());
    }

    // Optional, so that a test can close the frame before a restart and open another afterwards.
    std::optional<test::ShownFrame> m_window;
};

TEST_F(ManageJourney, DeletesAndAnUploadLeaveTheRightPicturesAndOneDefaultAfterARestart)
{
    // The default is second in the stored order, so a gallery that merely kept that order would
    // show red first and fail the check below.
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .order = 0},
                                      {.ink = test::kGreenInk, .isDefault = true, .order = 1},
                                      {.ink = test::kBlueInk, .hasInitials = false, .order = 2}});
    test::StoreProtectedSignature(Profile(), {.ink = kCyanInk, .order = 3}, "Geheim");
    StartBuiltPlugin();
    m_window.emplace();
    ASSERT_THAT(PairInks(), ElementsAre(test::kGreenInk, test::kRedInk, test::kBlueInk, kCyanInk));

    test::MessageBoxRecorder boxes;
    test::DriveDialogs(
        [&] { m_window->Click("Velmor_Sign_Manage_Sign"); },
        [&] {
            const auto shown = test::WaitForDialog(L"StyleManageDlg");
            boxes.Answer(IDYES);
            // The manager's rows keep the stored order, unlike the gallery: red, green, blue,
            // cyan. Row 0 is therefore red, not the default, and afterwards cyan is row 2.
            Click(shown, 0, ManagerIcon::Delete);
            EXPECT_THAT(PairInks(), ElementsAre(test::kGreenInk, test::kBlueInk, kCyanInk));

            // The protected one asks for its password before it is sent.
            Click(shown, 2, ManagerIcon::None);
            Click(shown, 2, ManagerIcon::Upload);
            // The delete's question was the first box and the upload's message is the second. The
            // gallery is read only once that message has come, when the uploaded signature has
            // become the default.
            test::WaitUntil([&] { return boxes.Shown().size() == 2; });
            EXPECT_THAT(PairInks(), ElementsAre(kCyanInk, test::kGreenInk, test::kBlueInk));

            boxes.Answer(IDYES);
            // The upload changed the default but not the rows, so row 0 is now green, and cyan and
            // blue remain.
            Click(shown, 0, ManagerIcon::Delete);
            shown.Click(L"cancelBtn");
        });
    const auto texts = boxes.TakeTexts();
    // Two delete questions with the upload's message between them, hence index 1 below. The count
    // is asserted first because the texts are indexed.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_THAT(texts[1], HasSubstr(L"has been saved to your account"));
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());
    EXPECT_THAT(PairInks(), ElementsAre(kCyanInk, test::kBlueInk));

    m_window.reset();
    RestartEditor();
    StartBuiltPlugin();
    m_window.emplace();
    EXPECT_THAT(PairInks(), ElementsAre(kCyanInk, test::kBlueInk));
    // Blue has no initials, so its second cell is passed over and three pictures are examined.
    // Exactly one badge, on cyan's second cell, shows that green's deletion and the restart left a
    // single default.
    EXPECT_EQ(Badges(), 1);
    EXPECT_TRUE(test::HasBadge(Cells()[1]->picture));
}

} // namespace
