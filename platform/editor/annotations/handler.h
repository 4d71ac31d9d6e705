// What stands behind a HostAnnotHandler: a plug-in's callbacks, with the base operations in the
// slots that it left empty. [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/sdk/annot_handler.h"

namespace editor {
class AnnotationHandler;
}
HOST_HANDLE_OBJECT(HostAnnotHandler, editor::AnnotationHandler);
HOST_HANDLE_OBJECT(HostAnnotHandlerInterface, editor::AnnotationHandler);

namespace editor {

using Slots = AnnotHandlerCallbacks;

class AnnotationHandler : public std::enable_shared_from_this<AnnotationHandler> {
public:
    explicit AnnotationHandler(const Slots& slots);

    // `handler.Call(&Slots::OnSelect, annot)`
    template <class Slot>
    auto Call(Slot Slots::*slot, auto... arguments) const
    {
        return (m_slots.*slot)(m_self.get(), arguments...);
    }

    std::string Text(Slots::TextQuestion Slots::*slot) const;
    std::wstring TypeName() const;
    HostAnnotHandlerInterface Interface() const { return m_interface.get(); }

private:
    Slots m_slots;
    // The host's own first argument of every callback.
    Loan<HostAnnotHandler> m_self{*this};
    Loan<HostAnnotHandlerInterface> m_interface{*this};
};

struct AnnotationHandlers : Component {
    // Null when no handler loads that subtype now.
    std::shared_ptr<AnnotationHandler> For(std::string_view subtype) const;

    std::vector<std::shared_ptr<AnnotationHandler>> registered;
};

} // namespace editor
