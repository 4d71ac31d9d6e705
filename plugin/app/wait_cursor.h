// Shows the wait cursor until it is restored or goes out of scope. Restore it before a message box.

#pragma once

#include "plugin/app/app.h"

#include <optional>

class WaitCursor {
public:
    WaitCursor()
    {
        if (!theApp.m_hWaitCursor)
            theApp.m_hWaitCursor = LoadCursorW(nullptr, IDC_WAIT);
        m_hPrevious = SetCursor(theApp.m_hWaitCursor);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { Restore(); }

    void Restore()
    {
        if (m_hPrevious)
            SetCursor(*m_hPrevious);
        m_hPrevious.reset();
    }

private:
    std::optional<HCURSOR> m_hPrevious;
};
