/*
 * Asks the user, before signing, about active content and layers in the active document.
 * ConfirmPresignInformation scans the document and opens the modal dialog only if there is
 * something to show; its result says whether signing goes on. The scan's entries belong to that
 * function and the dialog merely borrows them, so they must live until DoModal returns. The dialog
 * copies their texts into list rows, and the details box and the report are made from these
 * copies.
 */
#include "commands/presign_check.h"

#include "platform/sdk/app.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/preferences.h"
#include "platform/sdk/strings.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/containers.h"
#include "platform/toolkit/list_box.h"
#include "platform/toolkit/rich_edit.h"
#include "plugin/base/pdf_utils.h"
#include "plugin/base/skin.h"
#include "plugin/base/text.h"

#include <json/writer.h>

#include <filesystem>
#include <fstream>

using namespace TesselLib;

namespace {

constexpr wchar_t kSettingSection[] = L"PreSign";
constexpr wchar_t kSettingNotShowAgain[] = L"NotShowAgain";
constexpr wchar_t kReportFileName[] = L"presign.txt";
// The toolkit's quarter points.
constexpr int kDetailsSizeStep = 3;

std::wstring HostText(const wchar_t* id)
{
    return Translate(id, kHostSection);
}

// The host's text may be null, which gives an empty string.
std::wstring TextOf(HostWideString text)
{
    return text ? std::wstring(HostWideStringCStr(text)) : std::wstring();
}

std::wstring UiLanguage()
{
    HostWideStringGuard code;
    HostAppGetUILanguage(code.put());
    return code.str();
}

// The result carries its own quotes and escapes, so ReportText puts none around it. The conversion
// comes first because the JSON writer takes UTF-8.
std::string Quoted(const std::wstring& value)
{
    return Json::valueToQuotedString(WStringToUtf8(value).c_str());
}

// Owns what the host's scan of active content gives.
struct ActiveContent {
    ActiveContent() : array(HostPtrArrayNew())
    {
        HostUtilCollectActiveContent(HostAppGetActiveDoc(), array.get());
    }
    // A copy would release the same entries twice.
    ActiveContent(const ActiveContent&) = delete;
    ActiveContent& operator=(const ActiveContent&) = delete;
    // Runs before the member guard is destroyed, so the array is still there while its entries are
    // released.
    ~ActiveContent() { HostUtilReleaseActiveContent(array.get()); }

    HostPtrArrayGuard array;
};

} // namespace

// Each step down from the document to its catalog's "AA" dictionary may be missing; a null at one
// is carried to the end and answers false.
bool HasSaveActions()
{
    const HostDoc doc = HostAppGetActiveDoc();
    const HostPdfDoc pdf = doc ? HostDocGetPdfDoc(doc) : nullptr;
    const HostPdfDict catalog = pdf ? HostPdfDocGetRoot(pdf) : nullptr;
    const HostPdfDict actions = catalog ? HostPdfDictGetDict(catalog, "AA") : nullptr;
    if (!actions)
        return false;
    const HostActionGuard action(HostActionNew(actions));
    return HostActionHasTrigger(action.get(), kActionTriggerDidSave) ||
           HostActionHasTrigger(action.get(), kActionTriggerWillSave);
}

bool ConfirmPresignInformation()
{
    // Tested before the scan, so that no scan is made when the question is not going to be asked.
    if (HasSaveActions() || HostSettingGetBool(kSettingSection, kSettingNotShowAgain, 0))
        return true;
    const ActiveContent content;
    const bool layers = DocHasOptionalContent(HostAppGetActiveDoc());
    const int count = HostPtrArrayGetSize(content.array.get());
    if (count == 0 && !layers)
        return true;
    // Null items tell the dialog that there are layers only. `content` is declared before the
    // dialog and so outlives it.
    CSG_PresignInformationDlg dialog(count > 0 ? content.array.get() : nullptr, layers);
    // Any result other than accepted counts as a cancel.
    return dialog.DoModal() == TesselLib::Dialog::kAccepted;
}

