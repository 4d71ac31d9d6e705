// The state of placing: the signature that the user chose in the gallery, what the signing tool is
// doing with it, and a record of every placed signature in every open document. There is one,
// `theApp.m_pSignMgr`, from start-up to unload. [UI thread]
//
// See plugin/app/signature_list.h for gallery indices, gallery positions and list indices.

#pragma once

#include "platform/sdk/annot.h"
#include "platform/sdk/sign_obj.h"
#include "platform/sdk/tool.h"
#include "signing/annot_manager.h"
#include "signing/placing_geometry.h"
#include "signing/tip_window.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GalleryChoice;

inline constexpr char kSignToolName[] = "VelmorSign Tool";

inline constexpr int kNoGalleryIndex = -1;
// Stands for the full signature of the gallery's last pair.
inline constexpr int kLastSignatureIndex = -2;

struct SignAnnotEntry {
    HostViewAnnot m_hAnnot = nullptr;
    // Where the signature is stored.
    int m_nPageIndex = -1;
    std::wstring m_strFilePath;
    std::wstring m_strGuid;
    bool m_bFull = false;
    // Follows the changes of the list, which the annotation's /Index does not.
    int m_nPosition = 0;
    // The item's revision when the annotation was placed.
    unsigned m_nRevision = 0;
};

// What the signed save makes a placement's field of.
struct SignAnnotSnapshot {
    HostFloatRect rect{};
    // Its /AP form, /Rotate and kind.
    int appearance = 0;
    int rotation = 0;
    // A placement that the sign manager has no record of counts as initials.
    bool full = false;
};

SignAnnotSnapshot TakeSignAnnotSnapshot(HostViewAnnot annot);

class CVelmorSignMgr {
public:
    CVelmorSignMgr();
    // Deletes the files of `m_vecTempFiles`.
    virtual ~CVelmorSignMgr();

    // The choice of signature (sign_manager_choice.cpp).

    // Turns the gallery's selection into the signature to place, and takes up the signing tool.
    // `fromGallery` says that the user has just clicked it, and so is told of every refusal.
    void StartPlacingSignature(bool fromGallery);
    // After the chosen signature was edited while the tool is active.
    void ReloadCurrentSignature();
    void SetGallerySelection(int galleryIndex);
    void SelectHandTool();
    void RestoreGallerySelection(HostDoc doc);
    void ForgetDocSelection(HostDoc doc);

    // Documents and the signature list (sign_manager.cpp).

    // Drops all that is kept for the document, whether or not it is the active one.
    void OnDocViewClosed(HostDoc doc);
    void OnDocViewChanged(HostDoc doc);
    void ResetPlacing();
    // No placement may use the removed signature. The list's default index must still name the same
    // signature, or be 0 when that was the one removed.
    void OnSignatureRemoved(int listIndex, bool wasDefault);
    // The signature that stood at that gallery position has become the default.
    void OnDefaultChanged(int position, int oldDefaultIndex);

    // The records of placed signatures (sign_manager_records.cpp).

    // Nothing is recorded for a position that names no stored signature.
    void AddSignAnnotEntry(HostViewAnnot annot, int position, bool full);
    // Also empties the slots of the appearances that no placement shows any longer.
    void RemoveSignAnnotEntry(HostViewAnnot annot);
    // Null when there is none; valid until an annotation is added or removed.
    const SignAnnotEntry* FindEntry(HostViewAnnot annot) const;
    const SignAnnotEntry* FirstEntryOf(HostDoc doc) const;
    bool HasPlacedSignatures(HostDoc doc) const { return FirstEntryOf(doc) != nullptr; }
    bool IsSignatureInUse(int listIndex) const;
    // It holds another signature than the selected one, or that one as it was before an edit.
    bool DocUsesOtherSignature(HostDoc doc) const;
    bool HasCachedAppearance(HostDoc doc, bool full) const;
    bool DocHasSignAppearance(HostDoc doc) const { return HasCachedAppearance(doc, true); }

    // Annotations (sign_manager_annots.cpp). One that cannot be completed is removed again.

    // An all-zero rectangle means a click: the placing size, centred on the press.
    HostViewAnnot CreateSignAnnot(HostPageView view, const RECT& rect);
    // For a pasted annotation; the values need not be sound.
    HostViewAnnot CreateSignAnnotFromData(HostViewPage page, HostFloatRect rect, int position,
                                          bool full, int rotation);
    void SetCurrentSizeAsDefault(HostViewAnnot annot);

    // The signing tool (sign_manager_tool.cpp). A bool tells whether the event was handled.

    void OnToolActivate();
    void OnToolDeactivate();
    bool OnToolLButtonDown(HostPageView view, POINT point);
    bool OnToolLButtonUp(HostPageView view, POINT point);
    bool OnToolMouseMove(HostPageView view, unsigned flags, POINT point, int shift);
    void OnToolPaint(HWND window, HDC dc);
    // Takes the preview away, and brings back the cursor that it stood for.
    void WithdrawPreview(HostPageView view);
    bool IsDragging() const { return m_bDragging; }

