// How the host operations on PDF handles keep other threads out.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/editor/engine/engine.h"

namespace editor {

// The object behind a handle, with the engine locked for as long as this lives: in
// `Held(doc)->PageCount()`, to the end of the statement. So no document closes meanwhile.
template <class Handle>
class Held {
public:
    explicit Held(Handle handle) : m_object(Share(handle)) {}

    ObjectOf<Handle>* operator->() const { return m_object.get(); }
    ObjectOf<Handle>& operator*() const { return *m_object; }

private:
    std::unique_lock<std::recursive_mutex> m_lock = LockEngine();
    std::shared_ptr<ObjectOf<Handle>> m_object;
};

} // namespace editor
