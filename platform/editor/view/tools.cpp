#include "platform/editor/view/tools.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/view/fill_tools.h"

namespace editor {
namespace {

class HandTool : public Tool {
public:
    HandTool() : Tool(kHandTool) {}

    HCURSOR Cursor() const override { return LoadCursorW(nullptr, IDC_HAND); }

    void OnLeftDown(const PointerEvent& event) override { m_grip = event.point; }
    void OnLeftUp(const PointerEvent&) override { m_grip.reset(); }

    void OnMove(const PointerEvent& event) override
    {
        if (!(event.keys & MK_LBUTTON))
            m_grip.reset();
        if (m_grip) {
            event.view.ScrollBy(m_grip->x - event.point.x, m_grip->y - event.point.y);
            m_grip = event.point;
        }
    }

private:
    std::optional<POINT> m_grip;
};

} // namespace

Tools::Tools() : m_active(std::make_shared<HandTool>())
{
    for (const auto& tool : {m_active, std::make_shared<Tool>(kSelectTool)}) {
        tool->group = tool->type = kAnnotationTools;
        Add(tool);
    }
    AddFillTools(*this);
}

std::shared_ptr<Tool> Tools::Find(const std::string& name) const
{
    const auto found = m_tools.find(name);
    return found == m_tools.end() ? nullptr : found->second;
}

bool Tools::Activate(const std::shared_ptr<Tool>& tool, bool persistent)
{
    if (m_deactivating || !tool->IsAvailable())
        return false;
    if (tool == m_active)
        return true;
    m_active->OnLeave();
    if (const DocumentView* view = ActiveView(); view && tool->group != m_active->group)
        view->GetAnnotations().ClearSelection();
    const std::shared_ptr<Tool> old = std::exchange(m_active, tool);
    m_deactivating = true;
    old->OnDeactivate();
    m_deactivating = false;
    tool->OnActivate(persistent);
    return true;
}

void Tools::OnDocumentLeft()
{
    m_active->OnLeave();
    if (m_active->IsForOneDocument())
        m_active = Find(kHandTool);
}

} // namespace editor
