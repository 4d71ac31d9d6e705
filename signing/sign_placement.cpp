/*
 * Keeps, for each document, the object numbers of the appearances its placed signatures share, in
 * four slots for each kind. A process-wide map holds the records: setting a slot creates one,
 * while lookups never do. Rotations are turned into slot indexes in one place, so a rotation
 * without a slot reads as kNoAppearance and is ignored on writing.
 */
#include "signing/sign_placement.h"

#include <algorithm>
#include <optional>

namespace {

// 0, 90, 180 and 270 give 0 to 3; -90, 45 and 360 give nothing.
std::optional<size_t> SlotIndex(int rotation)
{
    if (rotation < 0 || rotation >= 360 || rotation % 90 != 0)
        return std::nullopt;
    return rotation / 90;
}

} // namespace

int SignPlacement::Slot(bool full, int rotation) const
{
    const auto index = SlotIndex(rotation);
    return index ? (full ? m_fullSlots : m_initialsSlots)[*index] : kNoAppearance;
}

void SignPlacement::SetSlot(bool full, int rotation, int objectNumber)
{
    if (const auto index = SlotIndex(rotation))
        (full ? m_fullSlots : m_initialsSlots)[*index] = objectNumber;
}

std::vector<int> SignPlacement::Appearances(bool full) const
{
    const Slots& slots = full ? m_fullSlots : m_initialsSlots;
    std::vector<int> numbers(slots.begin(), slots.end());
    // Empty slots are dropped, so a number's place in the result does not tell its rotation: slots
    // {-1, 12, -1, 15} give {12, 15}.
    std::erase(numbers, kNoAppearance);
    return numbers;
}

void SignPlacement::KeepOnly(bool full, const std::vector<int>& shown)
{
    for (int& slot : full ? m_fullSlots : m_initialsSlots) {
        if (std::ranges::count(shown, slot) == 0)
            slot = kNoAppearance;
    }
}

std::map<HostDoc, SignPlacement>& GetSignPlacementRegistry()
{
    static std::map<HostDoc, SignPlacement> registry;
    return registry;
}

SignPlacement* FindSignPlacement(HostDoc doc)
{
    auto& registry = GetSignPlacementRegistry();
    const auto found = registry.find(doc);
    return found == registry.end() ? nullptr : &found->second;
}

int GetSignPlacementSlot(HostDoc doc, bool full, int rotation)
{
    const SignPlacement* placement = FindSignPlacement(doc);
    return placement ? placement->Slot(full, rotation) : kNoAppearance;
}

void SetSignPlacementSlot(HostDoc doc, int position, bool full, int objectNumber, int rotation)
{
    // Creates the record if there is none yet, even when the rotation then turns out to have no
    // slot.
    SignPlacement& placement = GetSignPlacementRegistry()[doc];
    placement.SetSlot(full, rotation, objectNumber);
    placement.m_nPosition = position;
}

void EraseSignPlacement(HostDoc doc)
{
    GetSignPlacementRegistry().erase(doc);
}
