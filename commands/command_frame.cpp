/*
 * Disables the main window for a scope, then restores the cursor explicitly, because the member's
 * destructor runs only after the window is enabled.
 */
#include "commands/command_frame.h"

#include "platform/sdk/frame.h"

BusyMainWindow::BusyMainWindow() : m_hWindow(HostAppGetMainWindow())
{
    if (m_hWindow)
        EnableWindow(m_hWindow, FALSE);
}

BusyMainWindow::~BusyMainWindow()
{
    m_cursor.Restore();
    if (m_hWindow)
        EnableWindow(m_hWindow, TRUE);
}
