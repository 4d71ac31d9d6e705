// The hidden window through which workers hand their results to the UI thread. Its handlers do
// the visible work: the galleries after a synchronisation, the first-use welcome, the balloon under
// the gallery, the switch-account panel and the question about the default signature.
//
// There is one, `theApp.m_pMessageView`, from Init to Uninit. It withdraws before its window goes,
// and frees what the messages still waiting for it carry, so that a worker may post at any time.

#pragma once

#include "platform/mfc/wnd.h"

class CMessageView : public CView {
public:
    CMessageView();
    ~CMessageView() override;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
};

// For the frames' event: a welcome that waited for the plug-in's category follows once it is
// shown.
void OnRibbonCategoryChanged();
