// A plug-in's tool: the editor's pointer events, told through its record as platform/sdk/tool.h
// promises.

#include "platform/editor/annotations/drag_feedback.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/view/tools.h"

namespace editor {
namespace {

using ToolSlots = SignToolCallbacks;

class PluginTool : public Tool {
public:
    PluginTool(const char* toolName, const ToolSlots& slots) : Tool(toolName), m_slots(slots) {}

    bool IsAvailable() const override { return !Call(&ToolSlots::IsUnavailable); }
    bool IsForOneDocument() const override { return true; }
    bool DragsAnnotations() const override { return true; }
    HCURSOR Cursor() const override { return nullptr; }

    void OnActivate(bool persistent) override
    {
        m_persistent = persistent;
        Call(&ToolSlots::OnActivate, uint32_t{persistent});
    }

    void OnDeactivate() override { Call(&ToolSlots::OnDeactivate); }

    void OnMove(const PointerEvent& event) override
    {
        if (m_press && GetCapture() != event.view.Hwnd())
            EndPress();
        if (!m_press)
            Hover(event);
        else if (event.keys & MK_LBUTTON)
            Drag(event);
    }

    void OnLeftDown(const PointerEvent& event) override
    {
        if (!event.page || ActiveView() != &event.view)
            return;
        if (!IsAt(event))
            Hover({event.view, event.page, event.point, event.keys & ~UINT{MK_LBUTTON}});
        const std::shared_ptr<DocumentView> view = event.view.shared_from_this();
        if (Call(&ToolSlots::OnLButtonDown, event.page->Handle(), event.keys, event.point) &&
            ActiveView() == view.get())
            m_press = Press{event.page, event.point};
    }

    void OnLeftUp(const PointerEvent& event) override
    {
        if (!m_press)
            return;
        Drag({event.view, event.page, event.point, event.keys | MK_LBUTTON});
        const Press press = *m_press;
        EndPress();
        Call(&ToolSlots::OnLButtonUp, press.page->Handle(), event.keys, &press.point);
        if (!m_persistent && The<Tools>().Active().get() == this)
            The<Tools>().ActivateHand();
    }

    void OnLeave() override
    {
        EndPress();
        if (const PageView* page = std::exchange(m_hovered, nullptr))
            Call(&ToolSlots::ErasePreview, page->Handle());
    }

    void OnViewMoved(DocumentView& view) override
    {
        if (!m_hovered || &m_hovered->View() != &view || m_press)
            return;
        OnLeave();
        m_hovered = view.PageAt(m_point);
        if (m_hovered)
            Call(&ToolSlots::OnMouseHover, m_hovered->Handle(), 0u, int16_t{0}, m_point);
        else
            SetCursor(Tool::Cursor());
    }

    void Paint(DocumentView& view, HDC dc) override
    {
        const HostPaintContext context{view.Hwnd(), dc};
        if (ActiveView() == &view)
            Call(&ToolSlots::OnPaint, &context);
    }

private:
    struct Press {
        PageView* page;
        // Stays at the press until the pointer has really been dragged.
        POINT point;
        bool dragged = false;
    };

    template <class Result, class... Parameters>
    Result Call(Result (*ToolSlots::*slot)(void*, Parameters...), auto... arguments) const
    {
        return m_slots.*slot ? (m_slots.*slot)(Handle(), arguments...) : Result();
    }

    bool IsAt(const PointerEvent& event) const
    {
        return m_hovered == event.page && m_point.x == event.point.x && m_point.y == event.point.y;
    }

    void Hover(const PointerEvent& event)
    {
        const bool enabled =
            ActiveView() == &event.view && (!m_slots.IsEnabled || Call(&ToolSlots::IsEnabled));
        PageView* page = enabled ? event.page : nullptr;
        if (page != m_hovered)
            OnLeave();
        m_hovered = page;
        m_point = event.point;
        // A button that is down was pressed elsewhere.
        const UINT keys = event.keys & ~UINT{MK_LBUTTON};
        if (!page || !Call(&ToolSlots::OnMouseMove, page->Handle(), keys, event.point))
            SetCursor(Tool::Cursor());
    }

    void Drag(const PointerEvent& event)
    {
        const bool moved = event.point.x != m_press->point.x || event.point.y != m_press->point.y;
        if (!(m_press->dragged ? moved : IsDrag(m_press->point, event.point)))
            return;
        m_press = Press{m_press->page, event.point, true};
        const PageView* page = Call(&ToolSlots::IsDragging) ? m_press->page : event.page;
        if (page)
            Call(&ToolSlots::OnMouseMove, page->Handle(), event.keys, event.point);
    }

    void EndPress()
    {
        if (const auto press = std::exchange(m_press, std::nullopt))
            press->page->View().Feedback().Erase();
    }

    const ToolSlots m_slots;
    bool m_persistent = true;
    // Pages of the active document; OnLeave comes before that changes.
    std::optional<Press> m_press;
    PageView* m_hovered = nullptr;
    POINT m_point{};
};

} // namespace

HOST_IMPLEMENTATION(HostTool, HostToolNew, (const char* name, const SignToolCallbacks* callbacks))
{
    if (!name || !callbacks || callbacks->header.size < sizeof *callbacks)
        return nullptr;
    const auto tool = std::make_shared<PluginTool>(name, *callbacks);
    The<Tools>().Keep(tool);
    return tool->Handle();
}

HOST_IMPLEMENTATION(void, HostToolGetName, (HostTool tool, HostByteString* name))
{
    Use(*name) = Use(tool).name;
}

HOST_IMPLEMENTATION(void, HostToolSetGroupName, (HostTool tool, const char* group))
{
    Use(tool).group = group;
}

HOST_IMPLEMENTATION(void, HostToolSetTypeName, (HostTool tool, const char* type))
{
    Use(tool).type = type;
}

HOST_IMPLEMENTATION(void, HostAppRegisterTool, (HostTool tool))
{
    The<Tools>().Add(Use(tool).shared_from_this());
}

HOST_IMPLEMENTATION(HostTool, HostAppGetToolByName, (const char* name))
{
    const std::shared_ptr<Tool> tool = The<Tools>().Find(name);
    return tool ? tool->Handle() : nullptr;
}

HOST_IMPLEMENTATION(HostTool, HostAppGetActiveTool, ())
{
    return The<Tools>().Active()->Handle();
}

HOST_IMPLEMENTATION(int, HostAppSetActiveTool, (HostTool tool, int persistent))
{
    return The<Tools>().Activate(Use(tool).shared_from_this(), persistent);
}

} // namespace editor