CSG_PresignInformationDlg::CSG_PresignInformationDlg(HostPtrArray items, bool layers)
    : CPluginDialog(L"sg_presigninformation", HostAppGetMainWindow(), Frame::Caption, kHostSection),
      m_hItems(items), m_bLayers(layers)
{
}

// The list, the details box and the button box are required, and without them the dialog fails to
// initialize. The single buttons, the check box and the labels may be absent from the layout.
bool CSG_PresignInformationDlg::InitializeControls()
{
    m_pList = Find<ListBox>(L"listWidget");
    m_pDetails = Find<RichEdit>(L"textEdit");
    auto* buttons = Find<ButtonBox>(L"buttonBox");
    if (!m_pDetails || !m_pList || !buttons)
        return false;
    SetWindowTitle(GetHostAppName());
    Button* ok = buttons->GetButton(StandardButton::Ok);
    Button* cancel = buttons->GetButton(StandardButton::Cancel);
    if (ok) {
        ok->SetText(HostText(L"IDS_SG_TBT_PLACESIG"));
        DoneOnClick(ok, kAccepted);
    }
    if (cancel) {
        DoneOnClick(cancel, kCancelled);
        // Cancel is the default button, so going on to sign takes a choice of the other one.
        SetDefaultButton(cancel);
    }
    ApplyOkCancelSkin(ok, cancel, 4);
    if (IsSystemHighContrast())
        SetBackgroundColor(GetSysColor(COLOR_BACKGROUND));
    // Stored as soon as the box changes, so the choice holds even if the user then cancels the
    // dialog.
    if (auto* check = Find<CheckBox>(L"checkBox"))
        check->StateChanged.Connect([](int state) {
            HostSettingSetBool(kSettingSection, kSettingNotShowAgain, state == CheckBox::kChecked);
        });

    const auto hide = [this](const wchar_t* name) {
        if (BaseGUIObject* element = GetElementByName(name))
            element->Show(false);
    };
    // Layers only: everything about items is hidden, the list stays unfilled and no report is
    // written.
    if (!m_hItems) {
        for (const wchar_t* name :
             {L"listWidget", L"textEdit", L"label_verify", L"label_1", L"label_2", L"label_note"})
            hide(name);
        return true;
    }
    // Items only. label_1 and label_2 are hidden in this case and in the one above, so they show
    // only when the document has both items and layers.
    if (!m_bLayers) {
        for (const wchar_t* name : {L"label_ocg", L"label_1", L"label_2"})
            hide(name);
    }

    m_pList->SetFullRowSelect(true);
    m_pDetails->SetReadOnly(true);
    m_pList->SetColumnsCount(3);
    m_pList->SetColumnName(0, HostText(L"IDS_PRESIGN_TYPE"));
    m_pList->SetColumnName(1, HostText(L"IDS_PRESIGN_OPERATION"));
    m_pList->SetColumnName(2, HostText(L"IDS_PRESIGN_TRIGGEREVENT"));
    m_pList->SelectionChanged.Connect([this](int row) {
        // A negative row means that nothing is selected; the details then stay as they were.
        if (row >= 0)
            ShowItemDetails(row);
    });

    // Null entries are skipped, so a row number need not be the index in the host's array. That is
    // why the details are read from the list's cells and not from m_hItems.
    std::vector<std::array<std::wstring, 3>> rows;
    for (int i = 0, count = HostPtrArrayGetSize(m_hItems); i < count; ++i) {
        const auto* item = static_cast<const ActiveContentItem*>(HostPtrArrayGetAt(m_hItems, i));
        if (!item)
            continue;
        rows.push_back({TextOf(item->type), TextOf(item->operation), TextOf(item->triggerEvent)});
        m_pList->AddRow({rows.back()[0], rows.back()[1], rows.back()[2]});
    }
    WriteReportFile(rows);
    if (m_pList->GetRowCount() > 0) {
        m_pList->SelectRow(0);
        // Called directly, so the first row's details do not depend on SelectRow raising
        // SelectionChanged.
        ShowItemDetails(0);
    }
    SetFocusToCtrl(m_pList);
    return true;
}

