// The sign manager's records of placed signatures.

#include "plugin/app/app.h"
#include "plugin/base/files.h"
#include "signing/gallery_choice.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"

namespace {

bool BelongsTo(const SignAnnotEntry& entry, HostDoc doc)
{
    return HostViewAnnotGetDoc(entry.m_hAnnot) == doc;
}

// Unprotected signatures share one file, so the path alone does not tell them apart.
bool ShowsChoice(const SignAnnotEntry& entry, const GalleryChoice& choice)
{
    // Null when the gallery item has no object of the entry's kind; the entry then does not show
    // the choice.
    const HostSignObj stored = PartOf(*choice.item, PartFor(entry.m_bFull)).signObj.get();
    // All three must agree. An entry placed at revision 3 no longer matches once the item is at
    // revision 4, even with the same position and file.
    return stored && entry.m_nPosition == choice.Position() &&
           entry.m_nRevision == choice.item->m_nRevision &&
           ComparePaths(GetSignObjPath(stored), entry.m_strFilePath) == 0;
}

} // namespace

// Records nothing when the position has no choice or the choice has no object.
void CVelmorSignMgr::AddSignAnnotEntry(HostViewAnnot annot, int position, bool full)
{
    const std::optional<GalleryChoice> choice = GetGalleryChoiceAt(position, full);
    if (choice && choice->SignObj())
        AddPlacedSignEntry(annot, choice->SignObj(), *choice);
}

void CVelmorSignMgr::AddPlacedSignEntry(HostViewAnnot annot, HostSignObj source,
                                        const GalleryChoice& choice)
{
    // One entry for each annotation: a second call for the same one keeps what was first recorded.
    if (FindEntry(annot))
        return;
    m_vecPlaced.push_back({
        .m_hAnnot = annot,
        .m_nPageIndex = HostSignObjGetPageIndex(source),
        .m_strFilePath = GetSignObjPath(source),
        .m_strGuid = GetSignObjGuid(source),
        .m_bFull = choice.IsFull(),
        .m_nPosition = choice.Position(),
        .m_nRevision = choice.item->m_nRevision,
    });
}

void CVelmorSignMgr::RemoveSignAnnotEntry(HostViewAnnot annot)
{
    if (m_hFocusAnnot == annot)
        m_hFocusAnnot = nullptr;
    // The entry must go before the steps below. ReleaseUnusedAppearances walks m_vecPlaced and
    // would still count its appearance as shown.
    std::erase_if(m_vecPlaced,
                  [annot](const SignAnnotEntry& entry) { return entry.m_hAnnot == annot; });

    const HostDoc doc = HostViewAnnotGetDoc(annot);
    if (!HasPlacedSignatures(doc))
        EraseSignPlacement(doc);
    // After EraseSignPlacement there is no placement to find, and both calls return at once.
    for (const bool full : {true, false})
        ReleaseUnusedAppearances(doc, full);
}

// Empties the slots of one kind whose appearance no placed signature of the document shows any
// more.
void CVelmorSignMgr::ReleaseUnusedAppearances(HostDoc doc, bool full)
{
    SignPlacement* placement = FindSignPlacement(doc);
    if (!placement)
        return;
    std::vector<int> shown;
    for (const SignAnnotEntry& entry : m_vecPlaced) {
        if (entry.m_bFull == full && BelongsTo(entry, doc))
            shown.push_back(GetAnnotAppearance(GetAnnotDict(entry.m_hAnnot)));
    }
    // A turned placement shows no shared form, yet the slots tell the save that its kind is there.
    const std::vector<int> shared = placement->Appearances(full);
    // With slots holding 12 and 15, shown {12} empties the slot of 15. Shown {12, 40} changes
    // nothing, since 40 is in no slot. An empty list passes the test, so KeepOnly empties all
    // slots of the kind.
    if (std::ranges::all_of(shown, [&](int number) { return std::ranges::count(shared, number); }))
        placement->KeepOnly(full, shown);
}

// The pointer leads into m_vecPlaced and holds only until an entry is added or removed.
const SignAnnotEntry* CVelmorSignMgr::FindEntry(HostViewAnnot annot) const
{
    const auto found = std::ranges::find(m_vecPlaced, annot, &SignAnnotEntry::m_hAnnot);
    return found == m_vecPlaced.end() ? nullptr : &*found;
}

const SignAnnotEntry* CVelmorSignMgr::FirstEntryOf(HostDoc doc) const
{
    const auto found = std::ranges::find_if(
        m_vecPlaced, [doc](const SignAnnotEntry& entry) { return BelongsTo(entry, doc); });
    return found == m_vecPlaced.end() ? nullptr : &*found;
}

// Entries hold gallery positions, so the list index is converted first. Entries of all documents
// count.
bool CVelmorSignMgr::IsSignatureInUse(int listIndex) const
{
    const int position = GalleryPositionOf(listIndex, theApp.m_SignatureList.m_nDefaultSignIndex);
    return std::ranges::count(m_vecPlaced, position, &SignAnnotEntry::m_nPosition) > 0;
}

// One differing entry is enough. Without a selected choice, or when its item has no full
// signature, the answer is false and placing is not held back.
bool CVelmorSignMgr::DocUsesOtherSignature(HostDoc doc) const
{
    const std::optional<GalleryChoice> choice = GetSelectedGalleryChoice();
    if (!choice || !choice->item->m_pFullSignObj)
        return false;
    return std::ranges::any_of(m_vecPlaced, [&](const SignAnnotEntry& entry) {
        return BelongsTo(entry, doc) && !ShowsChoice(entry, *choice);
    });
}

// True if at least one quarter turn of this kind has an object.
bool CVelmorSignMgr::HasCachedAppearance(HostDoc doc, bool full) const
{
    const SignPlacement* placement = FindSignPlacement(doc);
    return placement && !placement->Appearances(full).empty();
}
