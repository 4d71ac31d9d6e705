// The annotation handler's record as the host calls it: with the sign manager, and without one,
// when every slot does what the host's base handler does.

#include "platform/editor/frame/window.h"
#include "plugin/app/app.h"
#include "plugin/entry/records.h"
#include "signing/sign_manager.h"
#include "tests/signing/placing_test.h"

namespace {

class AnnotHandlerRecord : public PlacingTest {
protected:
    AnnotHandlerRecord()
    {
        OpenDocuments();
        ChooseSignature();
        m_window->ClickPage({0, 200, 300});
        m_annot = SignAnnots().at(0);
        m_view = HostViewAnnotGetPageView(m_annot, 0);
    }

    const AnnotHandlerCallbacks m_record = MakeAnnotHandlerCallbacks();
    HostViewAnnot m_annot = nullptr;
    HostPageView m_view = nullptr;
};

TEST_F(AnnotHandlerRecord, AnswersForPlacedSignatures)
{
    EXPECT_EQ(m_record.header.size, 560u);
    HostByteStringGuard subtype;
    m_record.GetSubtype(nullptr, subtype.put());
    EXPECT_EQ(subtype.str(), "VelmorSign");
    EXPECT_TRUE(m_record.CanLoad(nullptr));

    // The hit code is the drag kind: a move, or a resize from the corner under the press.
    const RECT device = DeviceRectOf(m_annot);
    m_record.OnLButtonDown(nullptr, m_view, m_annot, 0, DeviceCenterOf(m_annot));
    EXPECT_EQ(m_record.HitTest(nullptr, m_view, m_annot, {}), kDragMove);
    m_record.OnLButtonDown(nullptr, m_view, m_annot, 0, {device.right - 1, device.bottom - 1});
    EXPECT_EQ(m_record.HitTest(nullptr, m_view, m_annot, {}), kDragBottomRight);
    m_record.OnLButtonUp(nullptr, m_view, m_annot, 0, {});

    // Delete, copy, cut and paste are allowed; what the plug-in refuses is not among them.
    for (const int operation :
         {kAnnotOperationCopy, kAnnotOperationCut, kAnnotOperationDelete, kAnnotOperationPaste})
        EXPECT_TRUE(m_record.CanOperate(nullptr, m_annot, operation)) << operation;
    for (const int operation : {0, 5, 6, 7, 8, 10})
        EXPECT_FALSE(m_record.CanOperate(nullptr, m_annot, operation)) << operation;

    // The rectangles of a move are handed on with a width and height that are not negative.
    const HostFloatRect before = RectOf(m_annot);
    const RECT mirrored{device.right, device.top, device.left, device.bottom};
    m_record.EndMove(nullptr, m_view, m_annot, mirrored, mirrored);
    const HostFloatRect after = RectOf(m_annot);
    EXPECT_NEAR(after.left, before.right, 1);
    EXPECT_NEAR(after.Width(), before.Width(), 1);

    HostWideStringGuard name;
    m_record.GetTypeName(nullptr, name.put());
    EXPECT_FALSE(name.str().empty());
}

TEST_F(AnnotHandlerRecord, WithoutTheSignManagerEverySlotDoesWhatTheBaseDoes)
{
    const HostAnnotHandler base = theApp.m_hDefaultAnnotHandler.get();
    std::unique_ptr<CVelmorSignMgr> manager = std::move(theApp.m_pSignMgr);

    HostByteStringGuard subtype;
    m_record.GetSubtype(nullptr, subtype.put());
    EXPECT_EQ(subtype.str(), "");
    EXPECT_FALSE(m_record.TakesMouse(nullptr));
    EXPECT_FALSE(m_record.CanLoad(nullptr));
    EXPECT_EQ(m_record.OnLoaded(nullptr, HostViewAnnotGetAnnot(m_annot), nullptr), nullptr);
    const POINT center = DeviceCenterOf(m_annot);
    EXPECT_EQ(m_record.HitTest(nullptr, m_view, m_annot, center),
              HostAnnotHandlerBaseHitTest(base, m_view, m_annot, center));
    const RECT box = m_record.GetViewBBox(nullptr, m_view, m_annot);
    const RECT baseBox = HostAnnotHandlerBaseGetViewBBox(base, m_view, m_annot);
    EXPECT_TRUE(EqualRect(&box, &baseBox));
    for (const int operation : {0, static_cast<int>(kAnnotOperationDelete), 10})
        EXPECT_EQ(m_record.CanOperate(nullptr, m_annot, operation),
                  HostAnnotHandlerBaseCanOperate(base, m_annot, operation));
    HostWideStringGuard name;
    m_record.GetTypeName(nullptr, name.put());
    EXPECT_TRUE(name.str().empty());
    m_record.OnRemoved(nullptr, m_annot);

    theApp.m_pSignMgr = std::move(manager);
}

} // namespace
