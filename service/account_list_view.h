// The look of the account chooser's list, which the dialog paints itself. [UI thread]

#pragma once

#include "platform/toolkit/element.h"
#include "service/user_account_entry.h"

#include <vector>

inline constexpr int kVisibleAccountRows = 4;

struct AccountListView {
    const TesselLib::BaseGUIObject& dialog;
    const std::vector<UserAccountEntry>& accounts;
    TesselLib::Rect list; // in the dialog's client coordinates
    int scrollBarWidth;   // 0 while it is hidden
    int firstRow;
    int selectedRow;
    HFONT font;
};

// `dc` is that of the dialog's Paint event.
void PaintAccountList(HDC dc, const AccountListView& view);

// Which of the visible rows is drawn nearest to that distance from the list's top.
int GetVisibleRowAt(int y);
