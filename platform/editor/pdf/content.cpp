#include "platform/editor/pdf/content.h"

#include "platform/editor/pdf/processing.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace editor {
namespace {

// MuPDF's processors carry no pointer for their user; the engine's lock lets one run at a time.
template <class Listener>
Listener* g_listener = nullptr;

// Takes the place of any operator and calls the listener's method, which is given what it asks
// for of the operands.
template <class Listener, auto Method, class... Operands>
void Forward(fz_context* ctx, pdf_processor*, Operands... operands)
{
    const bool survived = Survives([&] {
        if constexpr (std::is_invocable_v<decltype(Method), Listener*, Operands...>)
            (g_listener<Listener>->*Method)(operands...);
        else
            (g_listener<Listener>->*Method)();
    });
    if (!survived)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot follow the content");
}

template <auto Method, class Listener, class... Slots>
void Listen(Listener* listener, Slots&... slots)
{
    g_listener<Listener> = listener;
    ((slots = Forward<Listener, Method>), ...);
}

class ObjectLister {
public:
    ObjectLister(const PdfPage& page, std::deque<PageObject>& objects)
        : m_page(page), m_objects(objects)
    {
    }

    void List(bool textOnly)
    {
        const ProcessorRef processor(
            static_cast<pdf_processor*>(Call(pdf_new_processor, int{sizeof(pdf_processor)})));
        pdf_processor& on = *processor;
        ListenToColors(on);
        Listen<&ObjectLister::Add<kPageObjText>>(this, on.op_Tj, on.op_TJ, on.op_squote,
                                                 on.op_dquote);
        if (!textOnly) {
            Listen<&ObjectLister::Add<kPageObjPath>>(this, on.op_S, on.op_s, on.op_F, on.op_f,
                                                     on.op_fstar, on.op_B, on.op_Bstar, on.op_b,
                                                     on.op_bstar);
            Listen<&ObjectLister::Add<kPageObjShading>>(this, on.op_sh);
            Listen<&ObjectLister::Add<kPageObjForm>>(this, on.op_Do_form);
            Listen<&ObjectLister::AddImage>(this, on.op_Do_image);
            Listen<&ObjectLister::AddInlineImage>(this, on.op_BI);
        }
        Deadline deadline;
        ProcessContent(m_page, processor.get(), deadline);
    }

private:
    struct Fill {
        std::shared_ptr<fz_colorspace> space;
        COLORREF color = 0;
    };

    void ListenToColors(pdf_processor& on)
    {
        SetGray(0);
        Listen<&ObjectLister::SaveState>(this, on.op_q);
        Listen<&ObjectLister::RestoreState>(this, on.op_Q);
        Listen<&ObjectLister::SetGray>(this, on.op_g);
        Listen<&ObjectLister::SetRgb>(this, on.op_rg);
        Listen<&ObjectLister::SetCmyk>(this, on.op_k);
        Listen<&ObjectLister::SetSpace>(this, on.op_cs);
        Listen<&ObjectLister::SetComponents>(this, on.op_sc_color);
    }

    template <HostPageObjType Type>
    void Add()
    {
        m_objects.push_back({Type, m_fill.color});
    }

    void AddImage(const char* name, fz_image* image)
    {
        m_objects.push_back({kPageObjImage, m_fill.color, name,
                             std::make_shared<PdfImage>(*m_page.Document(), image)});
    }

    void AddInlineImage(fz_image* image, const char*) { AddImage("", image); }

    void SaveState() { m_saved.push_back(m_fill); }

    void RestoreState()
    {
        if (m_saved.empty())
            return;
        m_fill = m_saved.back();
        m_saved.pop_back();
    }

    void SetGray(float gray) { SetColor(Call(fz_device_gray), {gray}); }
    void SetRgb(float r, float g, float b) { SetColor(Call(fz_device_rgb), {r, g, b}); }
    void SetCmyk(float c, float m, float y, float k)
    {
        SetColor(Call(fz_device_cmyk), {c, m, y, k});
    }

    void SetColor(fz_colorspace* space, std::initializer_list<float> components)
    {
        SetSpace("", space);
        SetComponents(static_cast<int>(components.size()), components.begin());
    }

    // A pattern has no space, and counts as black.
    void SetSpace(const char*, fz_colorspace* space)
    {
        m_fill = {{Call(fz_keep_colorspace, space), EngineDrop<fz_drop_colorspace>()}};
    }

    void SetComponents(int count, const float* components)
    {
        if (!m_fill.space)
            return;
        std::array<float, FZ_MAX_COLORS> source{};
        std::copy_n(components, std::min<size_t>(count, source.size()), source.begin());
        std::array<float, FZ_MAX_COLORS> rgb{};
        Call(fz_convert_color, m_fill.space.get(), source.data(), Call(fz_device_rgb), rgb.data(),
             nullptr, fz_default_color_params);
        const auto byte = [&](int i) { return std::lround(std::clamp(rgb[i], 0.F, 1.F) * 255); };
        m_fill.color = RGB(byte(0), byte(1), byte(2));
    }

