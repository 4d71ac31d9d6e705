// A page copied out of a longer document brings along the resources that it shares with the other
// pages: often one dictionary that lists every picture and font of the file. Nothing refers to what
// only the other pages used once the page's resources name just what its content uses, so the save,
// which writes only what the trailer leads to, leaves it out.
//
// A resource is kept when its name appears as a name anywhere in the content, so that no operator,
// however written, loses what it draws. Forms, tiling patterns, Type 3 glyphs and soft masks that
// have no resources of their own use those of the content that draws them, and count as a part of
// it, whether a name calls the font or a graphics state sets it; so do the appearances of a page's
// annotations. The default colour spaces are kept wherever they stand, for device colours are
// painted in them without their names.

#include "platform/editor/extensions/optimizer/optimizer.h"

#include "platform/editor/pdf/processing.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor {
namespace {

using NameSet = std::set<std::string>;

// The kinds of resource that content calls by name. Anything else of a resource dictionary stays.
constexpr const char* kNamedKinds[] = {"ExtGState", "ColorSpace", "Pattern",   "Shading",
                                       "XObject",   "Font",       "Properties"};

// Colour spaces that stand in for the device ones, which content names by their operators alone.
constexpr const char* kDefaultColourSpaces[] = {"DefaultGray", "DefaultRGB", "DefaultCMYK"};

constexpr int kTiledPattern = 1;

class LexBuffer {
public:
    LexBuffer()
    {
        Engine([&](fz_context* ctx) { pdf_lexbuf_init(ctx, &m_buffer, PDF_LEXBUF_SMALL); });
    }
    LexBuffer(const LexBuffer&) = delete;
    LexBuffer& operator=(const LexBuffer&) = delete;
    ~LexBuffer()
    {
        Engine([&](fz_context* ctx) { pdf_lexbuf_fin(ctx, &m_buffer); });
    }