    // All zero when no signature has the focus.
    HostFloatRect GetFocusedAnnotRect() const;
    void RepaintFocusRects(HostPageView view, const HostFloatRect& a, const HostFloatRect& b) const;

    // Null when the host refused to make it.
    HostTool m_hSignTool = nullptr;
    // The signature annotation that has the focus, or null.
    HostViewAnnot m_hFocusAnnot = nullptr;
    TipWindowHolder m_tipHolder;
    // What the annotation handler keeps.
    const std::unique_ptr<CVelmorSignAnnotManager> m_pAnnotMgr =
        std::make_unique<CVelmorSignAnnotManager>();

    std::vector<SignAnnotEntry> m_vecPlaced;
    // The annotation handler's: the dictionaries of the loaded annotations, by object number.
    std::map<HostDoc, std::map<HostViewPage, std::map<int, HostPdfDict>>> m_mapLoadedAnnots;

    int m_nGalleryIndex = kNoGalleryIndex;
    // The gallery index last chosen in each document.
    std::map<HostDoc, int> m_mapDocGallery;
    // Set by the first build of the sign panel.
    bool m_bGalleryBuilt = false;
    // The files of the signatures that are discarded when the application closes.
    std::vector<std::wstring> m_vecTempFiles;

private:
    bool AdmitChoice(HostDoc doc, const GalleryChoice& choice, bool fromGallery);
    bool AdmitFileSize(HostDoc doc, const GalleryChoice& choice);
    void CreateFirstSignature();
    void AddInitials(const GalleryChoice& choice);
    bool UnlockSignature(const GalleryChoice& choice);
    bool PreparePlacing(const GalleryChoice& choice, HostBitmapGuard picture);
    bool IsSignToolActive() const;

    void RenumberPositions(const std::function<int(int)>& renumber);

    void AddPlacedSignEntry(HostViewAnnot annot, HostSignObj source, const GalleryChoice& choice);
    void ReleaseUnusedAppearances(HostDoc doc, bool full);

    int GetPlacingAppearance(HostDoc doc, const GalleryChoice& choice, int rotation) const;
    void ApplyDefaultSize(const SignAnnotEntry& entry, PlacingSize size);

    static void ActivateHandTool();
    static void ShowCannotAnnotateMessage();
    void RestoreCursor() const;
    void DropStaleFocus(HostPageView view);
    bool MoveOverFocusedAnnot(HostPageView view, unsigned flags, POINT point, int shift);
    bool MoveOverPage(HostPageView view, unsigned flags, POINT point, int shift);
    bool ReleaseOverPage(HostPageView view, POINT point);
    bool PlaceSignature(HostPageView view, POINT point);
    void ResetPress();

    // The preview and the drags (sign_manager_drag.cpp).
    bool UpdatePlacingPreview(HostPageView view, POINT point);
    // Where a click at the point places the signature: centred on it, as far as the page allows.
    HostFloatRect PlacingRectAt(HostPageView view, POINT point) const;
    HostBitmap PreviewPicture(int width, int height);
    void RepaintPreview(HWND window) const;
    void ClearPreview(HWND window);
    void DragPlacingRect(HostPageView view, unsigned flags, POINT point);
    RECT GetPlacingRect(HostPageView view, POINT point);
    void DragFocusedAnnot(HostPageView view, FocusHit hit, POINT point);
    void EndFocusedAnnotDrag(HostPageView view, FocusHit hit);

    const float m_fScale;

    // The signature being placed: its picture, its size, and where it is stored.
    HostSignObjGuard m_hPlaceSignObj;
    // Its picture at the size of the preview, which is made again only when that size changes:
    // drawn from the whole picture, the preview would scale it on every move of the pointer.
    HostBitmapGuard m_hPreviewPicture;
    bool m_bPdfBased = false;
    int m_nLastGalleryIndex = kNoGalleryIndex;
    PlacingSize m_placeSize;

    HCURSOR m_hSavedCursor = nullptr;
    bool m_bOverAnnot = false;
    // Where the preview is painted; all zero when there is none.
    RECT m_rcPreview{};

    // From a press to its release.
    bool m_bDragging = false;
    POINT m_ptPress{};
    HostPageView m_hPressPageView = nullptr;

    // While the rectangle of a new placement is dragged out.
    bool m_bPlaceDragging = false;
    POINT m_ptDrag{};
    RECT m_rcPlaceDrag{};

    // While the focused annotation is moved or resized.
    FocusHit m_nHitCode = FocusHit::None;
    RECT m_rcMoveFeedback{};
    RECT m_rcFocusDevice{};
};