    const PdfPage& m_page;
    std::deque<PageObject>& m_objects;
    Fill m_fill;
    std::vector<Fill> m_saved;
};

// Writes the content anew, each image under the name that its object has now.
class ContentWriter {
public:
    explicit ContentWriter(std::vector<std::string> imageNames)
        : m_names(std::move(imageNames)), m_content(NewBuffer({})),
          m_processor(Call(pdf_new_buffer_processor, m_content.get(), /*ahxencode=*/0)),
          m_plain(*m_processor)
    {
    }

    BufferRef Write(const PdfPage& page)
    {
        Listen<&ContentWriter::WriteImage>(this, m_processor->op_Do_image);
        Listen<&ContentWriter::WriteInlineImage>(this, m_processor->op_BI);
        Deadline deadline;
        if (!ProcessContent(page, m_processor.get(), deadline) || m_next != m_names.size())
            throw EngineError("the content cannot be written anew");
        return std::move(m_content);
    }

private:
    const std::string& NextName()
    {
        if (m_next == m_names.size())
            throw EngineError("the content has changed since it was parsed");
        return m_names[m_next++];
    }

    void WriteImage(const char*, fz_image* image)
    {
        Call(m_plain.op_Do_image, m_processor.get(), NextName().c_str(), image);
    }

    void WriteInlineImage(fz_image* image, const char* space)
    {
        if (const std::string& name = NextName(); name.empty())
            Call(m_plain.op_BI, m_processor.get(), image, space);
        else
            Call(m_plain.op_Do_image, m_processor.get(), name.c_str(), image);
    }

    std::vector<std::string> m_names;
    size_t m_next = 0;
    BufferRef m_content;
    ProcessorRef m_processor;
    pdf_processor m_plain;
};

// A copy to change, since other pages may share the original.
PdfObjRef OwnCopyOf(PdfDocument& document, pdf_obj* dictionary)
{
    return Call(pdf_is_dict, dictionary)
               ? document.Objects().Copy(Call(pdf_resolve_indirect_chain, dictionary))
               : PdfObjRef(Call(pdf_new_dict, document.Raw(), 0));
}

std::string AddUnderFreeName(pdf_obj* xobjects, pdf_obj* image)
{
    for (int number = Call(pdf_dict_len, xobjects);; ++number) {
        std::string name = "Image" + std::to_string(number);
        if (!Call(pdf_dict_gets, xobjects, name.c_str())) {
            Call(pdf_dict_puts, xobjects, name.c_str(), image);
            return name;
        }
    }
}

// So that the file does not keep the pictures that the page no longer shows.
void RemoveReplacedImages(pdf_obj* xobjects, const std::deque<PageObject>& objects)
{
    std::set<std::string> stillShown;
    for (const PageObject& object : objects) {
        // A form may draw from the page's resources.
        if (object.type == kPageObjForm)
            return;
        if (!object.changed)
            stillShown.insert(object.imageName);
    }
    for (const PageObject& object : objects) {
        if (object.changed && !stillShown.contains(object.imageName))
            Call(pdf_dict_dels, xobjects, object.imageName.c_str());
    }
}

} // namespace

PageContent::PageContent(const PdfPage& page, bool textOnly)
{
    ObjectLister(page, objects).List(textOnly);
}

void PageContent::Generate(const PdfPage& page)
{
    if (std::ranges::none_of(objects, &PageObject::changed))
        return;
    const std::shared_ptr<PdfDocument> document = page.Document();
    const PdfObjRef resources = OwnCopyOf(*document, InheritedEntry(page.Object(), "Resources"));
    const PdfObjRef xobjects =
        OwnCopyOf(*document, Call(pdf_dict_gets, resources.get(), "XObject"));

    std::vector<std::string> names;
    for (const PageObject& object : objects) {
        if (object.image) {
            names.push_back(object.changed
                                ? AddUnderFreeName(xobjects.get(), object.image->Stream())
                                : object.imageName);
        }
    }
    const BufferRef content = ContentWriter(names).Write(page);
    const PdfObjRef stream(
        Call(pdf_add_stream, document->Raw(), content.get(), nullptr, /*compressed=*/0));
    RemoveReplacedImages(xobjects.get(), objects);
    Call(pdf_dict_puts, resources.get(), "XObject", xobjects.get());
    Call(pdf_dict_puts, page.Object(), "Resources", resources.get());
    Call(pdf_dict_puts, page.Object(), "Contents", stream.get());

    auto name = names.begin();
    for (PageObject& object : objects) {
        if (object.image)
            object.imageName = *name++;
        object.changed = false;
    }
}

} // namespace editor
