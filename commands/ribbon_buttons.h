// The plug-in's ribbon buttons, panel by panel. [UI thread]

#pragma once

#include "platform/sdk/ribbon.h"

#include <span>

struct RibbonButton {
    const char* name;
    // Of the tip too.
    const wchar_t* titleId;
    const wchar_t* descriptionId = nullptr;
    const wchar_t* keyTip;
    HostRibbonExecuteProc execute = nullptr;
    // Without one the button is always enabled.
    HostRibbonStateProc isEnabled = nullptr;
    // Without "_32" or "_16". Null for the icon that has the button's name.
    const wchar_t* icon = nullptr;
    bool large = true;
    // The procedures get a SignatureItem, of which only `m_bInkora` is of use; else they get null.
    bool hasRecord = true;
};

std::span<const RibbonButton> SignPanelButtons();
std::span<const RibbonButton> TransactionPanelButtons();
std::span<const RibbonButton> SwitchAccountPanelButtons();

// Adds the button, or with `kind` another element, at the end of the panel. It hands the host a
// new command record when the button wants one. Null when the host made nothing.
HostRibbonElement AddRibbonButton(HostRibbonPanel panel, const RibbonButton& button,
                                  int kind = kRibbonButton);
