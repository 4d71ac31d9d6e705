// The sign manager's life, and how it follows the documents and the signature list.

#include "signing/sign_manager.h"

#include "plugin/app/app.h"
#include "signing/sign_placement.h"
#include "store/signature_folder.h"

CVelmorSignMgr::CVelmorSignMgr() : m_fScale(theApp.m_fDpiScale) {}

CVelmorSignMgr::~CVelmorSignMgr()
{
    DeleteFiles(m_vecTempFiles);
}

void CVelmorSignMgr::OnDocViewClosed(HostDoc doc)
{
    if (HostDocIsActive(doc) || (m_hFocusAnnot && HostViewAnnotGetDoc(m_hFocusAnnot) == doc)) {
        ResetPlacing();
        m_tipHolder.TakeDown();
    }
    // The host may give the handle to the next document that it opens.
    std::erase_if(m_vecPlaced, [doc](const SignAnnotEntry& entry) {
        return HostViewAnnotGetDoc(entry.m_hAnnot) == doc;
    });
    m_mapLoadedAnnots.erase(doc);
    ForgetDocSelection(doc);
    EraseSignPlacement(doc);
}

void CVelmorSignMgr::OnDocViewChanged(HostDoc doc)
{
    if (!doc || !HostDocIsActive(doc))
        return;
    if (m_hFocusAnnot && m_hFocusAnnot == HostDocGetFocusAnnot(doc)) {
        ShowWindowNearFocusedAnnot(m_tipHolder, m_hFocusAnnot);
    } else {
        m_hFocusAnnot = nullptr;
        m_tipHolder.TakeDown();
    }
}

void CVelmorSignMgr::ResetPlacing()
{
    ResetPress();
    m_bOverAnnot = false;
    m_rcPreview = {};
    m_placeSize = {};
    m_hFocusAnnot = nullptr;
    m_nHitCode = FocusHit::None;
    m_rcMoveFeedback = {};
    m_rcFocusDevice = {};
}

void CVelmorSignMgr::OnSignatureRemoved(int listIndex, bool wasDefault)
{
    RenumberPositions(
        [=](int position) { return PositionAfterRemoval(position, listIndex, wasDefault); });
}

void CVelmorSignMgr::OnDefaultChanged(int position, int oldDefaultIndex)
{
    RenumberPositions(
        [=](int stored) { return PositionAfterDefaultChange(stored, position, oldDefaultIndex); });
}

void CVelmorSignMgr::RenumberPositions(const std::function<int(int)>& renumber)
{
    for (auto& [doc, placement] : GetSignPlacementRegistry())
        placement.m_nPosition = renumber(placement.m_nPosition);
    for (SignAnnotEntry& entry : m_vecPlaced)
        entry.m_nPosition = renumber(entry.m_nPosition);
}
