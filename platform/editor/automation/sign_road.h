// The road of a signing without a person at the screen, as `./run sign` takes it: the editor signs
// in, opens the file, clicks the signature gallery and the pages, and saves as the user's Save As
// would. Every message box goes to standard error and gets the answer that gives up, and so does
// every other dialog. [UI thread]

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace editor {

struct SignRoad {
    struct Click {
        int page = 1; // from 1
        double x = 0; // points from the top-left corner of the page as it is displayed
        double y = 0;
        bool initials = false;
    };

    std::filesystem::path input;
    std::filesystem::path output;
    std::vector<Click> clicks; // none: one signature low on the last page
    std::wstring account;
};

// "PAGE,X,Y"; false when it is no such thing.
bool ParseSignClick(std::wstring_view text, bool initials, SignRoad::Click& click);

// Before the plug-ins start: answers every box and dialog from here on.
void PrepareUnattended();
// After they have started. The process's exit status: 0 once the signed file stands at the output.
int RunSignRoad(const SignRoad& road);

} // namespace editor
