// The place for a small window that floats near the focused signature. While it is empty,
// everything here does nothing. [UI thread]

#pragma once

#include "platform/mfc/wnd.h"
#include "platform/sdk/annot.h"

#include <memory>

struct TipWindowHolder {
    static constexpr UINT_PTR kNoTimer = ~UINT_PTR{0};
    // From this mode on the window stays where it is.
    static constexpr unsigned kFirstFixedMode = 2;

    ~TipWindowHolder() { TakeDown(); }

    // Stops the timer and destroys the window.
    void TakeDown();
    // Zero without a window.
    SIZE WindowSize() const;

    std::unique_ptr<CWnd> m_pWindow;
    HostPageView m_hPageView = nullptr;
    unsigned m_nMode = 1;
    UINT_PTR m_nTimer = kNoTimer;
};

void ShowWindowNearFocusedAnnot(TipWindowHolder& holder, HostViewAnnot focused);
