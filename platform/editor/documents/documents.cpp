#include "platform/editor/documents/documents.h"
#include "platform/editor/frame/frames.h"
#include "platform/editor/view/document_view.h"

namespace editor {

void Documents::Show(const std::shared_ptr<Document>& document, bool activate)
{
    Frames& frames = The<Frames>();
    Frame& frame = frames.Active() ? *frames.Active() : frames.Open();
    const auto view = std::make_shared<DocumentView>(frame, document);
    frame.AddTab(view);
    if (activate)
        frame.BringToFront(*view);
}

void Documents::ShowInPlaceOf(const std::shared_ptr<Document>& document, Document& old)
{
    const std::shared_ptr<DocumentView> oldView = old.View()->shared_from_this();
    Frame& frame = oldView->GetFrame();
    const auto view = std::make_shared<DocumentView>(frame, document);
    frame.AddTab(view, oldView.get());
    view->TakePositionFrom(*oldView);
    // Its neighbour comes to the front if it was there.
    frame.CloseTab(*oldView, Asking::Never);
}

std::shared_ptr<Document> Documents::FindShown(const std::filesystem::path& path) const
{
    for (const auto& frame : The<Frames>().All()) {
        for (const auto& tab : frame->Tabs()) {
            const auto* view = dynamic_cast<DocumentView*>(tab.get());
            if (view && view->GetDocument().IsAt(path))
                return view->GetDocument().shared_from_this();
        }
    }
    return nullptr;
}

void Documents::OnActivated(const Document& document)
{
    m_active = document.Handle();
    events.Send(&DocEventCallbacks::OnActivated, nullptr, document.Handle());
}

void Documents::OnDeactivated(const Document& document)
{
    if (document.IsClosed())
        return;
    events.Send(&DocEventCallbacks::OnDeactivated, nullptr, document.Handle());
    m_active = nullptr;
}

// Plug-ins forget what they hold about a document only when it is the active one.
void Documents::OnClosing(const Document& document)
{
    const HostDoc handle = document.Handle();
    const HostDoc previous = m_active.exchange(handle);
    events.Send(&DocEventCallbacks::OnViewClosing, nullptr, handle);
    events.Send(&DocEventCallbacks::OnClosing, nullptr, handle);
    m_active = previous == handle ? nullptr : previous;
}

void Documents::BeforePluginsUnload()
{
    The<Frames>().CloseAll();
    events.Clear();
}

DocumentView* ActiveView()
{
    const HostDoc active = The<Documents>().ActiveHandle();
    return active ? Use(active).View() : nullptr;
}

HOST_IMPLEMENTATION(HostDoc, HostAppGetActiveDoc, ())
{
    return The<Documents>().ActiveHandle();
}

HOST_IMPLEMENTATION(int, HostAppRegisterDocEvents, (const DocEventCallbacks* callbacks))
{
    return The<Documents>().events.Add(callbacks);
}

} // namespace editor