    pdf_lexbuf* get() { return &m_buffer; }
    const char* Token() const { return m_buffer.scratch; }

private:
    pdf_lexbuf m_buffer{};
};

void AddNamesWithin(pdf_obj* value, NameSet& names)
{
    if (Call(pdf_is_name, value)) {
        names.insert(Call(pdf_to_name, value));
        return;
    }
    if (Call(pdf_is_array, value)) {
        for (int i = 0; i < Call(pdf_array_len, value); ++i)
            AddNamesWithin(Call(pdf_array_get, value, i), names);
    } else if (Call(pdf_is_dict, value)) {
        for (int i = 0; i < Call(pdf_dict_len, value); ++i)
            AddNamesWithin(Call(pdf_dict_get_val, value, i), names);
    }
}

// Whether "EI" follows the data. It is looked for as the engine looks for it when it draws, which
// does not ask for a blank before it: the data may run up to it. Taking an "EI" within the data
// for the end only makes the rest read as more names, and keeps more.
bool SkipToImageEnd(fz_context* ctx, fz_stream* stream)
{
    for (int c = fz_read_byte(ctx, stream); c != EOF; c = fz_read_byte(ctx, stream)) {
        if (c != 'E' || fz_peek_byte(ctx, stream) != 'I')
            continue;
        fz_read_byte(ctx, stream);
        const int after = fz_peek_byte(ctx, stream);
        if (after <= ' ' || after == '<' || after == '/')
            return true;
    }
    return false;
}

// An inline image names its colour space in its dictionary; its data is read past, for it is no
// content and may hold anything.
void SkipInlineImage(pdf_document* document, fz_stream* stream, LexBuffer& buffer,
                     pdf_obj* resources, NameSet& names)
{
    const PdfObjRef dictionary(Call(pdf_parse_dict, document, stream, buffer.get()));
    AddNamesWithin(dictionary.get(), names);
    Engine([&](fz_context* ctx) {
        // One blank, or a line end, parts "ID" from the data.
        if (fz_read_byte(ctx, stream) == '\r' && fz_peek_byte(ctx, stream) == '\n')
            fz_read_byte(ctx, stream);
    });
    const ImageRef image(
        Call(pdf_load_inline_image, document, resources, dictionary.get(), stream));
    if (!Engine([&](fz_context* ctx) { return SkipToImageEnd(ctx, stream); }))
        throw EngineError("an inline image has no end");
}

// The engine reads content that is no stream, or does not load, as nothing, and passes over such a
// part of a content array; the names in it would be lost with it. Another reader may do better, so
// it counts as content that cannot be read.
void RequireStreams(pdf_obj* content)
{
    const auto require = [](pdf_obj* part) {
        if (!Call(pdf_is_stream, part))
            throw EngineError("a part of the content cannot be read");
    };
    if (!Call(pdf_is_array, content))
        return require(content);
    for (int i = 0; i < Call(pdf_array_len, content); ++i)
        require(Call(pdf_array_get, content, i));
}

// Throws when the content cannot be read to its end.
void AddNamesOfContent(pdf_document* document, pdf_obj* content, pdf_obj* resources, NameSet& names)
{
    if (!content)
        return;
    RequireStreams(content);
    const StreamRef stream(Call(pdf_open_contents_stream, document, content));
    LexBuffer buffer;
    for (;;) {
        const pdf_token token = Call(pdf_lex, stream.get(), buffer.get());
        if (token == PDF_TOK_EOF)
            return;
        if (token == PDF_TOK_ERROR)
            throw EngineError("the content cannot be read");
        if (token == PDF_TOK_NAME)
            names.insert(buffer.Token());
        else if (token == PDF_TOK_KEYWORD && std::string_view(buffer.Token()) == "BI")
            SkipInlineImage(document, stream.get(), buffer, resources, names);
    }
}

// Something with content that resources serve: a page, a form, a tiling pattern or a Type 3 font.
struct Drawing {
    // A dictionary, or the stream of a form or a pattern.
    pdf_obj* object;
    // References to streams, or an array of them: the engine reads a stream only by its number.
    std::vector<pdf_obj*> contents;
};

std::optional<Drawing> Type3FontOf(pdf_obj* font)
{
    pdf_obj* object = Call(pdf_resolve_indirect, font);
    if (StringOf(Call(pdf_dict_gets, object, "Subtype")) != "Type3")
        return std::nullopt;
    Drawing drawing{object, {}};
    pdf_obj* glyphs = Call(pdf_dict_gets, object, "CharProcs");
    for (int i = 0; i < Call(pdf_dict_len, glyphs); ++i)
        drawing.contents.push_back(Call(pdf_dict_get_val, glyphs, i));
    return drawing;
}

// A graphics state draws its soft mask, and the glyphs of the font that it sets.
std::vector<Drawing> DrawingsOfState(pdf_obj* state)
{
    std::vector<Drawing> drawings;
    pdf_obj* group = Call(pdf_dict_gets, Call(pdf_dict_gets, state, "SMask"), "G");
    if (Call(pdf_is_stream, group))
        drawings.push_back({Call(pdf_resolve_indirect, group), {group}});
    if (std::optional<Drawing> font =
            Type3FontOf(Call(pdf_array_get, Call(pdf_dict_gets, state, "Font"), 0)))
        drawings.push_back(std::move(*font));
    return drawings;
}

std::vector<Drawing> DrawingsOf(const char* kind, pdf_obj* value)
{
    const std::string_view named(kind);
    pdf_obj* object = Call(pdf_resolve_indirect, value);
    if (named == "XObject" && StringOf(Call(pdf_dict_gets, object, "Subtype")) == "Form")
        return {Drawing{object, {value}}};
    if (named == "Pattern" &&
        Call(pdf_to_int, Call(pdf_dict_gets, object, "PatternType")) == kTiledPattern)
        return {Drawing{object, {value}}};
    if (named == "Font") {
        if (std::optional<Drawing> font = Type3FontOf(value))
            return {std::move(*font)};
    }
    if (named == "ExtGState")
        return DrawingsOfState(object);
    return {};
}

// The drawings that the named resources lead to.
std::vector<Drawing> DrawingsUsed(pdf_obj* resources, const NameSet& names)
{
    std::vector<Drawing> drawings;
    for (const char* kind : kNamedKinds) {
        pdf_obj* entries = Call(pdf_dict_gets, resources, kind);
        for (int i = 0; i < Call(pdf_dict_len, entries); ++i) {
            if (!names.contains(StringOf(Call(pdf_dict_get_key, entries, i))))
                continue;
            for (Drawing& drawing : DrawingsOf(kind, Call(pdf_dict_get_val, entries, i)))
                drawings.push_back(std::move(drawing));
        }
    }
    return drawings;
}

bool HasOwnResources(pdf_obj* object)
{
    return Call(pdf_is_dict, Call(pdf_dict_gets, object, "Resources"));
}

bool IsUsed(const std::string& kind, const std::string& name, const NameSet& names)
{
    return names.contains(name) ||
           (kind == "ColorSpace" && std::ranges::find(kDefaultColourSpaces, name) !=
                                        std::ranges::end(kDefaultColourSpaces));
}

// Each stream of the annotation's appearances: how it shows, under the pointer and pressed, each
// either one stream or one for each of its states. What is no stream is passed on, so that it
// counts as content that cannot be read.
std::vector<pdf_obj*> AppearanceStreams(pdf_obj* annotation)
{
    std::vector<pdf_obj*> streams;
    pdf_obj* appearances = Call(pdf_dict_gets, annotation, "AP");
    for (int i = 0; i < Call(pdf_dict_len, appearances); ++i) {
        pdf_obj* appearance = Call(pdf_dict_get_val, appearances, i);
        if (Call(pdf_is_stream, appearance) || !Call(pdf_is_dict, appearance)) {
            streams.push_back(appearance);
            continue;
        }
        for (int j = 0; j < Call(pdf_dict_len, appearance); ++j)
            streams.push_back(Call(pdf_dict_get_val, appearance, j));
    }
    return streams;
}

// A page draws its content and the appearances of its annotations. An appearance without
// resources of its own draws with the page's, and its content counts as the page's; one with its
// own is left as it is.
Drawing PageDrawing(pdf_obj* page)
{
    Drawing drawing{page, {Call(pdf_dict_gets, page, "Contents")}};
    pdf_obj* annotations = Call(pdf_dict_gets, page, "Annots");
    for (int i = 0; i < Call(pdf_array_len, annotations); ++i) {
        for (pdf_obj* appearance : AppearanceStreams(Call(pdf_array_get, annotations, i))) {
            if (!HasOwnResources(appearance))
                drawing.contents.push_back(appearance);
        }
    }
    return drawing;
}

// The same dictionary with only the named entries of each kind that content calls by name.
PdfObjRef ResourcesNamed(pdf_document* document, pdf_obj* resources, const NameSet& names)
{
    const int length = Call(pdf_dict_len, resources);
    PdfObjRef kept(Call(pdf_new_dict, document, length));
    for (int i = 0; i < length; ++i) {
        pdf_obj* key = Call(pdf_dict_get_key, resources, i);
        pdf_obj* value = Call(pdf_dict_get_val, resources, i);
        pdf_obj* entries = Call(pdf_resolve_indirect, value);
        const std::string kind = StringOf(key);
        if (!std::ranges::any_of(kNamedKinds, [&](const char* named) { return kind == named; }) ||
            !Call(pdf_is_dict, entries)) {
            Call(pdf_dict_put, kept.get(), key, value);
            continue;
        }
        const PdfObjRef used(Call(pdf_new_dict, document, Call(pdf_dict_len, entries)));
        for (int j = 0; j < Call(pdf_dict_len, entries); ++j) {
            pdf_obj* name = Call(pdf_dict_get_key, entries, j);
            if (IsUsed(kind, StringOf(name), names))
                Call(pdf_dict_put, used.get(), name, Call(pdf_dict_get_val, entries, j));
        }
        Call(pdf_dict_put, kept.get(), key, used.get());
    }
    return kept;
}

class ResourcePruner {
public:
    explicit ResourcePruner(PdfDocument& document) : m_document(document) {}

