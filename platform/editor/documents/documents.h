// The documents that are shown in tabs, which of them is active, and the events that tell the
// plug-ins. [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/documents/document.h"
#include "platform/editor/frame/event_records.h"

#include <atomic>

namespace editor {

class Documents : public Component {
public:
    // In a new tab of the active frame, or of a new one when there is none.
    void Show(const std::shared_ptr<Document>& document, bool activate = true);
    // In the tab of `old`, at the same place in its pages. `old` closes, unasked.
    void ShowInPlaceOf(const std::shared_ptr<Document>& document, Document& old);

    // Null when no tab shows that file.
    std::shared_ptr<Document> FindShown(const std::filesystem::path& path) const;
    // Null when the front tab is no document. [any thread]
    HostDoc ActiveHandle() const { return m_active; }

    // Called by the views.
    void OnActivated(const Document& document);
    void OnDeactivated(const Document& document);
    void OnClosing(const Document& document);

    void BeforePluginsUnload() override;

    EventRecords<DocEventCallbacks> events;

private:
    std::atomic<HostDoc> m_active = nullptr;
};

// That of the active document, or null.
DocumentView* ActiveView();

} // namespace editor
