// The ledger of every handle that the editor has handed to a plug-in.
//
// A handle is a number that is never used twice, so a stale one cannot reach another object. A
// handle is either given, and the plug-in must release it, or lent for as long as a Loan lives.
// Misuse fails the operation and is recorded; tests fail on what Audit reports. Thread-safe; the
// objects behind the handles are not, unless they say so.

#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace editor {

// Says which of the editor's classes stands behind a handle. Write it in the global namespace.
#define HOST_HANDLE_OBJECT(Handle, Class)                                                          \
    template <>                                                                                    \
    struct editor::HandleTraits<Handle> {                                                          \
        using Object = Class;                                                                      \
        static constexpr const char* kName = #Handle;                                              \
    }

template <class Handle>
struct HandleTraits;

template <class Handle>
using ObjectOf = typename HandleTraits<Handle>::Object;

// Ends an operation that was given a null, stale or foreign handle.
struct BadHandle : std::runtime_error {
    using runtime_error::runtime_error;
};

namespace ledger {

struct Kind {
    const std::type_info& type;
    const char* name;
};

template <class Handle>
Kind KindOf()
{
    return {typeid(ObjectOf<Handle>), HandleTraits<Handle>::kName};
}

enum class Owner { Plugin, Editor };

void* Enter(Kind kind, std::shared_ptr<void> object, Owner owner);
std::shared_ptr<void> Find(Kind kind, const void* handle);
void PassToEditor(Kind kind, const void* handle);
void Remove(Kind kind, const void* handle, Owner remover);

// Notes a misuse that the ledger cannot see by itself.
void RecordFault(const std::string& fault);

// Every misuse since the last audit, and every handle that a plug-in still owns; clears both.
std::vector<std::string> Audit();

// The handles live now: given to a plug-in and not yet released, and lent by the editor.
struct Counts {
    size_t given = 0;
    size_t lent = 0;
};
Counts Count();

} // namespace ledger

// A new handle that the plug-in must release; null for a null object.
template <class Handle>
Handle Give(std::shared_ptr<ObjectOf<Handle>> object)
{
    return static_cast<Handle>(
        ledger::Enter(ledger::KindOf<Handle>(), std::move(object), ledger::Owner::Plugin));
}

template <class Handle, class... Arguments>
Handle GiveNew(Arguments&&... arguments)
{
    return Give<Handle>(std::make_shared<ObjectOf<Handle>>(std::forward<Arguments>(arguments)...));
}

// The object behind a handle. A null handle throws BadHandle too, but is not counted as misuse.
template <class Handle>
std::shared_ptr<ObjectOf<Handle>> Share(Handle handle)
{
    return std::static_pointer_cast<ObjectOf<Handle>>(
        ledger::Find(ledger::KindOf<Handle>(), handle));
}

template <class Handle>
ObjectOf<Handle>& Use(Handle handle)
{
    return *Share(handle);
}

// Ends a given handle; a null one is ignored.
template <class Handle>
void Release(Handle handle)
{
    ledger::Remove(ledger::KindOf<Handle>(), handle, ledger::Owner::Plugin);
}

// A handle that the editor owns: valid until the loan ends, and never the plug-in's to release.
template <class Handle>
class Loan {
public:
    using Object = ObjectOf<Handle>;

    Loan() = default;

    // Lends an object that outlives the loan, usually because the loan is a member of it.
    explicit Loan(Object& object) : Loan(std::shared_ptr<Object>(std::shared_ptr<void>(), &object))
    {
    }

    // Lends an object and keeps it alive.
    explicit Loan(std::shared_ptr<Object> object)
        : m_handle(static_cast<Handle>(
              ledger::Enter(ledger::KindOf<Handle>(), std::move(object), ledger::Owner::Editor)))
    {
    }

    // Takes a given handle over from the plug-in, which may go on using it while the loan lasts.
    static Loan Take(Handle handle)
    {
        ledger::PassToEditor(ledger::KindOf<Handle>(), handle);
        Loan loan;
        loan.m_handle = handle;
        return loan;
    }

    Loan(Loan&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Loan& operator=(Loan other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Loan() { ledger::Remove(ledger::KindOf<Handle>(), m_handle, ledger::Owner::Editor); }

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    Handle m_handle = nullptr;
};

} // namespace editor
