// How the plug-in reaches the host.
//
// The host's operations come in families. A family has a category number, and each of its
// operations a selector. One HOST_OPERATION line declares an operation; the plug-in's typed call
// and the editor's table entry both come from that line, so a mismatch does not compile.
//
// Unless an operation's comment says otherwise:
//  - an int result that tells success is non-zero on success, and a failed call gives 0 or null;
//  - a handle from an operation named ...New belongs to the caller, who holds it in a guard;
//  - any other handle, and any text that comes back as a pointer, belongs to the host;
//  - an operation that fills a string takes the address of a string that the caller made.
// Each family says on which threads it may be called.

#pragma once

#include <cstdint>
#include <utility>

// An opaque handle that converts to no other handle.
#define HOST_HANDLE(Name) using Name = struct Name##Opaque*

// A handle that operations on its base handle accept too, as a dictionary is a PDF object.
#define HOST_BASE_HANDLE(Name)                                                                     \
    struct Name##Opaque {};                                                                        \
    HOST_HANDLE(Name)
#define HOST_DERIVED_HANDLE(Name, Base)                                                            \
    struct Name##Opaque : Base##Opaque {};                                                         \
    HOST_HANDLE(Name)

HOST_HANDLE(HostPluginId);

// Any function of the host or of a published table; it is cast to its real type to be called.
using HostFunction = void (*)();

struct HostTableManager {
    void* reserved;
    HostFunction (*GetEntry)(int category, int selector, HostPluginId plugin);
};

// What the host hands over at set-up. Written once, before any operation is called.
struct HostConnection {
    HostTableManager* manager = nullptr;
    HostPluginId plugin = nullptr;
};
inline HostConnection g_hostConnection;

template <int Category, int Selector, class Signature>
struct HostOperationEntry {
    using Function = Signature*;
    static constexpr int kCategory = Category;
    static constexpr int kSelector = Selector;

    // The host may exchange an entry at any time, so none is kept.
    static Function Fetch()
    {
        return reinterpret_cast<Function>(
            g_hostConnection.manager->GetEntry(Category, Selector, g_hostConnection.plugin));
    }
};

template <int Category, int Selector, class Signature>
struct HostOperation;

template <int Category, int Selector, class Result, class... Parameters>
struct HostOperation<Category, Selector, Result(Parameters...)>
    : HostOperationEntry<Category, Selector, Result(Parameters...)> {
    Result operator()(Parameters... arguments) const { return this->Fetch()(arguments...); }
};

template <int Category, int Selector, class Result, class... Parameters>
struct HostOperation<Category, Selector, Result(Parameters..., ...)>
    : HostOperationEntry<Category, Selector, Result(Parameters..., ...)> {
    template <class... Values>
    Result operator()(Parameters... arguments, Values... values) const
    {
        return this->Fetch()(arguments..., values...);
    }
};

#define HOST_FAMILY(Family, category) inline constexpr int kHostCategory##Family = category

#define HOST_OPERATION(Family, selector, Result, Name, Parameters)                                 \
    inline constexpr HostOperation<kHostCategory##Family, selector, Result Parameters> Name {}

// Owns one handle and gives it back to the host with the operation `Destroy`.
template <class Handle, const auto& Destroy>
class HostGuard {
public:
    HostGuard() = default;
    explicit HostGuard(Handle handle) : m_handle(handle) {}
    HostGuard(HostGuard&& other) noexcept : m_handle(other.release()) {}
    HostGuard& operator=(HostGuard&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~HostGuard() { reset(); }

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // For an operation that fills the object, or stores a new handle in an empty guard.
    Handle* put() { return &m_handle; }

    // For an operation that takes the handle over.
    [[nodiscard]] Handle release() { return std::exchange(m_handle, nullptr); }

    void reset(Handle handle = nullptr)
    {
        if (const Handle old = std::exchange(m_handle, handle))
            Destroy(old);
    }

private:
    Handle m_handle = nullptr;
};
