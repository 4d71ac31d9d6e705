// The application class and the module's resources.
//
// These classes are linked into each module that uses them, so "the module" is always the
// caller's own and there is no module state to switch.

#pragma once

#include <windows.h>

HINSTANCE AfxGetResourceHandle();

class CWinApp {
public:
    CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp() = default;

    const HINSTANCE m_hInstance = AfxGetResourceHandle();
};
