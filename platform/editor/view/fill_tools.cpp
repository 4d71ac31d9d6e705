/*
 * Turns a click into a stamp annotation. FillTool matches press and release, asks its maker for a
 * Mark and hands it to PutMark, which builds the stamp, lists it on the page and records how to
 * undo and redo that. A Mark is laid out around the click as if the page were upright, and
 * NewStamp adds the turn that the page and the view need.
 */
#include "platform/editor/view/fill_tools.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/pdf/annotation_list.h"
#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

constexpr float kFontSize = 11;
// An appearance is clipped to its box, so the box must hold the strokes with their thickness: the
// check reaches 4.5 plus half of 1.4, or 5.2, within the 6.
constexpr fz_rect kMarkBox{-6, -6, 6, 6};
constexpr char kCheck[] = "1.4 w 1 J 1 j -4.5 0 m -1.5 -3.5 l 4.5 4 l S";
constexpr char kCross[] = "1.4 w 1 J -4 -4 m 4 4 l -4 4 m 4 -4 l S";

// Drawn in points, with the click at the origin.
struct Mark {
    std::string content;
    fz_rect box;
    std::wstring text = {};
};

// Nothing when the standard font lacks one of the characters.
std::optional<Mark> TextMark(const std::wstring& text)
{
    const EngineRef<fz_font, fz_drop_font> font(Call(fz_new_base14_font, "Helvetica"));
    std::string bytes;
    float width = 0;
    for (const wchar_t character : text) {
        const int code = fz_windows_1252_from_unicode(character);
        // One character outside Windows-1252 refuses the whole text instead of dropping out of it.
        // The codes have to agree with the WinAnsiEncoding set in NewAppearance.
        if (code < 0)
            return {};
        bytes += static_cast<char>(code);
        // Advances are fractions of the font size. Five digits of 0.556 make 2.78, and the box
        // then ends at 2.78 * 11 + 1 = 31.58 points.
        width +=
            Call(fz_advance_glyph, font.get(), Call(fz_encode_character, font.get(), character), 0);
    }
    // Hex digits spare the text any escaping: \"A(\" becomes <4128>. The 11 in the content must
    // stay equal to kFontSize, or the box no longer fits the text.
    return Mark{"BT /Helv 11 Tf 0 -4 Td <" + ToHex(bytes) + "> Tj ET",
                {-1, -8, width * kFontSize + 1, 8},
                text};
}

std::optional<Mark> AskedText()
{
    std::optional<Mark> mark;
    // The test also keeps its result, so the text accepted is not measured a second time.
    AskForLineOfText([&](const std::wstring& text) { return (mark = TextMark(text)).has_value(); });
    return mark;
}

std::optional<Mark> Today()
{
    wchar_t date[16]{};
    GetDateFormatEx(LOCALE_NAME_INVARIANT, 0, nullptr, L"yyyy-MM-dd", date, std::size(date),
                    nullptr);
    return TextMark(date);
}

