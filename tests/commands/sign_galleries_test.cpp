// The plug-in's ribbon category and its signature gallery, filled from a signature folder.

#include "commands/sign_galleries.h"

#include "commands/cloud_badge.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "plugin/app/app.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/exports.h"
#include "store/signature_item.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"

#include <cmath>
#include <utility>

namespace {

using testing::ElementsAre;

class SignGalleries : public test::EditorTest {
protected:
    // Without it the first build would synchronise with an account.
    SignGalleries() { Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1); }

    void Start() { StartLinkedPlugin(PlugInMain); }

    editor::Gallery& Shown(const test::ShownFrame& frame, const char* name = kSignGalleryElement)
    {
        return *frame.Element(name).gallery;
    }

    std::vector<const editor::GalleryItem*> Cells(const editor::Gallery& gallery,
                                                  const std::string& group = kSignatureGroup)
    {
        std::vector<const editor::GalleryItem*> cells;
        for (const editor::GalleryItem& item : gallery.Items()) {
            if (item.group == group)
                cells.push_back(&item);
        }
        return cells;
    }

    std::vector<HostArgb> Inks(const editor::Gallery& gallery)
    {
        std::vector<HostArgb> inks;
        for (const editor::GalleryItem* cell : Cells(gallery))
            inks.push_back(test::InkFromLeft(cell->picture));
        return inks;
    }

    const SignatureList& List() const { return theApp.m_SignatureList; }

    test::ShownFrame m_window;
};

TEST_F(SignGalleries, ShowTheDefaultPairFirstThenTheOthersInListOrder)
{
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk},
                                      {.ink = test::kGreenInk, .hasInitials = false},
                                      {.ink = test::kBlueInk, .isDefault = true}});
    Start();
    ASSERT_EQ(List().Count(), 3);
    ASSERT_EQ(List().m_nDefaultSignIndex, 2);

    const editor::Gallery& gallery = Shown(m_window);
    const auto cells = Cells(gallery);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_THAT(Inks(gallery), ElementsAre(test::kBlueInk, test::kBlueInk, test::kRedInk,
                                           test::kRedInk, test::kGreenInk, testing::_));
    for (size_t cell = 0; cell < cells.size(); ++cell)
        EXPECT_EQ(cells[cell]->data, List().ItemAtPosition(static_cast<int>(cell / 2))) << cell;
    EXPECT_EQ(cells[0]->tip, L"Signature");
    EXPECT_EQ(cells[3]->tip, L"Initials");
    // The green one has no initials: its second cell offers to make them.
    EXPECT_EQ(cells[5]->tip, L"Create Signature");
    EXPECT_NE(test::InkFromLeft(cells[5]->picture), test::kGreenInk);

    // The account's default carries the cloud on its initials.
    EXPECT_TRUE(test::HasBadge(cells[1]->picture));
    EXPECT_FALSE(test::HasBadge(cells[3]->picture));
    // Typed signatures keep a transparent ground.
    EXPECT_EQ(cells[0]->picture.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(cells[0]->picture.Width(), static_cast<int>(std::lround(110 * theApp.m_fDpiScale)));
}

TEST_F(SignGalleries, AnEntryWithoutPicturesKeepsItsPlaceAndTheOthersTheirs)
{
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .isDefault = true},
                                      {.ink = test::kGreenInk},
                                      {.ink = test::kBlueInk}});
    Start();
    SignatureItem& broken = *List().m_items[1];
    broken.m_pFullImageObj.reset();
    broken.m_pFullSignObj.reset();
    broken.m_pInitialsImageObj.reset();
    broken.m_pInitialsSignObj.reset();
    RefreshSignStyleGalleries(false);

    const auto cells = Cells(Shown(m_window));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(test::InkFromLeft(cells[2]->picture), 0u);
    EXPECT_EQ(test::InkFromLeft(cells[4]->picture), test::kBlueInk);
    for (size_t cell = 0; cell < cells.size(); ++cell)
        EXPECT_EQ(cells[cell]->data, List().ItemAtPosition(static_cast<int>(cell / 2))) << cell;
}

