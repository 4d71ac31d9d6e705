// Which appearance objects a document's placed signatures share: at most one for each kind (full
// signature or initials) and each quarter turn. That is why a document holds one signature only.
// [UI thread]

#pragma once

#include "platform/sdk/document.h"

#include <array>
#include <map>
#include <vector>

inline constexpr int kNoAppearance = -1;

class SignPlacement {
public:
    // An object number, or kNoAppearance. A rotation other than 0, 90, 180 and 270 has no slot:
    // nothing is found under it, and nothing is kept.
    int Slot(bool full, int rotation) const;
    void SetSlot(bool full, int rotation, int objectNumber);

    // The object numbers in the slots of that kind, by rotation.
    std::vector<int> Appearances(bool full) const;
    // Empties every slot of that kind whose object is not among `shown`.
    void KeepOnly(bool full, const std::vector<int>& shown);

    // The gallery position of the signature that the objects show.
    int m_nPosition = 0;

private:
    using Slots = std::array<int, 4>;
    static constexpr Slots kEmpty{kNoAppearance, kNoAppearance, kNoAppearance, kNoAppearance};

    Slots m_fullSlots = kEmpty;
    Slots m_initialsSlots = kEmpty;
};

std::map<HostDoc, SignPlacement>& GetSignPlacementRegistry();

// Null when nothing is kept for the document.
SignPlacement* FindSignPlacement(HostDoc doc);
int GetSignPlacementSlot(HostDoc doc, bool full, int rotation);
void SetSignPlacementSlot(HostDoc doc, int position, bool full, int objectNumber, int rotation);
void EraseSignPlacement(HostDoc doc);
