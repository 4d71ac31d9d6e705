// What the pointer does on the pages. One tool is active for the whole editor. [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/view/document_view.h"
#include "platform/sdk/tool.h"

#include <map>

namespace editor {
class Tool;
}
HOST_HANDLE_OBJECT(HostTool, editor::Tool);

namespace editor {

inline constexpr const char* kHandTool = kHandToolName;
inline constexpr const char* kSelectTool = kAnnotToolName;
inline constexpr char kTextTool[] = "Fill Text";
inline constexpr char kDateTool[] = "Fill Date";
inline constexpr char kCheckTool[] = "Fill Check";
inline constexpr char kCrossTool[] = "Fill Cross";

struct PointerEvent {
    DocumentView& view;
    // Under the pointer; null between the pages.
    PageView* page;
    POINT point;
    // The MK_ bits.
    UINT keys;
};

class Tool : public std::enable_shared_from_this<Tool> {
public:
    explicit Tool(std::string toolName) : name(std::move(toolName)) {}
    virtual ~Tool() = default;

    HostTool Handle() const { return m_loan.get(); }

    virtual bool IsAvailable() const { return true; }
    // Such a tool gives way to the hand when its document is left.
    virtual bool IsForOneDocument() const { return false; }
    // Such a tool, not the annotations' handlers, gets the mouse over annotations.
    virtual bool DragsAnnotations() const { return false; }
    virtual bool Suits(const Document&) const { return true; }
    // Null leaves the cursor to the tool's own handlers.
    virtual HCURSOR Cursor() const { return LoadCursorW(nullptr, IDC_ARROW); }

    virtual void OnActivate(bool /*persistent*/) {}
    virtual void OnDeactivate() {}
    virtual void OnLeftDown(const PointerEvent&) {}
    virtual void OnLeftUp(const PointerEvent&) {}
    virtual void OnMove(const PointerEvent&) {}
    // The pointer has gone, or is needed elsewhere.
    virtual void OnLeave() {}
    virtual void OnViewMoved(DocumentView&) {}
    // Over the pages, in client pixels; `dc` is clipped to what is being repainted.
    virtual void Paint(DocumentView&, HDC) {}

    const std::string name;
    // See platform/sdk/tool.h.
    std::string group;
    std::string type;

private:
    const Loan<HostTool> m_loan{*this};
};

class Tools : public Component {
public:
    // With the editor's own tools, and the hand active.
    Tools();

    // In place of an earlier one of the same name.
    void Add(const std::shared_ptr<Tool>& tool) { m_tools[tool->name] = tool; }
    // For one that may never be added.
    void Keep(std::shared_ptr<Tool> tool) { m_kept.push_back(std::move(tool)); }
    // Null when there is none of that name.
    std::shared_ptr<Tool> Find(const std::string& name) const;

    const std::shared_ptr<Tool>& Active() const { return m_active; }
    // False when it is unavailable, or asked for by the tool that is being deactivated.
    bool Activate(const std::shared_ptr<Tool>& tool, bool persistent = true);
    void ActivateHand() { Activate(Find(kHandTool)); }
    void OnDocumentLeft();

private:
    std::map<std::string, std::shared_ptr<Tool>> m_tools;
    std::vector<std::shared_ptr<Tool>> m_kept;
    std::shared_ptr<Tool> m_active;
    bool m_deactivating = false;
};

} // namespace editor
