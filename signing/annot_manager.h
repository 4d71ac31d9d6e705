// What the annotation handler of the subtype "VelmorSign" does for the host: it loads, draws,
// frames, moves, resizes, turns, copies and removes placed signatures. The sign manager owns the
// one CVelmorSignAnnotManager, which keeps the geometry of the annotation being handled.
// [UI thread]

#pragma once

#include "platform/sdk/annot_handler.h"
#include "platform/sdk/xml.h"
#include "signing/annot_geometry.h"

#include <string>

class CVelmorSignAnnotManager {
public:
    virtual ~CVelmorSignAnnotManager() = default;

    // Loading and removal, geometry (annot_manager.cpp).

    void OnAnnotRemoved(HostViewAnnot annot);
    // All zero without a page view.
    RECT GetDeviceBBox(HostPageView view, HostViewAnnot annot) const;
    // False for a null annotation or page; `unrotated` is then left alone.
    bool ComputeRotatedCorners(HostViewAnnot annot, HostPdfPage page,
                               HostFloatRect& unrotated) const;
    bool GetRotationHandlePoint(HostViewAnnot annot, const HostFloatRect& unrotated, float& x,
                                float& y) const;
    void HitTestCorners(const RECT& device, POINT point);
    void RefreshTrackedGeometry(HostPdfPage page);
    // Forgets the annotation when it is the tracked one.
    void ForgetTracked(HostViewAnnot annot);
    // The host has selected it.
    void TrackSelected(HostViewAnnot annot);
    // Its geometry is kept from now on.
    void Track(HostViewAnnot annot);
    // The host has released the mouse.
    void EndPress(HostPageView view);
    int GetHitCode() const;

    // Drawing and the pointer (annot_manager_draw.cpp).

    void Draw(HostPageView view, HDC dc, HostViewAnnot annot, HostDevice device, HostMatrix matrix);
    int OnMouseMove(HostPageView view, HostViewAnnot annot, unsigned flags, POINT point);
    int OnMoving(HostPageView view, HostViewAnnot annot, RECT start, RECT current, int first);

    // Dragging (annot_manager_drag.cpp).

    int OnLButtonDown(HostPageView view, HostViewAnnot annot, unsigned flags, POINT point);
    void DragResize(HostPageView view, HostViewAnnot annot, POINT current);
    void DragRotate(HostPageView view, HostViewAnnot annot, POINT current);
    void EndDrag(HostPageView view, HostViewAnnot annot, int kind, POINT end);
    void ApplyRotation(HostPageView view, HostViewAnnot annot);
    void SetRectFromDevice(HostPageView view, HostViewAnnot annot, RECT start, RECT end);
    void OnMoved(HostPageView view, HostViewAnnot annot, HostFloatRect rect);
    void MoveToPage(HostPageView from, HostPageView to, HostViewAnnot annot, RECT fromRect,
                    RECT toRect, int reserved);

private:
    Corner m_nCornerHit = Corner::None;
    // The rectangle of a resize in progress.
    RECT m_rcDrag{};
    // Where the pointer last moved over a signature.
    POINT m_ptHover{};
    // The corner being dragged, and the one opposite it, where they were at the press.
    CornerPair m_corners{};
    // The rotation handle of the tracked annotation, in page space.
    float m_fHandleX = 0;
    float m_fHandleY = 0;
    bool m_bPressed = false;
    // Degrees of the rotation drag in progress.
    int m_nRotateDelta = 0;
    // The tracked annotation's box before it was turned.
    HostFloatRect m_rcUnrotated{};
    HostViewAnnot m_hTracked = nullptr;
};

// The handler's answers that need no state of the annotation manager (annot_handler_ops.cpp).

// The name of the host's active tool; empty when there is none.
std::string GetActiveToolName();
bool IsSignAnnotToolActive();
HostViewAnnot OnSignAnnotLoaded(HostAnnot annot, HostViewPage page);
int OnSignAnnotFocus(HostViewAnnot annot);
void OnSignAnnotKillFocus(HostViewAnnot annot);
void GetSignAnnotContextMenu(uint32_t* count, HMENU* menu, uint32_t* flag);
void OnSignAnnotMenuCommand(uint32_t command);
bool IsSignAnnotOperationAllowed(int operation);
std::wstring GetSignAnnotTypeName();
HostXml ExportSignAnnotToXml(HostViewAnnot annot);
HostViewAnnot ImportSignAnnotFromXml(HostXml element, HostViewPage page, HostFloatRect rect);
