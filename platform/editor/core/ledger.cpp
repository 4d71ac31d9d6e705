/*
 * Keeps one process-wide book of the handles in use, each an invented number that stands for an
 * object, its type and its owner. Enter adds an entry, Find turns a handle back into its object,
 * PassToEditor changes the owner, and Remove strikes the entry out. Misuse is written down as a
 * fault; Find and PassToEditor also throw, while Remove only records. Audit hands over the faults
 * together with the leaks. One lock guards all of it.
 */
#include "platform/editor/core/ledger.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace editor::ledger {
namespace {

struct Entry {
    const std::type_info* type;
    const char* name;
    std::shared_ptr<void> object;
    Owner owner;
};

struct Book {
    std::mutex lock;
    std::unordered_map<const void*, Entry> entries;
    std::vector<std::string> faults;
    uintptr_t lastHandle = 0x10000;
};

// Never destroyed: static objects of a plug-in may release handles while the process ends.
Book& TheBook()
{
    static Book& book = *new Book;
    return book;
}

// Null, with the misuse recorded, unless the handle is live and of that kind.
Entry* LiveEntry(Book& book, Kind kind, const void* handle, const char* action)
{
    // The caller holds the lock, so faults are added directly: RecordFault would lock the same
    // non-recursive mutex again. The type_info objects are compared by value, since two modules
    // may each have their own for one type.
    const auto found = book.entries.find(handle);
    if (found == book.entries.end())
        book.faults.push_back(std::string(kind.name) + " " + action + " after its release");
    else if (*found->second.type != kind.type)
        book.faults.push_back(std::string(found->second.name) + " " + action + " as " + kind.name);
    else
        return &found->second;
    return nullptr;
}

Entry* OwnedEntry(Book& book, Kind kind, const void* handle, Owner owner, const char* action)
{
    Entry* entry = LiveEntry(book, kind, handle, action);
    // The entry stays in the book, so the rightful owner can still release it.
    if (entry && entry->owner != owner) {
        book.faults.push_back(std::string(kind.name) + " " + action + ", but not by its owner");
        return nullptr;
    }
    return entry;
}

} // namespace

void* Enter(Kind kind, std::shared_ptr<void> object, Owner owner)
{
    if (!object)
        return nullptr;
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    // Counted up and not taken from the object's address, so a handle used after its release finds
    // no entry instead of a newer object.
    void* handle = reinterpret_cast<void*>(book.lastHandle += alignof(std::max_align_t));
    book.entries.emplace(handle, Entry{&kind.type, kind.name, std::move(object), owner});
    return handle;
}

std::shared_ptr<void> Find(Kind kind, const void* handle)
{
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    // Null throws without a fault being recorded. The owner does not matter here: both sides may
    // use a live handle.
    const Entry* entry = handle ? LiveEntry(book, kind, handle, "used") : nullptr;
    if (!entry)
        throw BadHandle(kind.name);
    // A shared copy, so the object outlasts the caller's use even if another thread removes the
    // handle meanwhile.
    return entry->object;
}

void PassToEditor(Kind kind, const void* handle)
{
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    Entry* entry = handle ? OwnedEntry(book, kind, handle, Owner::Plugin, "handed over") : nullptr;
    if (!entry)
        throw BadHandle(kind.name);
    // From here on a release by the plug-in is a fault and leaves the entry in place.
    entry->owner = Owner::Editor;
}

void Remove(Kind kind, const void* handle, Owner remover)
{
    if (!handle)
        return;
    // Declared before the lock, because the object's destructor may end loans of its own.
    std::shared_ptr<void> object;
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    if (Entry* entry = OwnedEntry(book, kind, handle, remover, "released")) {
        object = std::move(entry->object);
        book.entries.erase(handle);
    }
}

void RecordFault(const std::string& fault)
{
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    book.faults.push_back(fault);
}

std::vector<std::string> Audit()
{
    // Declared before the guard, so the leaked objects are let go after the lock is free and their
    // destructors may enter the ledger again.
    std::vector<std::shared_ptr<void>> leaked;
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    std::erase_if(book.entries, [&](const auto& pair) {
        const Entry& entry = pair.second;
        if (entry.owner != Owner::Plugin)
            return false;
        book.faults.push_back(std::string(entry.name) + " never released");
        leaked.push_back(entry.object);
        return true;
    });
    // Leaves an empty list, so each fault is reported once.
    return std::exchange(book.faults, {});
}

Counts Count()
{
    Counts counts;
    Book& book = TheBook();
    const std::lock_guard guard(book.lock);
    // What the plug-ins own counts as given, the rest as lent. Right after an Audit, given is 0
    // unless new handles were entered.
    for (const auto& [handle, entry] : book.entries)
        ++(entry.owner == Owner::Plugin ? counts.given : counts.lent);
    return counts;
}

} // namespace editor::ledger
