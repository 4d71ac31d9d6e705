// The annotation handler of placed signatures as the host sees it. While the sign manager lives,
// each slot hands the call to the annotation manager; before start-up and after unload it does what
// the host's base handler does.

#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"
#include "plugin/entry/records.h"
#include "signing/annot_manager.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

namespace {

CVelmorSignAnnotManager* AnnotManager()
{
    return theApp.m_pSignMgr ? theApp.m_pSignMgr->m_pAnnotMgr.get() : nullptr;
}

HostAnnotHandler Base()
{
    return theApp.m_hDefaultAnnotHandler.get();
}

RECT WithSizeMadePositive(RECT rect)
{
    rect.right = rect.left + std::abs(rect.right - rect.left);
    rect.bottom = rect.top + std::abs(rect.bottom - rect.top);
    return rect;
}

bool AnnotHandlerIsToolActive(void*)
{
    return AnnotManager() && IsSignAnnotToolActive();
}

bool AnnotHandlerIsAvailable(void*)
{
    return AnnotManager() != nullptr;
}

void AnnotHandlerGetType(void*, HostByteString* text)
{
    HostByteStringAssignCStr(*text, AnnotManager() ? kSignAnnotSubtype : "");
}

HostViewAnnot AnnotHandlerOnLoaded(void*, HostAnnot annot, HostViewPage page)
{
    return AnnotManager() ? OnSignAnnotLoaded(annot, page) : nullptr;
}

int AnnotHandlerForgetTracked(void*, HostViewAnnot annot)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->ForgetTracked(annot);
    return HostAnnotHandlerBaseReleaseAnnot(Base(), annot);
}

RECT AnnotHandlerGetDeviceBBox(void*, HostPageView view, HostViewAnnot annot)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    return manager ? manager->GetDeviceBBox(view, annot)
                   : HostAnnotHandlerBaseGetViewBBox(Base(), view, annot);
}

void AnnotHandlerDraw(void*, HostPageView view, const HostPaintContext* context,
                      HostViewAnnot annot, HostDevice device, const HostMatrix* matrix)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->Draw(view, context->dc, annot, device, *matrix);
    else
        HostAnnotHandlerBaseDraw(Base(), view, context, annot, device, matrix);
}

void AnnotHandlerDefaultOnly(void*, HostPageView view, HostViewAnnot annot)
{
    HostAnnotHandlerBaseSlot16(Base(), view, annot);
}

int AnnotHandlerOnLButtonDown(void*, HostPageView view, HostViewAnnot annot, uint32_t flags,
                              POINT point)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    return manager ? manager->OnLButtonDown(view, annot, flags, point)
                   : HostAnnotHandlerBaseLButtonDown(Base(), view, annot, flags, point);
}

int AnnotHandlerEndPress(void*, HostPageView view, HostViewAnnot annot, uint32_t flags, POINT point)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    if (!manager)
        return HostAnnotHandlerBaseLButtonUp(Base(), view, annot, flags, point);
    manager->EndPress(view);
    return 1;
}

int AnnotHandlerConsumeMouseEvent(void*, HostPageView view, HostViewAnnot annot, uint32_t flags,
                                  POINT point)
{
    return AnnotManager() ? 1
                          : HostAnnotHandlerBaseLButtonDblClk(Base(), view, annot, flags, point);
}

int AnnotHandlerOnMouseMove(void*, HostPageView view, HostViewAnnot annot, uint32_t flags,
                            POINT point)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    return manager ? manager->OnMouseMove(view, annot, flags, point)
                   : HostAnnotHandlerBaseMouseMove(Base(), view, annot, flags, point);
}

void AnnotHandlerClearAndRepaint(void*, HostViewAnnot annot)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    if (!manager)
        return HostAnnotHandlerBaseDeselect(Base(), annot);
    manager->ForgetTracked(annot);
    const HostPageView view = HostViewAnnotGetPageView(annot, 0);
    HostDocUpdateAnnotView(view, annot);
    RECT device{};
    const HostFloatRect rect = GetAnnotPageRect(annot);
    HostPageViewPageToDeviceRect(view, &rect, &device);
    InflateRect(&device, 5, 5);
    InvalidateRect(HostPageViewGetWindow(view), &device, TRUE);
}

