/*
 * Copies an annotation to the Windows clipboard as XML text in a registered format, and pastes
 * such text onto a page around a point. The handler writes the element and reads it again; the
 * base implementations here compose it from Subtype, Rotate, Rect and Flags. Pasting checks the
 * subtype's handler and the rectangle before it lets the handler add anything. The base import
 * records the creation as an undo step, after which the flags are set and the new annotation gets
 * the focus.
 */
#include "platform/editor/annotations/clipboard.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/changes.h"
#include "platform/editor/annotations/xml.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"
#include "platform/sdk/frame.h"

#include <cmath>
#include <cstring>

namespace editor {
namespace {

// An element given to the editor, by a handler or by one of its own operations.
using GivenXml = HostGuard<HostXml, Release<HostXml>>;

// These names are used both for writing and for reading, so export and import cannot drift apart.
constexpr char kSubtypeAttribute[] = "Subtype";
constexpr char kRotateTag[] = "Rotate";
constexpr char kRectTag[] = "Rect";
constexpr char kFlagsTag[] = "Flags";

// One table serves both directions: RectOf fills the edges from the attributes, and
// HostAppNewAnnotXmlElement writes them.
constexpr std::pair<const char*, float HostFloatRect::*> kEdges[] = {
    {"Left", &HostFloatRect::left},
    {"Bottom", &HostFloatRect::bottom},
    {"Right", &HostFloatRect::right},
    {"Top", &HostFloatRect::top},
};

// Windows returns the same number for the same name each time, so there is no need to store it.
UINT Format()
{
    return RegisterClipboardFormatW(kAnnotationClipboardFormat);
}

struct OpenedClipboard {
    explicit OpenedClipboard(HWND owner) : isOpen(OpenClipboard(owner)) {}
    ~OpenedClipboard()
    {
        if (isOpen)
            CloseClipboard();
    }