    void Run()
    {
        // A page whose drawing cannot be told keeps all its resources.
        for (int index = 0; index < m_document.PageCount(); ++index)
            Survives([&] { m_waiting.push_back(PageDrawing(m_document.PageObject(index))); });
        while (!m_waiting.empty()) {
            const Drawing drawing = m_waiting.front();
            m_waiting.pop_front();
            if (m_done.insert(drawing.object).second)
                Survives([&] { Prune(drawing); });
        }
    }

private:
    void Prune(const Drawing& drawing)
    {
        pdf_obj* resources =
            Call(pdf_resolve_indirect, InheritedEntry(drawing.object, "Resources"));
        if (!Call(pdf_is_dict, resources))
            return;
        const NameSet names = NamesUsed(drawing, resources);
        const PdfObjRef kept = ResourcesNamed(m_document.Raw(), resources, names);
        Call(pdf_dict_puts, drawing.object, "Resources", kept.get());
    }

    // What the drawing's content names, and what draws with the same resources names too; it may
    // lead to more such. What has resources of its own waits for its own turn.
    NameSet NamesUsed(const Drawing& drawing, pdf_obj* resources)
    {
        pdf_document* raw = m_document.Raw();
        NameSet names;
        for (pdf_obj* content : drawing.contents)
            AddNamesOfContent(raw, content, resources, names);
        std::set<pdf_obj*> included;
        std::vector<Drawing> found = DrawingsUsed(resources, names);
        while (!found.empty()) {
            const Drawing part = std::move(found.back());
            found.pop_back();
            if (HasOwnResources(part.object)) {
                m_waiting.push_back(part);
            } else if (included.insert(part.object).second) {
                const size_t before = names.size();
                for (pdf_obj* content : part.contents)
                    AddNamesOfContent(raw, content, resources, names);
                if (names.size() != before)
                    found = DrawingsUsed(resources, names);
            }
        }
        return names;
    }