void AnnotHandlerRepaintRotated(void*, HostViewAnnot annot)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->TrackSelected(annot);
    else
        HostAnnotHandlerBaseSelect(Base(), annot);
}

int AnnotHandlerOnFocus(void*, HostViewAnnot annot)
{
    return AnnotManager() ? OnSignAnnotFocus(annot) : HostAnnotHandlerBaseSetFocus(Base(), annot);
}

int AnnotHandlerOnKillFocus(void*, HostViewAnnot annot)
{
    if (!AnnotManager())
        return HostAnnotHandlerBaseKillFocus(Base(), annot);
    OnSignAnnotKillFocus(annot);
    return 1;
}

int AnnotHandlerGetHitCode(void*, HostPageView view, HostViewAnnot annot, POINT point)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    return manager ? manager->GetHitCode()
                   : HostAnnotHandlerBaseHitTest(Base(), view, annot, point);
}

void AnnotHandlerOnDrag(void*, HostPageView view, HostViewAnnot annot, int kind, POINT start,
                        POINT previous, POINT current, int flags)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    if (!manager)
        HostAnnotHandlerBaseDrag(Base(), view, annot, kind, start, previous, current, flags);
    else if (kind == kDragRotate)
        manager->DragRotate(view, annot, current);
    else
        manager->DragResize(view, annot, current);
}

void AnnotHandlerOnEndDrag(void*, HostPageView view, HostViewAnnot annot, int kind, POINT start,
                           POINT end)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->EndDrag(view, annot, kind, end);
    else
        HostAnnotHandlerBaseEndDrag(Base(), view, annot, kind, start, end);
}

// The annotation draws its own frame.
void AnnotHandlerSuppressDefault(void*, HostPageView view, const HostPaintContext* context,
                                 HostViewAnnot annot)
{
    if (!AnnotManager())
        HostAnnotHandlerBaseSlot38(Base(), view, context, annot);
}

int AnnotHandlerOnMoving(void*, HostPageView view, HostViewAnnot annot, RECT start, RECT current,
                         int first)
{
    CVelmorSignAnnotManager* manager = AnnotManager();
    if (!manager)
        return HostAnnotHandlerBaseMoving(Base(), view, annot, start, current, first);
    return manager->OnMoving(view, annot, WithSizeMadePositive(start),
                             WithSizeMadePositive(current), first);
}

void AnnotHandlerSetRectFromDevice(void*, HostPageView view, HostViewAnnot annot, RECT start,
                                   RECT end)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->SetRectFromDevice(view, annot, WithSizeMadePositive(start),
                                   WithSizeMadePositive(end));
    else
        HostAnnotHandlerBaseEndMove(Base(), view, annot, start, end);
}

void AnnotHandlerMoveToPage(void*, HostPageView from, HostPageView to, HostViewAnnot annot,
                            RECT fromRect, RECT toRect, int reserved)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->MoveToPage(from, to, annot, fromRect, toRect, reserved);
    else
        HostAnnotHandlerBaseMoveToPage(Base(), from, to, annot, fromRect, toRect, reserved);
}

void AnnotHandlerOnMoved(void*, HostPageView view, HostViewAnnot annot, HostFloatRect rect)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->OnMoved(view, annot, rect);
    else
        HostAnnotHandlerBaseMoveBy(Base(), view, annot, rect);
}

bool AnnotHandlerIsOperationAllowed(void*, HostViewAnnot annot, int operation)
{
    return AnnotManager() ? IsSignAnnotOperationAllowed(operation)
                          : HostAnnotHandlerBaseCanOperate(Base(), annot, operation);
}

void AnnotHandlerGetContextMenu(void*, HostViewAnnot annot, uint32_t* count, HMENU* menu,
                                uint32_t* flag)
{
    if (AnnotManager())
        GetSignAnnotContextMenu(count, menu, flag);
    else
        HostAnnotHandlerBaseContextMenu(Base(), annot, count, menu, flag);
}

