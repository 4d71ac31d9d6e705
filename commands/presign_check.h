// What in a document can still change what it shows once it is signed: its actions and scripts,
// and its layers. Apply All asks the user about them first, unless the user has turned the question
// off. [UI thread]

#pragma once

#include "platform/sdk/active_content.h"
#include "platform/sdk/arrays.h"
#include "plugin/base/plugin_dialog.h"

#include <array>
#include <string>
#include <vector>

namespace TesselLib {
class ListBox;
class RichEdit;
} // namespace TesselLib

// Whether the active document's catalog has an action for before or after it is saved.
bool HasSaveActions();
// True: go on signing. False: the user cancelled.
bool ConfirmPresignInformation();

class CSG_PresignInformationDlg : public CPluginDialog {
public:
    // `items` may be null when the document has layers only.
    CSG_PresignInformationDlg(HostPtrArray items, bool layers);

    // The text of the details box for a row: each label with its separator and the cell, one to a
    // line; the language decides the colon.
    static std::wstring DetailsText(const std::wstring& language, const std::wstring& type,
                                    const std::wstring& operation,
                                    const std::wstring& triggerEvent);
    // The lines of the report file for the items, in UTF-8; values are JSON strings.
    static std::string ReportText(const std::vector<std::array<std::wstring, 3>>& items);

private:
    bool InitializeControls() override;
    void ShowItemDetails(int row);
    void WriteReportFile(const std::vector<std::array<std::wstring, 3>>& items) const;

    TesselLib::ListBox* m_pList = nullptr;
    TesselLib::RichEdit* m_pDetails = nullptr;
    HostPtrArray m_hItems;
    bool m_bLayers;
};
