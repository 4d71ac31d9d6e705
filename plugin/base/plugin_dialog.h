// The base of the plug-in's toolkit dialogs, with what they all do alike. It finds the layout by
// its name, mirrors the dialog when the host runs right to left and gives the toolkit's colours
// the system's in high contrast. See docs/toolkit.md.

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/label.h"
#include "plugin/base/messages.h"

#include <string>

class CPluginDialog : public TesselLib::Dialog {
protected:
    enum class Frame { Caption, None, ToolTip, Embedded };

    // `layoutName` is without ".ui.qx".
    CPluginDialog(const std::wstring& layoutName, HWND parent, Frame frame = Frame::Caption,
                  const wchar_t* section = kPluginSection);

    // Null when the layout has no such element of that class.
    template <class Control>
    Control* Find(const std::wstring& name) const
    {
        return dynamic_cast<Control*>(GetElementByName(name));
    }

    // Makes a click on the button end the dialog.
    void DoneOnClick(TesselLib::Button* button, int result);

    // The toolkit's colours as the system's setting is now; the constructor takes them once.
    void FollowSystemContrast();

private:
    static unsigned StyleOf(Frame frame);
};

// Skins `ok` as the accent button and `cancel` as a plain one; the radius is for 96 DPI.
void ApplyOkCancelSkin(TesselLib::Button* ok, TesselLib::Button* cancel, int cornerRadius);
// Gives the button the toolkit's own look back.
void ClearButtonSkin(TesselLib::Button* button);

// Both leave the label as it was, and return false, when there is no picture.
bool SetLabelBitmap(TesselLib::Label* label, HostBitmap bitmap);
bool SetSkinImage(TesselLib::Label* label, const wchar_t* name, int size); // as LoadSkinImage

// The plug-in's picture NAME.png, or NAME@2x.png on a screen above 96 DPI.
std::wstring GetScaledImagePath(const std::wstring& name);
