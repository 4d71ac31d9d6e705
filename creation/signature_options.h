// The choices that hold for the signature being made. The create dialog owns them, the options
// dialog changes them, and the preview pages and the saving read them. [UI thread]

#pragma once

#include <string>

struct SignatureOptions {
    // Turn an imported or pasted picture into black ink on a transparent ground.
    bool convert = false;
    // Place the signature at its picture's own size.
    bool keepSize = false;
    // Keep the signature only until the application closes.
    bool discard = false;
    bool requirePassword = false;
    std::wstring password;
    // The options dialog has been confirmed.
    bool applied = false;
};

// True while the signature dialogs work on the service's list, false for the fill-and-sign list.
// Every create dialog sets it, and it keeps its value afterwards.
inline bool g_bServiceMode = true;
