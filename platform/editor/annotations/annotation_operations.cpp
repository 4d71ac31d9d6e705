// The operations of platform/sdk/annot.h that read, add, remove and select.

#include "platform/editor/annotations/annotations.h"
#include "platform/editor/core/arrays.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/graphics/device.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

struct Notifier;

} // namespace
} // namespace editor

HOST_HANDLE_OBJECT(HostAnnotNotifier, editor::Notifier);

namespace editor {
namespace {

struct Notifier : Component {
    void OnChanged(Annotation& annotation) const { annotation.Repaint(); }

    const Loan<HostAnnotNotifier> loan{*this};
};

DocumentView& ViewOf(HostDoc doc)
{
    DocumentView* view = Use(doc).View();
    if (!view)
        throw std::invalid_argument("the document is not shown");
    return *view;
}

Annotations& AnnotationsOf(HostDoc doc)
{
    return ViewOf(doc).GetAnnotations();
}

const std::vector<AnnotationRef>& AnnotationsOn(HostPageView view)
{
    return Use(view).View().GetAnnotations().On(Use(view));
}

PdfObjectTable& ObjectsOf(const Annotation& annotation)
{
    return annotation.Page().View().GetDocument().Pdf().Objects();
}

HostViewAnnot HandleOf(const AnnotationRef& annotation)
{
    return annotation ? annotation->Handle() : nullptr;
}

HostViewAnnot Add(PageView& page, const char* subtype, const HostFloatRect& rect)
{
    return HandleOf(page.View().GetAnnotations().Add(page, subtype, rect));
}

} // namespace

HOST_IMPLEMENTATION(HostPdfDict, HostAnnotGetDict, (HostAnnot annot))
{
    const auto lock = LockEngine();
    return ObjectsOf(Use(annot)).LendDict(Use(annot).Object());
}

HOST_IMPLEMENTATION(HostFloatRect, HostAnnotGetRect, (HostAnnot annot))
{
    return Use(annot).Rect();
}

HOST_IMPLEMENTATION(void, HostAnnotGetSubtype, (HostAnnot annot, HostByteString* subtype))
{
    Use(*subtype) = Use(annot).Subtype();
}

HOST_IMPLEMENTATION(HostFormXObject, HostAnnotGetAppearanceForm,
                    (HostAnnot annot, HostPdfPage, int))
{
    const auto lock = LockEngine();
    return ObjectsOf(Use(annot)).LendStream(NormalAppearance(Use(annot).Object()));
}

HOST_IMPLEMENTATION(void, HostAnnotClearCachedAppearance, (HostAnnot annot))
{
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(void, HostAnnotSetPrivateData,
                    (HostAnnot annot, const void* key, void* data, void (*release)(void* data)))
{
    std::shared_ptr<void> owned(
        data, release ? release : [](void*) {});
    Use(annot).privateData[key] = std::move(owned);
}

HOST_IMPLEMENTATION(void*, HostAnnotGetPrivateData, (HostAnnot annot, const void* key))
{
    return Use(annot).privateData[key].get();
}

HOST_IMPLEMENTATION(HostViewAnnot, HostViewAnnotNew, (HostAnnot annot, HostViewPage))
{
    return Use(annot).Handle();
}

HOST_IMPLEMENTATION(HostAnnot, HostViewAnnotGetAnnot, (HostViewAnnot annot))
{
    return Use(annot).PdfHandle();
}

HOST_IMPLEMENTATION(HostDoc, HostViewAnnotGetDoc, (HostViewAnnot annot))
{
    return Use(annot).Page().View().GetDocument().Handle();
}

HOST_IMPLEMENTATION(HostViewPage, HostViewAnnotGetParentPage, (HostViewAnnot annot))
{
    return Use(annot).Page().ViewPageHandle();
}

HOST_IMPLEMENTATION(HostPageView, HostViewAnnotGetPageView, (HostViewAnnot annot, int viewIndex))
{
    return viewIndex == 0 ? Use(annot).Page().Handle() : nullptr;
}

HOST_IMPLEMENTATION(void, HostViewAnnotGetType, (HostViewAnnot annot, HostByteString* type))
{
    Use(*type) = Use(annot).Handler().Text(&Slots::GetName);
}

HOST_IMPLEMENTATION(void, HostViewAnnotGetSubtype, (HostViewAnnot annot, HostByteString* subtype))
{
    Use(*subtype) = Use(annot).Subtype();
}

HOST_IMPLEMENTATION(int, HostViewAnnotIsSelected, (HostViewAnnot annot))
{
    return Use(annot).Owner().IsSelected(Use(annot));
}

HOST_IMPLEMENTATION(void, HostViewAnnotSetFlags, (HostViewAnnot annot, int flags))
{
    Call(pdf_dict_put_int, Use(annot).Object(), PDF_NAME(F), flags);
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(void, HostViewAnnotGetModDate, (HostViewAnnot annot, HostDateTime date))
{
    Use(date) = Use(annot).Modified().value_or(Use(date));
}

HOST_IMPLEMENTATION(void, HostViewAnnotSetModDate, (HostViewAnnot annot, HostDateTime date))
{
    Use(annot).SetModified(Use(date));
}

HOST_IMPLEMENTATION(void, HostViewAnnotUpdate, (HostViewAnnot annot))
{
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(void, HostViewAnnotDrawAppearance,
                    (HostViewAnnot annot, HostDevice device, HostMatrix matrix, int, int))
{
    const Annotation& annotation = Use(annot);
    if (!NormalAppearance(annotation.Object()))
        return;
    DrawAnnotations(annotation.Page().Page(), Use(device), matrix, [&](pdf_obj* listed) {
        return Call(pdf_to_num, listed) == annotation.Number();
    });
}

HOST_IMPLEMENTATION(HostViewAnnot, HostDocAddAnnot,
                    (HostDoc doc, int pageIndex, const char* subtype, HostFloatRect rect))
{
    return Add(ViewOf(doc).Page(pageIndex), subtype, rect);
}

HOST_IMPLEMENTATION(HostViewAnnot, HostViewPageAddAnnot,
                    (HostViewPage page, const char* subtype, HostFloatRect rect))
{
    return Add(Use(page), subtype, rect);
}

HOST_IMPLEMENTATION(int, HostDocCountAnnots, (HostDoc doc))
{
    return static_cast<int>(AnnotationsOf(doc).All().size());
}

HOST_IMPLEMENTATION(HostViewAnnot, HostDocGetAnnot, (HostDoc doc, int index))
{
    return AnnotationsOf(doc).All().at(static_cast<size_t>(index))->Handle();
}

HOST_IMPLEMENTATION(int, HostPageViewCountAnnots, (HostPageView view))
{
    return static_cast<int>(AnnotationsOn(view).size());
}

HOST_IMPLEMENTATION(HostViewAnnot, HostPageViewGetAnnot, (HostPageView view, int index))
{
    return AnnotationsOn(view).at(static_cast<size_t>(index))->Handle();
}

HOST_IMPLEMENTATION(int, HostPageViewDeleteAnnot, (HostPageView, HostViewAnnot annot))
{
    Use(annot).Owner().Remove(Use(annot));
    return true;
}

HOST_IMPLEMENTATION(void, HostDocNotifyAnnotsRemoved, (HostDoc doc, HostDWordArray objectNumbers))
{
    const DocumentView& view = ViewOf(doc);
    for (const uint32_t number : Use(objectNumbers)) {
        for (int i = 0; i < view.PageCount(); ++i) {
            if (RemoveFromList(view.Page(i).Page(), static_cast<int>(number)) >= 0)
                view.Page(i).RenderAgain();
        }
    }
}

HOST_IMPLEMENTATION(void, HostDocClearSelection, (HostDoc doc))
{
    AnnotationsOf(doc).ClearSelection();
}

HOST_IMPLEMENTATION(void, HostDocAddToSelection, (HostDoc doc, HostViewAnnot annot))
{
    AnnotationsOf(doc).Select(Use(annot));
}

HOST_IMPLEMENTATION(void, HostDocSetFocusAnnot, (HostDoc doc, HostViewAnnot annot, int))
{
    AnnotationsOf(doc).SetFocus(Use(annot));
}

HOST_IMPLEMENTATION(HostViewAnnot, HostDocGetFocusAnnot, (HostDoc doc))
{
    return HandleOf(AnnotationsOf(doc).Focus());
}

HOST_IMPLEMENTATION(void, HostDocUpdateAnnotView, (HostPageView, HostViewAnnot annot))
{
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(HostAnnotNotifier, HostAnnotUiGetNotifier, ())
{
    return The<Notifier>().loan.get();
}

HOST_IMPLEMENTATION(void, HostAnnotUiNotifyChanged,
                    (HostAnnotNotifier notifier, HostViewAnnot annot, int))
{
    Use(notifier).OnChanged(Use(annot));
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerMoveToPage,
                    (HostAnnotHandler, HostPageView, HostPageView to, HostViewAnnot annot, RECT,
                     RECT, int))
{
    Use(annot).Owner().MoveToPage(Use(annot), Use(to));
}

} // namespace editor
