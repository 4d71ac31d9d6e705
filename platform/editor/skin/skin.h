// The editor's one skin, which the plug-ins share so as to look like a part of it.

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/core/ledger.h"
#include "platform/sdk/skin.h"

#include <map>
#include <string>

namespace editor {
class Skin;
}

HOST_HANDLE_OBJECT(HostSkin, editor::Skin);

namespace editor {

class Skin : public Component {
public:
    Skin();

    HostSkin Handle() const { return m_loan.get(); }

    std::map<std::wstring, COLORREF> colors;
    // High contrast for the plug-ins even though the system is not in that mode.
    bool forceHighContrast = false;

private:
    Loan<HostSkin> m_loan{*this};
};

} // namespace editor