TEST_F(SignGalleries, AnEmptyListShowsOneCreateCellThatARefillDoesNotRepeat)
{
    Start();
    editor::Gallery& gallery = Shown(m_window);
    auto cells = Cells(gallery);
    ASSERT_EQ(cells.size(), 1u);
    const auto* record = static_cast<const SignatureItem*>(cells[0]->data);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_bCreateEntry);
    EXPECT_FALSE(record->m_bInkora);
    EXPECT_EQ(cells[0]->tip, L"Create Signature");

    EXPECT_EQ(FillEmptySignStyleGallery(gallery.Handle(), false), 0);
    RefreshSignStyleGalleries(false);
    EXPECT_EQ(Cells(gallery).size(), 1u);
    EXPECT_TRUE(m_window.IsEnabled(kSignGalleryElement));

    editor::Gallery& fillSign = Shown(m_window, kFillSignGalleryElement);
    EXPECT_EQ(FillEmptySignStyleGallery(fillSign.Handle(), true), 1);
    cells = Cells(fillSign, "Ribbon_Panel_FillSign_Group_signature");
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(static_cast<const SignatureItem*>(cells[0]->data)->m_bInkora);
}

TEST_F(SignGalleries, TheCloudIsDrawnOverThePictureAndCutsNoHoleInIt)
{
    Start();
    const HostBitmapGuard red = test::BlockPicture(110, 50, test::kRedInk, {}, 0);
    const HostBitmapGuard badged = AddCloudBadgeToBitmap(red.get());
    const editor::Bitmap& pixels = test::PixelsOf(badged);
    ASSERT_EQ(pixels.Width(), 110);
    ASSERT_EQ(pixels.Height(), 50);
    int cloud = 0;
    for (int x = 0; x < pixels.Width(); ++x) {
        for (int y = 0; y < pixels.Height(); ++y) {
            ASSERT_EQ(pixels.Pixel(x, y) >> 24, 0xFFu) << x << "," << y;
            cloud += pixels.Pixel(x, y) != test::kRedInk;
        }
    }
    EXPECT_GT(cloud, 20);
    EXPECT_TRUE(test::HasBadge(pixels));
    EXPECT_EQ(pixels.Pixel(0, 0), test::kRedInk);
}

TEST_F(SignGalleries, FillTheCategoryOnceInEveryFrame)
{
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .isDefault = true}});
    Start();
    // The host asks for the ribbon of the new frame; asking again adds nothing.
    const test::ShownFrame second;
    const editor::RibbonCategory* built =
        editor::FindNamed(second.Frame().GetRibbon().Categories(), kSignCategory);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(editor::FindNamed(built->panels, kSignPanel), nullptr);
    ASSERT_TRUE(theApp.BuildRibbonForFrame(second.Frame().Handle()));

    for (const test::ShownFrame* window : {&std::as_const(m_window), &second}) {
        const editor::Ribbon& ribbon = window->Frame().GetRibbon();
        const editor::RibbonCategory* category =
            editor::FindNamed(ribbon.Categories(), kSignCategory);
        ASSERT_NE(category, nullptr);
        std::vector<std::string> panels;
        panels.reserve(category->panels.size());
        for (const editor::RibbonPanel* panel : category->panels)
            panels.push_back(panel->name + (panel->visible ? "" : " (hidden)"));
        EXPECT_THAT(panels, ElementsAre("Review_Panel_Tools", "Velmor_Sign_Panel_Sign",
                                        "Sign_Panel_FillText", "Sign_Panel_Fill",
                                        "Velmor_Sign_Panel_Transaction_Based",
                                        "Velmor_Sign_Panel_Switch_Accounts (hidden)"));
        std::vector<std::string> tools;
        for (const editor::RibbonElement* element : category->panels[0]->elements)
            tools.push_back(element->name);
        EXPECT_THAT(tools, ElementsAre("Home_Tools_HandMenuItem", "Home_Tools_Select"));

        const editor::RibbonElement& gallery = window->Element(kSignGalleryElement);
        EXPECT_EQ(gallery.keyTip, L"B1");
        EXPECT_EQ(gallery.gallery->Layout().columns, 2);
        ASSERT_EQ(gallery.dropDownEntries.size(), 1u);
        EXPECT_EQ(gallery.dropDownEntries[0]->name, "Ribbon_Panel_BTCreateSign");
        EXPECT_EQ(Cells(*gallery.gallery).size(), 2u);
    }
    EXPECT_EQ(List().Count(), 1);
    ASSERT_TRUE(m_window.Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
    m_window.SaveScreenshot(L"SignGalleries-ribbon");
}

} // namespace