    const bool isOpen;
};

bool WriteClipboard(HWND owner, const std::string& text)
{
    const OpenedClipboard clipboard(owner);
    // The clipboard needs movable memory. It comes zeroed, so the one byte beyond the text already
    // ends the string.
    std::unique_ptr<void, decltype(&GlobalFree)> memory(GlobalAlloc(GHND, text.size() + 1),
                                                        GlobalFree);
    if (!clipboard.isOpen || !memory)
        return false;
    std::memcpy(GlobalLock(memory.get()), text.data(), text.size());
    GlobalUnlock(memory.get());
    // The clipboard owns what it has accepted.
    return EmptyClipboard() && SetClipboardData(Format(), memory.get()) && memory.release();
}

std::string ReadClipboard(HWND owner)
{
    const OpenedClipboard clipboard(owner);
    const HANDLE memory = clipboard.isOpen ? GetClipboardData(Format()) : nullptr;
    const auto* bytes = static_cast<const char*>(memory ? GlobalLock(memory) : nullptr);
    if (!bytes)
        return {};
    // The block may be larger than the text, so reading stops at the first zero byte, or at the
    // end of the block if there is none.
    std::string text(bytes, strnlen(bytes, GlobalSize(memory)));
    GlobalUnlock(memory);
    return text;
}

// Nothing unless it has an area.
std::optional<HostFloatRect> RectOf(const XmlElement& annotation)
{
    const auto element = annotation.Child(kRectTag);
    if (!element)
        return {};
    HostFloatRect rect;
    for (const auto& [name, edge] : kEdges)
        rect.*edge = element->Attribute<float>(name);
    // A NaN fails the comparisons, and an infinite or overflowing area fails the last test. Left
    // 10 with Right 10 has no width and is refused too.
    const bool sound =
        rect.Width() > 0 && rect.Height() > 0 && std::isfinite(rect.Width() * rect.Height());
    return sound ? std::optional(rect) : std::nullopt;
}

// Centres on the point and then pushes the result back into the box. For a box of 600 by 800 at
// the origin, a rectangle of 100 by 50 and the point (20, 790), left goes from -30 to 0 and top
// from 815 to 800, giving {0, 750, 100, 800}. A rectangle larger than the box keeps to its left
// and top edges.
HostFloatRect CentredWithin(const HostFloatRect& rect, HostFloatPoint at, const HostFloatRect& box)
{
    const float left =
        std::max(box.left, std::min(at.x - rect.Width() / 2, box.right - rect.Width()));
    const float top =
        std::min(box.top, std::max(at.y + rect.Height() / 2, box.bottom + rect.Height()));
    return {left, top - rect.Height(), left + rect.Width(), top};
}

} // namespace

bool CopyToClipboard(const Annotation& annotation)
{
    // The guard releases the handler's element on every way out, also when the clipboard cannot be
    // opened.
    const GivenXml element(annotation.Handler().Call(&Slots::ExportXml, annotation.Handle()));
    // The application's window outlives the document's.
    return element && WriteClipboard(HostAppGetAppWindow(), Use(element.get()).ToText());
}

bool ClipboardHoldsAnnotation()
{
    return IsClipboardFormatAvailable(Format());
}

void PasteFromClipboard(PageView& page, POINT point)
{
    const auto element = XmlElement::Parse(ReadClipboard(page.View().Hwnd()));
    const auto handler = The<AnnotationHandlers>().For(element->attributes[kSubtypeAttribute]);
    const std::optional<HostFloatRect> rect = RectOf(*element);
    // All checks come before the import, so text that does not fit leaves the document untouched.
    if (!handler || !rect || !handler->Call(&Slots::CanImport))
        return;
    const Loan<HostXml> lent(element);
    // The rectangle from the text gives only the size; the position comes from the point and the
    // page's box.
    const HostViewAnnot pasted =
        handler->Call(&Slots::ImportXml, lent.get(), page.ViewPageHandle(),
                      CentredWithin(*rect, page.ToPage(point), page.Geometry().box));
    if (!pasted)
        return;
    // The base import does not read the Flags element, so the flags are applied here, whichever
    // handler did the import.
    HostViewAnnotSetFlags(pasted, element->Value(kFlagsTag));
    Use(pasted).Owner().FocusAlone(Use(pasted));
}

HOST_IMPLEMENTATION(HostXml, HostAppExportAnnotXml, (HostPdfDoc, HostViewAnnot annot))
{
    const auto root = std::make_shared<XmlElement>("Annotation");
    root->attributes[kSubtypeAttribute] = Use(annot).Subtype();
    root->children.push_back(XmlElement::NewValue(kRotateTag, Use(annot).Angle()));
    return Give<HostXml>(root);
}

HOST_IMPLEMENTATION(HostXml, HostAppNewAnnotXmlElement, (HostPdfDoc, HostViewAnnot annot))
{
    const HostFloatRect rect = Use(annot).Rect();
    const auto element = std::make_shared<XmlElement>(kRectTag);
    for (const auto& [name, edge] : kEdges) {
        char text[32];
        // Writes the shortest text that reads back as the same float, with a point as decimal sign
        // in any locale. 32 characters are enough for any float.
        element->attributes[name].assign(text, std::to_chars(text, std::end(text), rect.*edge).ptr);
    }
    return Give<HostXml>(element);
}

HOST_IMPLEMENTATION(HostXml, HostAnnotHandlerExportXml, (HostAnnotHandler, HostViewAnnot annot))
{
    return Give<HostXml>(XmlElement::NewValue(kFlagsTag, Use(annot).Flags()));
}

HOST_IMPLEMENTATION(HostXml, HostAnnotHandlerBaseExportXml,
                    (HostAnnotHandler handler, HostViewAnnot annot))
{
    const HostPdfDoc pdf = Use(annot).Page().View().GetDocument().Pdf().Handle();
    // The root carries Subtype and the Rotate child, and Rect and Flags are appended to it. The
    // guard releases the root if a later step throws, and release hands it to the caller.
    GivenXml root(HostAppExportAnnotXml(pdf, annot));
    HostXmlAppendChild(root.get(), HostAppNewAnnotXmlElement(pdf, annot));
    HostXmlAppendChild(root.get(), HostAnnotHandlerExportXml(handler, annot));
    return root.release();
}

// Uses the rectangle that it is given, not the one in the element, as the caller has already
// placed it.
HOST_IMPLEMENTATION(HostViewAnnot, HostAnnotHandlerBaseImportXml,
                    (HostAnnotHandler, HostXml element, HostViewPage page, HostFloatRect rect))
{
    XmlElement& root = Use(element);
    const HostViewAnnot added =
        HostViewPageAddAnnot(page, root.attributes[kSubtypeAttribute].c_str(), rect);
    Call(pdf_dict_put_int, Use(added).Object(), PDF_NAME(Rotate), root.Value(kRotateTag));
    // The paste becomes an undo step here, since PasteFromClipboard records none. The step keeps
    // the object's reference, so flags set afterwards come back with Redo too.
    RecordCreation(Use(added), L"Paste");
    return added;
}

} // namespace editor