    PdfDocument& m_document;
    std::deque<Drawing> m_waiting;
    std::set<pdf_obj*> m_done;
};

bool IsPlainStream(pdf_document* document, int number)
{
    if (!Call(pdf_obj_num_is_stream, document, number))
        return false;
    const PdfObjRef reference = NewReference(document, number);
    pdf_obj* dictionary = Call(pdf_resolve_indirect, reference.get());
    const std::string type = StringOf(Call(pdf_dict_gets, dictionary, "Type"));
    // Metadata stays readable to those who look for it in the file.
    return !Call(pdf_dict_gets, dictionary, "Filter") && type != "Metadata" && type != "XRef" &&
           type != "ObjStm";
}

void CompressPlainStream(pdf_document* document, int number)
{
    const BufferRef plain(Call(pdf_load_raw_stream_number, document, number));
    const BufferRef packed(Call(fz_new_buffer, Call(fz_deflate_bound, plain->len)));
    Engine([&](fz_context* ctx) {
        size_t length = packed->cap;
        fz_deflate(ctx, packed->data, &length, plain->data, plain->len, FZ_DEFLATE_BEST);
        packed->len = length;
    });
    if (packed->len >= plain->len)
        return;
    const PdfObjRef reference = NewReference(document, number);
    Call(pdf_dict_put, reference.get(), PDF_NAME(Filter), PDF_NAME(FlateDecode));
    Call(pdf_update_stream, document, reference.get(), packed.get(), 1);
}

void CompressPlainStreams(pdf_document* document)
{
    for (int number = 1; number < Call(pdf_xref_len, document); ++number) {
        Survives([&] {
            if (IsPlainStream(document, number))
                CompressPlainStream(document, number);
        });
    }
}

} // namespace

void OptimiseDocument(PdfDocument& document)
{
    const auto lock = LockEngine();
    ResourcePruner(document).Run();
    CompressPlainStreams(document.Raw());
}

} // namespace editor
