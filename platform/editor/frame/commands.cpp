/*
 * Fills a frame's ribbon with the editor's categories, panels and buttons, and maps Ctrl shortcuts
 * to those same buttons. A button's command is a set of functions that look up the frame's front
 * tab when they are called, so nothing has to be rebound when the user changes tabs. OnView builds
 * the commands that need a document, and ChooseTool builds on it for those that pick a tool. The
 * names tie the parts together: shortcuts and the copying of signature commands find their buttons
 * by name, so AddEditorCommands must have run on a ribbon first.
 */
#include "platform/editor/frame/commands.h"
#include "platform/editor/documents/opening.h"
#include "platform/editor/documents/saving.h"
#include "platform/editor/frame/frames.h"
#include "platform/editor/view/document_view.h"
#include "platform/editor/view/tools.h"

namespace editor {
namespace {

constexpr int kHomeCategory = 1;
constexpr int kFillSignCategory = 2;
// These two names are used both where the buttons are made and where their commands are copied,
// and must be the same in both.
constexpr char kRequestSignButton[] = "Home_VelmorSignature_RequestSign";
constexpr char kAgreementStatusButton[] = "Home_VelmorSignature_AgreementStatus";

// The button must be one that AddButton makes below, as RunShortcut executes what FindElement
// returns without a test. Renaming a button means renaming it here too.
struct Shortcut {
    UINT key;
    bool shift;
    const char* button;
};

// Each with Ctrl.
constexpr Shortcut kShortcuts[] = {
    {'O', false, "Home_File_Open"},
    {'S', false, "Home_File_Save"},
    {'S', true, "Home_File_SaveAs"},
    {'W', false, "Home_File_Close"},
    {'Z', false, "Home_Edit_Undo"},
    {'Y', false, "Home_Edit_Redo"},
    {'N', false, "Home_Window_New"},
    {VK_OEM_PLUS, false, "Home_View_ZoomIn"},
    {VK_OEM_MINUS, false, "Home_View_ZoomOut"},
    {VK_ADD, false, "Home_View_ZoomIn"},
    {VK_SUBTRACT, false, "Home_View_ZoomOut"},
};

// The pointers are handed on as they are; the looks below give them string literals. A look that
// leaves out the last member gets a large button.
struct ButtonLook {
    const char* name;
    const wchar_t* title;
    const wchar_t* icon;
    const wchar_t* keyTip;
    const wchar_t* description;
    bool large = true;
};

// Without a command the button is only put in place, as with the two signature buttons, whose
// commands are set elsewhere.
void AddButton(RibbonPanel& panel, const ButtonLook& look, RibbonCommand command = {})
{
    RibbonElement& button =
        panel.ribbon.AddElement(panel.elements, kRibbonButton, look.name, look.title);
    button.tipTitle = look.title;
    button.tipDescription = look.description;
    button.keyTip = look.keyTip;
    button.largeIcon = button.smallIcon = look.icon;
    button.large = look.large;
    button.command = std::move(command);
}

// A command for the document in the frame's front tab.
RibbonCommand OnView(Frame& frame, const std::function<void(DocumentView&)>& run,
                     const std::function<bool(DocumentView&)>& applies = {})
{
    // The functions hold the frame by reference, so it must outlive its ribbon's commands. The
    // first one uses the front view without a test and relies on the second having said that there
    // is one; a missing view makes the second say no before `applies` is asked. An empty `applies`
    // means that any front view will do.
    return {[&frame, run](void*) { run(*FrontView(frame)); },
            [&frame, applies](void*) {
                const auto view = FrontView(frame);
                return view && (!applies || applies(*view));
            }};
}

RibbonCommand ChooseTool(Frame& frame, const std::string& name)
{
    // The tool is looked up by name at each use, and what Find returns is used at once, so the
    // name must be that of a registered tool.
    RibbonCommand command = OnView(
        frame, [name](DocumentView&) { The<Tools>().Activate(The<Tools>().Find(name)); },
        [name](DocumentView& view) { return The<Tools>().Find(name)->Suits(view.GetDocument()); });
    // The active tool belongs to The<Tools>(), not to the frame, so the buttons of several windows
    // show the same choice. Without a document in front no tool is shown as chosen.
    command.isChecked = [&frame, name](void*) {
        return FrontView(frame) && The<Tools>().Active()->name == name;
    };
    return command;
}

void AddFileButtons(Frame& frame, RibbonPanel& panel)
{
    AddButton(panel, {"Home_File_Open", L"Open", L"open", L"O", L"Open a PDF file (Ctrl+O)."},
              {[](void*) { ChooseAndOpenDocument(); }});
    AddButton(panel, {"Home_File_Save", L"Save", L"save", L"S", L"Save your changes (Ctrl+S)."},
              OnView(
                  frame, [](DocumentView& view) { SaveDocument(view.GetDocument()); },
                  [](DocumentView& view) {
                      // A new document can be saved even when nothing in it has changed.
                      return view.GetDocument().IsModified() || view.GetDocument().IsNew();
                  }));
    AddButton(panel,
              {"Home_File_SaveAs", L"Save As", L"save_as", L"A",
               L"Save the document under another name (Ctrl+Shift+S)."},
              OnView(frame, [](DocumentView& view) { ChooseAndSaveDocument(view.GetDocument()); }));
    // Asks for the front tab and not for a document view, so a tab that shows something else can
    // be closed too. The second function keeps the first from using a null tab.
    AddButton(panel, {"Home_File_Close", L"Close", L"close", L"C", L"Close this tab (Ctrl+W)."},
              {[&frame](void*) { frame.CloseTab(*frame.FrontTab(), Asking::Allowed); },
               [&frame](void*) { return frame.FrontTab() != nullptr; }});
}

void AddEditButtons(Frame& frame, RibbonPanel& panel)
{
    // The document's own list of steps decides whether the button applies, so it follows the front
    // document and needs no count here.
    AddButton(panel,
              {"Home_Edit_Undo", L"Undo", L"undo", L"U", L"Take back the last change (Ctrl+Z)."},
              OnView(
                  frame, [](DocumentView& view) { view.GetDocument().Undo(); },
                  [](DocumentView& view) { return !view.GetDocument().UndoSteps().empty(); }));
    AddButton(panel,
              {"Home_Edit_Redo", L"Redo", L"redo", L"Y",
               L"Make the change again that Undo took back (Ctrl+Y)."},
              OnView(
                  frame, [](DocumentView& view) { view.GetDocument().Redo(); },
                  [](DocumentView& view) { return !view.GetDocument().RedoSteps().empty(); }));
}

void AddViewButtons(Frame& frame, RibbonPanel& panel)
{
    AddButton(panel, {"Home_View_ZoomIn", L"Zoom In", L"zoom_in", L"ZI", L"Ctrl+Plus", false},
              OnView(frame, [](DocumentView& view) { view.StepZoom(1); }));
    AddButton(panel, {"Home_View_ZoomOut", L"Zoom Out", L"zoom_out", L"ZO", L"Ctrl+Minus", false},
              OnView(frame, [](DocumentView& view) { view.StepZoom(-1); }));
    AddButton(panel,
              {"Home_View_FitWidth", L"Fit Width", L"fit_width", L"ZW",
               L"Make the page as wide as the window.", false},
              OnView(frame, [](DocumentView& view) { view.FitWidth(); }));
    const wchar_t* const turnsView = L"Turn the view. The document does not change.";
    // Only the view is told to turn, so this neither marks the document as modified nor adds an
    // undo step here.
    AddButton(panel, {"Home_View_RotateLeft", L"Rotate Left", L"rotate_left", L"L", turnsView},
              OnView(frame, [](DocumentView& view) { view.Rotate(-1); }));
    AddButton(panel, {"Home_View_RotateRight", L"Rotate Right", L"rotate_right", L"R", turnsView},
              OnView(frame, [](DocumentView& view) { view.Rotate(1); }));
}

void AddHome(Frame& frame)
{
    Ribbon& ribbon = frame.GetRibbon();
    RibbonCategory& home = ribbon.AddCategory("Ribbon_Category_Home", kHomeCategory, L"Home", L"H");
    AddFileButtons(frame, ribbon.AddPanel(home, "Home_Panel_File", L"File"));

    AddEditButtons(frame, ribbon.AddPanel(home, "Home_Panel_Edit", L"Edit"));

    RibbonPanel& tools = ribbon.AddPanel(home, "Home_Panel_Tools", L"Tools");
    AddButton(tools, {"Home_Tools_HandMenuItem", L"Hand", L"hand", L"H", L"Drag the pages around."},
              ChooseTool(frame, kHandTool));
    AddButton(
        tools,
        {"Home_Tools_Select", L"Select", L"select", L"V", L"Select what was placed on a page."},
        ChooseTool(frame, kSelectTool));

    AddViewButtons(frame, ribbon.AddPanel(home, "Home_Panel_View", L"View"));

    // Opening a window needs no document, so this command does not go through OnView.
    AddButton(
        ribbon.AddPanel(home, "Home_Panel_Window", L"Window"),
        {"Home_Window_New", L"New Window", L"new_window", L"N", L"Open another window (Ctrl+N)."},
        {[](void*) { The<Frames>().Open(); }});

    RibbonPanel& signature = ribbon.AddPanel(home, "Home_Panel_VelmorSignature", L"Velmor Sign");
    // Neither button gets a command here: a plug-in supplies it, and CopySignatureCommands carries
    // it over to later frames.
    AddButton(signature, {kRequestSignButton, L"Request Signatures", L"Velmor_Sign_Panel_Request",
                          L"Q", L"Send this document to others to sign."});
    AddButton(signature, {kAgreementStatusButton, L"Agreement Status", L"Velmor_Sign_Panel_Status",
                          L"G", L"See how far your agreements have come."});
}

void AddFillAndSign(Frame& frame)
{
    Ribbon& ribbon = frame.GetRibbon();
    RibbonCategory& category =
        ribbon.AddCategory("Ribbon_Category_FillSign", kFillSignCategory, L"Fill & Sign", L"F");

    RibbonPanel& text = ribbon.AddPanel(category, "Sign_Panel_FillText", L"Fill");
    AddButton(text,
              {"Sign_Fill_Text", L"Add Text", L"fill_text", L"T", L"Click a page to write on it."},
              ChooseTool(frame, kTextTool));
    AddButton(
        text,
        {"Sign_Fill_Date", L"Add Date", L"fill_date", L"D", L"Click a page to add today's date."},
        ChooseTool(frame, kDateTool));

    RibbonPanel& marks = ribbon.AddPanel(category, "Sign_Panel_Fill", L"Marks");
    AddButton(
        marks,
        {"Sign_Fill_Check", L"Check", L"fill_check", L"K", L"Click a box to check it.", false},
        ChooseTool(frame, kCheckTool));
    AddButton(
        marks,
        {"Sign_Fill_Cross", L"Cross", L"fill_cross", L"X", L"Click a box to cross it.", false},
        ChooseTool(frame, kCrossTool));

    // The editor has no command for this gallery; a plug-in that brings one shows the panel.
    RibbonPanel& signatures = ribbon.AddPanel(category, "Sign_Panel_ZuzArur", L"Signatures");
    signatures.visible = false;
    ribbon.AddElement(signatures.elements, kRibbonGallery, "Sign_ZuzArur_Style", L"Signatures");
}

} // namespace

void AddEditorCommands(Frame& frame)
{
    AddHome(frame);
    // This category gets no panels here.
    frame.GetRibbon().AddCategory("Ribbon_Category_Velmor_Sign", kRibbonCategoryVelmorSign,
                                  L"Velmor Sign", L"S");
    AddFillAndSign(frame);
}

void CopySignatureCommands(Ribbon& from, Ribbon& to)
{
    // Both ribbons must already have the two buttons. The commands of `to` are replaced whatever
    // they were, also by empty ones when `from` has not been served yet, while `from` keeps its
    // own.
    for (const char* name : {kRequestSignButton, kAgreementStatusButton})
        to.FindElement(name)->command = from.FindElement(name)->command;
}

void RunShortcut(Frame& frame, UINT virtualKey)
{
    // GetKeyState is negative while a key is down, so zero or more means that Ctrl is up.
    if (GetKeyState(VK_CONTROL) >= 0)
        return;
    for (const Shortcut& shortcut : kShortcuts) {
        // Shift has to match exactly: Ctrl+S saves, Ctrl+Shift+S goes on to the next row and saves
        // under another name, and Ctrl+Shift+O finds no row and does nothing. Letters compare
        // directly, as their virtual key codes are their capital characters.
        if (shortcut.key == virtualKey && shortcut.shift == (GetKeyState(VK_SHIFT) < 0))
            return frame.GetRibbon().FindElement(shortcut.button)->Execute();
    }
}

} // namespace editor
