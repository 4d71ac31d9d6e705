// What the pointer does on the pages. One tool is active for the whole editor. [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/view/document_view.h"

namespace editor {

inline constexpr char kHandTool[] = "Hand";
inline constexpr char kSelectTool[] = "Select";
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

class Tool {
public:
    explicit Tool(std::string toolName) : name(std::move(toolName)) {}
    virtual ~Tool() = default;

    virtual bool Suits(const Document&) const { return true; }
    // Null leaves the cursor to the tool's own handlers.
    virtual HCURSOR Cursor() const { return LoadCursorW(nullptr, IDC_ARROW); }

    virtual void OnLeftDown(const PointerEvent&) {}
    virtual void OnLeftUp(const PointerEvent&) {}
    virtual void OnMove(const PointerEvent&) {}
    // Over the pages, in client pixels; `dc` is clipped to what is being repainted.
    virtual void Paint(DocumentView&, HDC) {}

    const std::string name;
};

class Tools : public Component {
public:
    // With the editor's own tools, and the hand active.
    Tools();

    void Add(std::shared_ptr<Tool> tool) { m_tools.push_back(std::move(tool)); }
    // Null when there is none of that name.
    std::shared_ptr<Tool> Find(std::string_view name) const;

    const std::shared_ptr<Tool>& Active() const { return m_active; }
    void Activate(std::shared_ptr<Tool> tool);

private:
    std::vector<std::shared_ptr<Tool>> m_tools;
    std::shared_ptr<Tool> m_active;
};

} // namespace editor
