#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/frame/app_window.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/edit.h"
#include "platform/toolkit/file_dialog.h"
#include "platform/toolkit/label.h"

namespace editor {
namespace {

constexpr wchar_t kPdfFilter[] = L"PDF files (*.pdf)|*.pdf|All files (*.*)|*.*||";
constexpr double kLargestShareOfScreen = 0.95;

struct PromptTexts {
    std::wstring title;
    std::wstring question;
    std::wstring refusal;
    bool secret;
};

class EntryPrompt : public TesselLib::Dialog {
public:
    EntryPrompt(PromptTexts texts, EntryCheck accept)
        : Dialog(
              TesselLib::GetUiDirPath(L"Globalwnd") + L"EntryPrompt.ui.qx", OwnerForDialog(nullptr),
              GetDefaultDialogStyle() | kTopLevelStyle | (LayoutStyle() ? kRightToLeftStyle : 0u),
              kLargestShareOfScreen, texts.title),
          m_texts(std::move(texts)), m_accept(std::move(accept))
    {
    }

private:
    template <class Control>
    Control& Get(const wchar_t* name) const
    {
        return dynamic_cast<Control&>(*GetElementByName(name));
    }

    bool InitializeControls() override
    {
        using namespace TesselLib;
        Get<Label>(L"question").SetText(m_texts.question);
        Get<Label>(L"refusal").SetText(m_texts.refusal);
        Edit& entry = Get<Edit>(L"entry");
        entry.SetPasswordMode(m_texts.secret);
        entry.TextChanged.Connect([this](const std::wstring& text) {
            Get<Button>(L"ok").Enable(!text.empty());
            Get<Label>(L"refusal").Show(false);
        });
        Get<Button>(L"ok").Enable(false);
        Get<Button>(L"ok").Clicked.Connect([this] { OnOk(); });
        Get<Button>(L"cancel").Clicked.Connect([this] { Done(kCancelled); });
        SetFocusToCtrl(&entry);
        return true;
    }

    void OnOk()
    {
        auto& entry = Get<TesselLib::Edit>(L"entry");
        if (m_accept(entry.GetText()))
            return Done(kAccepted);
        Get<TesselLib::Label>(L"refusal").Show(true);
        SetFocusToCtrl(&entry);
        entry.SelectAll();
    }

    const PromptTexts m_texts;
    const EntryCheck m_accept;
};

bool Ask(PromptTexts texts, EntryCheck accept)
{
    return EntryPrompt(std::move(texts), std::move(accept)).DoModal() == EntryPrompt::kAccepted;
}

} // namespace

std::wstring Quoted(const std::wstring& name)
{
    return L"\u201C" + name + L"\u201D";
}

bool AskForPassword(const std::wstring& documentName, EntryCheck accept)
{
    return Ask({L"Password",
                Quoted(documentName) + L" is protected. Enter its password to open it.",
                L"That password is not correct.", true},
               std::move(accept));
}

bool AskForLineOfText(EntryCheck accept)
{
    return Ask({L"Add Text", L"Type the text to put on the page.",
                L"Only Western European characters can be used here.", false},
               std::move(accept));
}

std::filesystem::path ChoosePdfToOpen()
{
    return TesselLib::FileDialog(OwnerForDialog(nullptr), TesselLib::FileDialogType::Open, L"Open",
                                 {}, kPdfFilter);
}

std::filesystem::path ChoosePdfToSave(const std::filesystem::path& suggestion)
{
    return TesselLib::FileDialog(OwnerForDialog(nullptr), TesselLib::FileDialogType::Save,
                                 L"Save As", suggestion, kPdfFilter);
}

} // namespace editor