PdfObjRef NewAppearance(pdf_document* pdf, const Mark& mark, fz_matrix turn)
{
    const BufferRef content = NewBuffer(mark.content);
    const PdfObjRef resources(Call(pdf_new_dict, pdf, 1));
    return PdfObjRef(Engine([&](fz_context* ctx) {
        pdf_obj* fonts = pdf_dict_put_dict(ctx, resources.get(), PDF_NAME(Font), 1);
        // The name has to match the /Helv that the content of a text mark selects.
        pdf_obj* font = pdf_dict_puts_dict(ctx, fonts, "Helv", 4);
        pdf_dict_put(ctx, font, PDF_NAME(Type), PDF_NAME(Font));
        pdf_dict_put(ctx, font, PDF_NAME(Subtype), PDF_NAME(Type1));
        pdf_dict_put_name(ctx, font, PDF_NAME(BaseFont), "Helvetica");
        pdf_dict_put(ctx, font, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
        return pdf_new_xobject(ctx, pdf, mark.box, turn, resources.get(), content.get());
    }));
}

PdfObjRef NewStamp(const PageView& page, const Mark& mark, HostFloatPoint at)
{
    pdf_document* pdf = page.View().GetDocument().Pdf().Raw();
    // Page rotation is in degrees and view rotation in quarter turns: 90 and 1 add up to 180. Both
    // turn the page clockwise, while fz_rotate turns counterclockwise in PDF's upward coordinates,
    // so the same angle sets the mark upright.
    const fz_matrix turn =
        fz_rotate(static_cast<float>(page.Geometry().rotation + 90 * page.View().Rotation()));
    const PdfObjRef appearance = NewAppearance(pdf, mark, turn);
    const PdfObjRef text = NewTextString(mark.text);
    // An indirect object, because Undo finds the stamp again by its object number.
    PdfObjRef stamp(Call(pdf_add_new_dict, pdf, 6));
    Engine([&](fz_context* ctx) {
        pdf_obj* dict = stamp.get();
        pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Annot));
        pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(Stamp));
        pdf_dict_put(ctx, dict, PDF_NAME(Contents), text.get());
        // Without this flag the stamp would show on screen but be left out in print.
        pdf_dict_put_int(ctx, dict, PDF_NAME(F), PDF_ANNOT_IS_PRINT);
        // The rectangle is exactly the turned box moved to the click, so viewers do not scale the
        // appearance. A check at (100, 200) covers 94, 194 to 106, 206.
        pdf_dict_put_rect(ctx, dict, PDF_NAME(Rect),
                          fz_translate_rect(fz_transform_rect(mark.box, turn), at.x, at.y));
        pdf_dict_put(ctx, pdf_dict_put_dict(ctx, dict, PDF_NAME(AP), 1), PDF_NAME(N),
                     appearance.get());
    });
    return stamp;
}

void PutMark(PageView& page, const Mark& mark, HostFloatPoint at)
{
    // Shared so that the redo step can hold the stamp while it is off the page.
    const std::shared_ptr<pdf_obj> stamp = NewStamp(page, mark, at);
    AddToList(page.Page(), stamp.get());
    page.RenderAgain();
    // Where Undo took it from, for Redo to put it back.
    const auto place = std::make_shared<int>(kOnTop);
    // Both steps refer to the page view without owning it, so it must outlive them. The place is
    // shared because each undo finds it anew for the redo that follows.
    const auto undo = [&page, place, number = Call(pdf_to_num, stamp.get())] {
        *place = RemoveFromList(page.Page(), number);
        page.RenderAgain();
    };
    const auto redo = [&page, place, stamp] {
        // A negative place names no position to put the stamp back at.
        if (*place < 0)
            return;
        AddToList(page.Page(), stamp.get(), *place);
        page.RenderAgain();
    };
    page.View().GetDocument().AddUndoStep({L"Fill", undo, redo});
}

class FillTool : public Tool {
public:
    FillTool(const char* toolName, std::function<std::optional<Mark>()> makeMark)
        : Tool(toolName), m_makeMark(std::move(makeMark))
    {
    }

    bool Suits(const Document& document) const override
    {
        return !document.readOnly && document.AllowsAnnotations();
    }

    HCURSOR Cursor() const override { return LoadCursorW(nullptr, IDC_CROSS); }

    void OnLeftDown(const PointerEvent& event) override { m_pressed = event.page; }

    void OnLeftUp(const PointerEvent& event) override
    {
        const Document& document = event.view.GetDocument();
        // The exchange forgets the press whatever happens next. Press and release both between
        // pages compare equal as null, which is why the page is tested as well.
        if (std::exchange(m_pressed, nullptr) != event.page || !event.page || !Suits(document))
            return;
        // Converted before the mark is made, since a prompt may be open for a while and the view
        // may have moved by then. For the same reason the document is checked again afterwards.
        const HostFloatPoint at = event.page->ToPage(event.point);
        if (const std::optional<Mark> mark = m_makeMark(); mark && !document.IsClosed())
            PutMark(*event.page, *mark, at);
    }

private:
    const std::function<std::optional<Mark>()> m_makeMark;
    // Only ever compared.
    const PageView* m_pressed = nullptr;
};

} // namespace

void AddFillTools(Tools& tools)
{
    tools.Add(std::make_shared<FillTool>(kTextTool, AskedText));
    tools.Add(std::make_shared<FillTool>(kDateTool, Today));
    tools.Add(std::make_shared<FillTool>(kCheckTool, [] { return Mark{kCheck, kMarkBox}; }));
    tools.Add(std::make_shared<FillTool>(kCrossTool, [] { return Mark{kCross, kMarkBox}; }));
}

} // namespace editor
