/*
 * Draws a page's content and its annotations onto a bitmap or device through MuPDF. DrawContent
 * and DrawAnnotations both go through DrawOn, which takes the engine lock, sets a deadline and
 * hands a Canvas to the actual drawing step. Annotations are first filtered, then drawn from their
 * own appearance stream or, lacking one, from an appearance that MuPDF makes up on copies in a
 * scratch document. Failures are collected into a bool, so one damaged part does not keep the rest
 * from being drawn.
 */
#include "platform/editor/pdf/render.h"

#include "platform/editor/graphics/device.h"
#include "platform/editor/pdf/processing.h"
#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

// What one drawing needs.
struct Canvas {
    // Page and deadline are references, so a canvas must not outlive the DrawOn call that made it.
    const PdfPage& page;
    fz_device* device;
    // Takes page space to pixels. DrawAppearance puts an annotation's placement in front of it, in
    // a copy of its own.
    fz_matrix toPixels;
    const char* usage;
    Deadline& deadline;

    ProcessorRef NewProcessor() const
    {
        return ProcessorRef(Call(pdf_new_run_processor, device, toPixels, usage, nullptr, nullptr,
                                 deadline.Cookie()));
    }
};

// The lock is taken again by functions called from here, such as Geometry, so it has to allow
// that. Each call has one deadline, shared by everything that `draw` does. True needs three
// things: no engine error, a true result from `draw`, and a deadline that has not passed.
bool DrawOn(Device& target, const PdfPage& page, const HostMatrix& toPixels, const char* usage,
            const std::function<bool(const Canvas&)>& draw)
{
    const auto lock = LockEngine();
    const fz_rect area = ToEngine(Transform(toPixels, page.Geometry().box));
    Deadline deadline;
    bool whole = false;
    const auto paint = [&](fz_context*, fz_device* device) {
        whole = draw({page, device, ToEngine(toPixels), usage, deadline});
    };
    return Survives([&] { target.Draw(paint, area); }) && whole && !deadline.Passed();
}

// The shared pointer owns nothing, so the bitmap must outlive the device and is not freed with it.
Device DeviceOn(Bitmap& bitmap)
{
    return Device(std::shared_ptr<Bitmap>(std::shared_ptr<void>(), &bitmap));
}

int FlagsOf(pdf_obj* annotation)
{
    return Call(pdf_dict_get_int, annotation, PDF_NAME(F));
}

// The dictionary check comes first, so that a broken entry in /Annots is skipped before anything
// is read from it. A popup is left out whatever its flags.
bool CanBeSeen(const PdfPage& page, pdf_obj* annotation, const char* usage)
{
    return Call(pdf_is_dict, annotation) && !(FlagsOf(annotation) & kUnseenFlags) &&
           StringOf(Call(pdf_dict_gets, annotation, "Subtype")) != "Popup" &&
           !Call(pdf_is_ocg_hidden, page.Document()->Raw(), nullptr, usage,
                 Call(pdf_dict_gets, annotation, "OC"));
}

// Links and signature fields without /AP are not given one. They go to DrawAppearance instead,
// which finds no stream and draws nothing. The field type is looked up through the parents, as a
// widget may inherit it from its field.
bool NeedsMadeUpAppearance(pdf_obj* annotation)
{
    return !Call(pdf_dict_gets, annotation, "AP") &&
           StringOf(Call(pdf_dict_gets, annotation, "Subtype")) != "Link" &&
           StringOf(InheritedEntry(annotation, "FT")) != "Sig";
}

// Stretches the appearance's box, as its /Matrix leaves it, over the annotation's rectangle.
fz_matrix Placement(const PdfPage& page, pdf_obj* annotation, pdf_obj* appearance)
{
    const fz_rect rect = Call(pdf_dict_get_rect, annotation, PDF_NAME(Rect));
    const fz_rect box =
        fz_transform_rect(Call(pdf_xobject_bbox, appearance), Call(pdf_xobject_matrix, appearance));
    // Prevents a division by zero below. The zero scale shrinks the appearance to a point, so
    // nothing shows.
    if (fz_is_empty_rect(rect) || fz_is_empty_rect(box))
        return fz_scale(0, 0);
    // From the top-left corner, about which an upright annotation turns against its page.
    fz_matrix matrix = fz_concat(
        fz_translate(-box.x0, -box.y1),
        fz_scale((rect.x1 - rect.x0) / (box.x1 - box.x0), (rect.y1 - rect.y0) / (box.y1 - box.y0)));
    if (FlagsOf(annotation) & PDF_ANNOT_IS_NO_ROTATE)
        matrix = fz_concat(matrix, fz_rotate(static_cast<float>(page.Geometry().rotation)));
    return fz_concat(matrix, fz_translate(rect.x0, rect.y1));
}

// The canvas comes by value because its matrix is changed for this one annotation. Having no
// appearance, as when a check box has no stream for its present state, counts as success.
void DrawAppearance(Canvas canvas, pdf_obj* annotation)
{
    const PdfObjRef appearance = Keep(NormalAppearance(annotation));
    if (!appearance)
        return;
    canvas.toPixels =
        fz_concat(Placement(canvas.page, annotation, appearance.get()), canvas.toPixels);
    const ProcessorRef processor = canvas.NewProcessor();
    Call(processor->op_Do_form, processor.get(), nullptr, appearance.get(),
         InheritedEntry(canvas.page.Object(), "Resources"));
    Call(pdf_close_processor, processor.get());
}

