/*
 * Wraps a plug-in's table of callbacks in a handler whose empty slots are filled with defaults,
 * and keeps the list of registered handlers. The constructor does the filling, so the code that
 * drives annotations can call those slots without testing them for null. A handler is created,
 * registered through its interface and then found by subtype; destroying it first takes it off the
 * list, then has the open documents abandon it, and releases it last.
 */
#include "platform/editor/annotations/handler.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/frame/frames.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

// The slot's signature is deduced, so a base operation with unsuitable parameters fails to
// compile. Operation is a template argument and needs no capture, which lets the lambda become a
// plain function pointer. A slot that the plug-in has set stays as it is.
template <const auto& Operation, class Result, class... Parameters>
void FallBackOn(Result (*&slot)(void*, Parameters...))
{
    if (!slot) {
        slot = [](void* self, Parameters... arguments) {
            return Operation(static_cast<HostAnnotHandler>(self), arguments...);
        };
    }
}

void FillWithBaseOperations(Slots& slots)
{
    FallBackOn<HostAnnotHandlerBaseReleaseAnnot>(slots.ReleaseAnnot);
    FallBackOn<HostAnnotHandlerBaseGetViewBBox>(slots.GetViewBBox);
    FallBackOn<HostAnnotHandlerBaseDraw>(slots.Draw);
    FallBackOn<HostAnnotHandlerBaseSlot16>(slots.OnMouseEnter);
    FallBackOn<HostAnnotHandlerBaseSlot16>(slots.OnMouseLeave);
    FallBackOn<HostAnnotHandlerBaseLButtonDown>(slots.OnLButtonDown);
    FallBackOn<HostAnnotHandlerBaseLButtonUp>(slots.OnLButtonUp);
    FallBackOn<HostAnnotHandlerBaseLButtonDblClk>(slots.OnLButtonDblClk);
    FallBackOn<HostAnnotHandlerBaseMouseMove>(slots.OnMouseMove);
    FallBackOn<HostAnnotHandlerBaseDeselect>(slots.OnDeselect);
    FallBackOn<HostAnnotHandlerBaseSelect>(slots.OnSelect);
    FallBackOn<HostAnnotHandlerBaseSetFocus>(slots.OnSetFocus);
    FallBackOn<HostAnnotHandlerBaseKillFocus>(slots.OnKillFocus);
    FallBackOn<HostAnnotHandlerBaseHitTest>(slots.HitTest);
    FallBackOn<HostAnnotHandlerBaseDrag>(slots.Drag);
    FallBackOn<HostAnnotHandlerBaseEndDrag>(slots.EndDrag);
    FallBackOn<HostAnnotHandlerBaseSlot38>(slots.DrawFrame);
    FallBackOn<HostAnnotHandlerBaseMoving>(slots.Moving);
    FallBackOn<HostAnnotHandlerBaseEndMove>(slots.EndMove);
    FallBackOn<HostAnnotHandlerBaseMoveToPage>(slots.MoveToPage);
    FallBackOn<HostAnnotHandlerBaseMoveBy>(slots.MoveBy);
    FallBackOn<HostAnnotHandlerBaseCanOperate>(slots.CanOperate);
    FallBackOn<HostAnnotHandlerBaseContextMenu>(slots.GetContextMenu);
    FallBackOn<HostAnnotHandlerBaseMenuCommand>(slots.OnMenuCommand);
    FallBackOn<HostAnnotHandlerBaseExportXml>(slots.ExportXml);
    FallBackOn<HostAnnotHandlerBaseImportXml>(slots.ImportXml);
}

// The slots that have no base operation.
void FillWithPlainAnswers(Slots& slots)
{
    // These four share one signature, and leaving one out means yes.
    for (auto* slot : {&slots.TakesMouse, &slots.TakesCommands, &slots.CanLoad, &slots.CanImport}) {
        if (!*slot)
            *slot = [](void*) { return true; };
    }
    // Relies on GetSubtype being set, which HostAnnotHandlerNew checks, as there is no default for
    // it.
    if (!slots.GetName)
        slots.GetName = slots.GetSubtype;
    if (!slots.OnLoaded) {
        slots.OnLoaded = [](void*, HostAnnot annot, HostViewPage page) {
            return HostViewAnnotNew(annot, page);
        };
    }
    if (!slots.GetTypeName)
        slots.GetTypeName = [](void*, HostWideString* name) { Use(*name) = L"Annotation"; };
    if (!slots.OnRemoved)
        slots.OnRemoved = [](void*, HostViewAnnot) {};
}

} // namespace

// Works on its own copy of the table; the plug-in's is left unchanged.
AnnotationHandler::AnnotationHandler(const Slots& slots) : m_slots(slots)
{
    FillWithBaseOperations(m_slots);
    FillWithPlainAnswers(m_slots);
}

std::string AnnotationHandler::Text(Slots::TextQuestion Slots::*slot) const
{
    HostByteStringGuard text;
    Call(slot, text.put());
    return text.str();
}

std::wstring AnnotationHandler::TypeName() const
{
    HostWideStringGuard name;
    Call(&Slots::GetTypeName, name.put());
    return name.str();
}

std::shared_ptr<AnnotationHandler> AnnotationHandlers::For(std::string_view subtype) const
{
    // The handler registered first wins. One that declines in CanLoad is passed over, so a later
    // one for the same subtype gets its chance.
    for (const auto& handler : registered) {
        if (handler->Call(&Slots::CanLoad) && handler->Text(&Slots::GetSubtype) == subtype)
            return handler;
    }
    return nullptr;
}

HOST_IMPLEMENTATION(HostAnnotHandler, HostAnnotHandlerNew, (const AnnotHandlerCallbacks* callbacks))
{
    // A structure smaller than the one known here is refused, because reading all its slots would
    // go past its end.
    if (!callbacks || callbacks->header.size < sizeof *callbacks || !callbacks->GetSubtype)
        return nullptr;
    return GiveNew<HostAnnotHandler>(*callbacks);
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerDestroy, (HostAnnotHandler handler))
{
    // Holds the handler until the function returns, although the list and then the handle give it
    // up along the way.
    const std::shared_ptr<AnnotationHandler> ending = Share(handler);
    // Before the views are visited, so that For no longer finds the handler from here on. It
    // removes every entry, even if the handler was registered more than once.
    std::erase(The<AnnotationHandlers>().registered, ending);
    for (const auto& frame : The<Frames>().All()) {
        for (const auto& tab : frame->Tabs()) {
            // Tabs that show something other than a document give null and are skipped.
            if (const auto* view = dynamic_cast<DocumentView*>(tab.get()))
                view->GetAnnotations().Abandon(*ending);
        }
    }
    Release(handler);
}

HOST_IMPLEMENTATION(HostAnnotHandlerInterface, HostAnnotHandlerGetInterface,
                    (HostAnnotHandler handler))
{
    return Use(handler).Interface();
}

HOST_IMPLEMENTATION(void, HostAppRegisterAnnotHandler, (HostAnnotHandlerInterface handler))
{
    // The list shares ownership of the handler. Nothing checks for duplicates, and the position
    // decides precedence in For.
    The<AnnotationHandlers>().registered.push_back(Use(handler).shared_from_this());
}

} // namespace editor
