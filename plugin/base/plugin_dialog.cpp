#include "plugin/base/plugin_dialog.h"

#include "platform/sdk/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/skin.h"

namespace {

constexpr double kLargestShareOfScreen = 0.95;

} // namespace

CPluginDialog::CPluginDialog(const std::wstring& layoutName, HWND parent, Frame frame,
                             const wchar_t* section)
    : Dialog(TesselLib::GetUiDirPath(section) + layoutName + L".ui.qx", parent, StyleOf(frame),
             kLargestShareOfScreen, {})
{
    FollowSystemContrast();
}

// The toolkit's own colours follow the same answer as ours.
void CPluginDialog::FollowSystemContrast()
{
    SetSkinMode(IsSystemHighContrast() ? TesselLib::SkinMode::HighContrast
                                       : TesselLib::SkinMode::Light);
}

unsigned CPluginDialog::StyleOf(Frame frame)
{
    const unsigned style =
        GetDefaultDialogStyle() | (HostAppIsRightToLeft() ? kRightToLeftStyle : 0u);
    switch (frame) {
    case Frame::Caption:
        return style | kTopLevelStyle;
    case Frame::None:
        return style & ~kCaptionStyle;
    case Frame::ToolTip:
        return (style & ~kCaptionStyle) | kToolTipStyle;
    case Frame::Embedded:
        return style | kEmbeddedStyle;
    }
    return style;
}

void CPluginDialog::DoneOnClick(TesselLib::Button* button, int result)
{
    button->Clicked.Connect([this, result] { Done(result); });
}

void ApplyOkCancelSkin(TesselLib::Button* ok, TesselLib::Button* cancel, int cornerRadius)
{
    ApplyButtonSkin(ok, ScaleForDpi(cornerRadius), true);
    ApplyButtonSkin(cancel, ScaleForDpi(cornerRadius), false);
}

void ClearButtonSkin(TesselLib::Button* button)
{
    using TesselLib::kNoColor;
    button->SetButtonStyle(TesselLib::ButtonStyle::Standard);
    button->SetTextColor(kNoColor, kNoColor);
    button->SetBackgroundColor(kNoColor);
    button->SetBorderColor(kNoColor, kNoColor, kNoColor);
}

bool SetLabelBitmap(TesselLib::Label* label, HostBitmap bitmap)
{
    const std::string png = BitmapToPng(bitmap);
    return !png.empty() && label->SetImage(png.data(), png.size());
}

bool SetSkinImage(TesselLib::Label* label, const wchar_t* name, int size)
{
    return SetLabelBitmap(label, LoadSkinImage(name, size).get());
}

std::wstring GetScaledImagePath(const std::wstring& name)
{
    return TesselLib::GetImageDirPath(kPluginSection) + name +
           (GetScreenDpiScale() > 1 ? L"@2x.png" : L".png");
}
