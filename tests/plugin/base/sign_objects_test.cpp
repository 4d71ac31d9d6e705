#include "platform/editor/core/strings.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/sign_objects.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"

namespace {

using namespace test;
using SignObjects = EditorTest;

TEST_F(SignObjects, APictureBecomesASignatureObjectOfItsOwnSizeOrTheUsualOne)
{
    const std::wstring picture =
        BitmapToPngBase64(BlockPicture(300, 90, kArgbWhite, {20, 20, 280, 70}, 0xFF000000).get());
    ASSERT_FALSE(picture.empty());
    const struct {
        bool keepSize;
        float width;
        float height;
    } sizes[] = {{true, 300, 90}, {false, 110, 50}};
    for (const auto& [keepSize, width, height] : sizes) {
        const HostSignObjGuard object = Base64ToSignObj(picture, keepSize);
        ASSERT_TRUE(object) << keepSize;
        EXPECT_EQ(HostSignObjGetImageWidth(object.get()), width);
        EXPECT_EQ(HostSignObjGetImageHeight(object.get()), height);
        const HostBitmap pixels = HostSignObjGetBitmap(object.get());
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(HostBitmapGetWidth(pixels), 300);
    }
    for (const std::wstring& wrong : {std::wstring(), std::wstring(L"bm90IGEgcGljdHVyZQ=="),
                                      std::wstring(L"%%% not base64 %%%")})
        EXPECT_FALSE(Base64ToSignObj(wrong, true)) << editor::ToUtf8(wrong);
}

} // namespace
