// Draws the signature manager's visible rows into the picture of its Paint event. [UI thread]

#pragma once

#include "commands/manage_list_geometry.h"
#include "platform/toolkit/element.h"
#include "plugin/app/signature_list.h"

struct ManagerListView {
    const TesselLib::BaseGUIObject& dialog;
    const SignatureList& list;
    ManagerListGeometry geometry;
    int firstRow;
    int selectedRow;
    int cloudRow;
    bool serviceMode;
    bool scrollBarShown;
};

void PaintManagerList(HDC dc, const ManagerListView& view);