void AnnotHandlerOnMenuCommand(void*, HostViewAnnot annot, uint32_t command)
{
    if (AnnotManager())
        OnSignAnnotMenuCommand(command);
    else
        HostAnnotHandlerBaseMenuCommand(Base(), annot, command);
}

HostXml AnnotHandlerExportXml(void*, HostViewAnnot annot)
{
    return AnnotManager() ? ExportSignAnnotToXml(annot)
                          : HostAnnotHandlerBaseExportXml(Base(), annot);
}

HostViewAnnot AnnotHandlerImportXml(void*, HostXml element, HostViewPage page, HostFloatRect rect)
{
    return AnnotManager() ? ImportSignAnnotFromXml(element, page, rect)
                          : HostAnnotHandlerBaseImportXml(Base(), element, page, rect);
}

void AnnotHandlerGetTypeName(void*, HostWideString* name)
{
    const std::wstring text = AnnotManager() ? GetSignAnnotTypeName() : std::wstring();
    HostWideStringAssignWStr(*name, text.c_str());
}

void AnnotHandlerOnRemoved(void*, HostViewAnnot annot)
{
    if (CVelmorSignAnnotManager* manager = AnnotManager())
        manager->OnAnnotRemoved(annot);
}

} // namespace

AnnotHandlerCallbacks MakeAnnotHandlerCallbacks()
{
    return {
        .TakesMouse = HostCallback<AnnotHandlerIsToolActive>,
        .TakesCommands = HostCallback<AnnotHandlerIsToolActive>,
        .CanLoad = HostCallback<AnnotHandlerIsAvailable>,
        .CanImport = HostCallback<AnnotHandlerIsAvailable>,
        .GetSubtype = HostCallback<AnnotHandlerGetType>,
        .GetName = HostCallback<AnnotHandlerGetType>,
        .OnLoaded = HostCallback<AnnotHandlerOnLoaded>,
        .ReleaseAnnot = HostCallback<AnnotHandlerForgetTracked>,
        .GetViewBBox = HostCallback<AnnotHandlerGetDeviceBBox>,
        .Draw = HostCallback<AnnotHandlerDraw>,
        .OnMouseEnter = HostCallback<AnnotHandlerDefaultOnly>,
        .OnMouseLeave = HostCallback<AnnotHandlerDefaultOnly>,
        .OnLButtonDown = HostCallback<AnnotHandlerOnLButtonDown>,
        .OnLButtonUp = HostCallback<AnnotHandlerEndPress>,
        .OnLButtonDblClk = HostCallback<AnnotHandlerConsumeMouseEvent>,
        .OnMouseMove = HostCallback<AnnotHandlerOnMouseMove>,
        .OnDeselect = HostCallback<AnnotHandlerClearAndRepaint>,
        .OnSelect = HostCallback<AnnotHandlerRepaintRotated>,
        .OnSetFocus = HostCallback<AnnotHandlerOnFocus>,
        .OnKillFocus = HostCallback<AnnotHandlerOnKillFocus>,
        .HitTest = HostCallback<AnnotHandlerGetHitCode>,
        .Drag = HostCallback<AnnotHandlerOnDrag>,
        .EndDrag = HostCallback<AnnotHandlerOnEndDrag>,
        .DrawFrame = HostCallback<AnnotHandlerSuppressDefault>,
        .Moving = HostCallback<AnnotHandlerOnMoving>,
        .EndMove = HostCallback<AnnotHandlerSetRectFromDevice>,
        .MoveToPage = HostCallback<AnnotHandlerMoveToPage>,
        .MoveBy = HostCallback<AnnotHandlerOnMoved>,
        .CanOperate = HostCallback<AnnotHandlerIsOperationAllowed>,
        .GetContextMenu = HostCallback<AnnotHandlerGetContextMenu>,
        .OnMenuCommand = HostCallback<AnnotHandlerOnMenuCommand>,
        .ExportXml = HostCallback<AnnotHandlerExportXml>,
        .ImportXml = HostCallback<AnnotHandlerImportXml>,
        .GetTypeName = HostCallback<AnnotHandlerGetTypeName>,
        .OnRemoved = HostCallback<AnnotHandlerOnRemoved>,
    };
}