std::wstring CSG_PresignInformationDlg::DetailsText(const std::wstring& language,
                                                    const std::wstring& type,
                                                    const std::wstring& operation,
                                                    const std::wstring& triggerEvent)
{
    // Chinese takes the full-width colon. ShowItemDetails builds the same separator to find the
    // labels again, so the two must change together.
    const std::wstring separator = language.find(L"zh-") != std::wstring::npos ? L"\xFF1A " : L": ";
    std::wstring text = L"\r";
    for (const auto& [id, value] :
         {std::pair{L"IDS_PRESIGN_TYPE", &type}, std::pair{L"IDS_PRESIGN_OPERATION", &operation},
          std::pair{L"IDS_PRESIGN_TRIGGEREVENT", &triggerEvent}})
        text += L"  " + HostText(id) + separator + *value + L"\r";
    return text;
}

// Fills the box with plain text, then formats it in two passes: larger and not bold for the text,
// then bold for each label. The order matters, as the first pass would wipe out the bold.
void CSG_PresignInformationDlg::ShowItemDetails(int row)
{
    const std::wstring language = UiLanguage();
    m_pDetails->SetText(DetailsText(language, m_pList->GetCellText(row, 0),
                                    m_pList->GetCellText(row, 1), m_pList->GetCellText(row, 2)));
    // Positions are looked up in the text as the control gives it back, since it may not keep the
    // line breaks as they were set.
    const std::wstring shown = m_pDetails->GetText();
    m_pDetails->SetSel(0, static_cast<int>(shown.size()) - 1);
    CharFormat format = m_pDetails->GetSelectionCharFormat();
    format.size += kDetailsSizeStep;
    format.bold = false;
    m_pDetails->SetSelectionCharFormat(format);
    format.bold = true;
    const std::wstring separator = language.find(L"zh-") != std::wstring::npos ? L"\xFF1A " : L": ";
    for (const wchar_t* id :
         {L"IDS_PRESIGN_TYPE", L"IDS_PRESIGN_OPERATION", L"IDS_PRESIGN_TRIGGEREVENT"}) {
        const std::wstring label = HostText(id) + separator;
        const size_t at = shown.find(label);
        if (at == std::wstring::npos)
            continue;
        // For a text that starts "\r  Type: Page" the label "Type: " is found at 3 and has 6
        // characters, so 3 to 9 is selected.
        m_pDetails->SetSel(static_cast<int>(at), static_cast<int>(at + label.size()));
        m_pDetails->SetSelectionCharFormat(format);
    }
    // Leaves no label selected and the caret at the start.
    m_pDetails->SetSel(0, 0);
}

std::string
CSG_PresignInformationDlg::ReportText(const std::vector<std::array<std::wstring, 3>>& items)
{
    std::string text = "[\r\n";
    for (size_t i = 0; i < items.size(); ++i) {
        text += "    {\r\n";
        text += "        \"type\": " + Quoted(items[i][0]) + ",\r\n";
        text += "        \"operation\": " + Quoted(items[i][1]) + ",\r\n";
        text += "        \"triggerevent\": " + Quoted(items[i][2]) + "\r\n";
        // The last object takes no comma, as JSON allows none there. An empty list gives just the
        // two brackets, each on its own line.
        text += i + 1 < items.size() ? "    },\r\n" : "    }\r\n";
    }
    return text + "]\r\n";
}

// The host's report of the check, which it asks for by leaving the file in its folder.
void CSG_PresignInformationDlg::WriteReportFile(
    const std::vector<std::array<std::wstring, 3>>& items) const
{
    HostWideStringGuard folder;
    HostAppGetFolderPath(folder.put());
    const std::wstring path = folder.str() + L"\\" + kReportFileName;
    // The report is written only over a file that is already there; none is created.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    // Binary mode keeps the "\r\n" of ReportText from becoming "\r\r\n", and truncation removes
    // the old content. If the file cannot be opened, the report is left out and the dialog goes
    // on.
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (file)
        file << ReportText(items);
}
