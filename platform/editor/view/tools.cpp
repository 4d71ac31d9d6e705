#include "platform/editor/view/tools.h"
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
    Add(m_active);
    Add(std::make_shared<Tool>(kSelectTool));
    AddFillTools(*this);
}

std::shared_ptr<Tool> Tools::Find(std::string_view name) const
{
    const auto found = std::ranges::find(m_tools, name, &Tool::name);
    return found == m_tools.end() ? nullptr : *found;
}

void Tools::Activate(std::shared_ptr<Tool> tool)
{
    m_active = std::move(tool);
}

} // namespace editor