// MuPDF makes up an appearance by changing the annotation, so it gets copies in a document apart.
void DrawMadeUpAppearances(const Canvas& canvas, const std::vector<PdfObjRef>& annotations)
{
    const std::shared_ptr<PdfDocument> scratch = PdfDocument::New();
    scratch->InsertBlankPage(0);
    ObjectCopier copier(scratch->Raw(), Call(pdf_xref_len, scratch->Raw()), IsDocumentStructure);
    pdf_obj* copies = Call(pdf_dict_put_array, scratch->PageObject(0), PDF_NAME(Annots), 0);
    for (const PdfObjRef& annotation : annotations)
        Call(pdf_array_push, copies, copier.Copy(annotation.get()).get());
    // Fields without a text style of their own fall back on the form's /DA, so the scratch
    // document needs it too.
    const PdfObjRef fieldStyle =
        copier.Copy(Call(pdf_dict_getp, canvas.page.Document()->Catalog(), "AcroForm/DA"));
    copier.Commit();
    if (fieldStyle)
        Call(pdf_dict_putp, scratch->Catalog(), "AcroForm/DA", fieldStyle.get());

    const EngineRef<fz_page, fz_drop_page> page(&Call(pdf_load_page, scratch->Raw(), 0)->super);
    // MuPDF runs a page in its displayed space. Undoing the scratch page's own transform first
    // leads back to page space, where canvas.toPixels applies.
    fz_matrix toDisplayed;
    Call(pdf_page_obj_transform, scratch->PageObject(0), nullptr, &toDisplayed);
    Call(fz_run_page, page.get(), canvas.device,
         fz_concat(fz_invert_matrix(toDisplayed), canvas.toPixels), canvas.deadline.Cookie());
}

// Keeps a reference to each entry as it stands in the array, without resolving it, since a filter
// may compare the pointers. A missing /Annots has length 0 and gives an empty list.
std::vector<PdfObjRef> ChosenAnnotations(const PdfPage& page, const AnnotationFilter& isChosen,
                                         const char* usage)
{
    std::vector<PdfObjRef> chosen;
    const PdfObjRef all = Keep(Call(pdf_dict_gets, page.Object(), "Annots"));
    for (int i = 0; i < Call(pdf_array_len, all.get()); ++i) {
        PdfObjRef annotation = Keep(Call(pdf_array_get, all.get(), i));
        if (CanBeSeen(page, annotation.get(), usage) && isChosen(annotation.get()))
            chosen.push_back(std::move(annotation));
    }
    return chosen;
}

bool DrawEach(const Canvas& canvas, const std::vector<PdfObjRef>& annotations)
{
    bool whole = true;
    std::vector<PdfObjRef> withoutAppearance;
    for (const PdfObjRef& annotation : annotations) {
        // Those without an appearance are gathered and drawn together at the end, so one scratch
        // document serves them all and they lie over the others. An error there is not caught here
        // but by DrawOn.
        if (NeedsMadeUpAppearance(annotation.get()))
            withoutAppearance.push_back(Keep(annotation.get()));
        else
            whole &= Survives([&] { DrawAppearance(canvas, annotation.get()); });
    }
    if (!withoutAppearance.empty())
        DrawMadeUpAppearances(canvas, withoutAppearance);
    return whole;
}

} // namespace

bool AllAnnotations(pdf_obj*)
{
    return true;
}

// Returns the bitmap even if DrawPage reports a failure, with whatever could be drawn.
Bitmap RenderPage(const PdfPage& page, int width, int height, Ground ground,
                  const AnnotationFilter& annotations)
{
    Bitmap bitmap = ground == Ground::White ? Bitmap(width, height, kBitmapRgb32, kArgbWhite)
                                            : Bitmap(width, height, kBitmapArgb, kArgbTransparent);
    DrawPage(page, bitmap, page.Geometry().DisplayMatrix(0, 0, width, height), annotations);
    return bitmap;
}

bool DrawPage(const PdfPage& page, Bitmap& target, const HostMatrix& toPixels,
              const AnnotationFilter& annotations)
{
    Device device = DeviceOn(target);
    // Stored before the annotations are drawn, so that these still appear, on top, when the
    // content fails.
    const bool wholeContent = DrawContent(page, device, toPixels);
    return DrawAnnotations(page, device, toPixels, annotations) && wholeContent;
}

bool DrawContent(const PdfPage& page, Device& target, const HostMatrix& toPixels, const char* usage)
{
    return DrawOn(target, page, toPixels, usage, [](const Canvas& canvas) {
        // The temporary processor lives until the end of the statement, and so through the whole
        // of ProcessContent.
        return ProcessContent(canvas.page, canvas.NewProcessor().get(), canvas.deadline);
    });
}

bool DrawAnnotations(const PdfPage& page, Device& target, const HostMatrix& toPixels,
                     const AnnotationFilter& annotations, const char* usage)
{
    // Held from the choice to the end of the drawing, so no other thread that takes the lock can
    // change the annotations in between.
    const auto lock = LockEngine();
    const std::vector<PdfObjRef> chosen = ChosenAnnotations(page, annotations, usage);
    return chosen.empty() || DrawOn(target, page, toPixels, usage,
                                    [&](const Canvas& canvas) { return DrawEach(canvas, chosen); });
}

// The result is borrowed from the annotation; keep it to use it longer. For example, when /N is a
// dictionary with streams /Yes and /Off, an /AS of /Yes selects the first. A state without a
// stream gives null.
pdf_obj* NormalAppearance(pdf_obj* annotation)
{
    return Engine([&](fz_context* ctx) -> pdf_obj* {
        pdf_obj* normal = pdf_dict_getp(ctx, annotation, "AP/N");
        // Otherwise it holds a stream for each state, as a check box's does.
        if (!pdf_is_stream(ctx, normal)) {
            normal = pdf_dict_gets(ctx, normal, pdf_dict_get_name(ctx, annotation, PDF_NAME(AS)));
        }
        return pdf_is_stream(ctx, normal) ? normal : nullptr;
    });
}

} // namespace editor
