// A document's active content: the actions and scripts that run when it is opened, saved, printed
// or touched, each with what sets it off and what it does, for the user to review before signing.

#include "platform/sdk/active_content.h"
#include "platform/editor/core/arrays.h"
#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/documents/document.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/values.h"

#include <map>
#include <set>

namespace editor {

// The triggers that an /AA dictionary defines, as they were when it was asked.
struct ActionTriggers {
    std::set<std::string> keys;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostAction, editor::ActionTriggers);

namespace editor {
namespace {

constexpr int kDeepestTree = 32;

struct Trigger {
    const char* key;
    const wchar_t* text;
};

constexpr Trigger kDocumentTriggers[] = {
    {"WC", L"Document will close"}, {"WS", L"Document will save"}, {"DS", L"Document did save"},
    {"WP", L"Document will print"}, {"DP", L"Document did print"},
};
constexpr Trigger kPageTriggers[] = {{"O", L"Page open"}, {"C", L"Page close"}};
constexpr Trigger kAnnotationTriggers[] = {
    {"E", L"Mouse enter"},   {"X", L"Mouse exit"},      {"D", L"Mouse down"}, {"U", L"Mouse up"},
    {"Fo", L"Focus"},        {"Bl", L"Blur"},           {"PO", L"Page open"}, {"PC", L"Page close"},
    {"PV", L"Page visible"}, {"PI", L"Page invisible"}, {"K", L"Keystroke"},  {"F", L"Format"},
    {"V", L"Validate"},      {"C", L"Calculate"},
};
constexpr Trigger kFieldTriggers[] = {
    {"K", L"Keystroke"}, {"F", L"Format"}, {"V", L"Validate"}, {"C", L"Calculate"}};

// What the actions of each type are called; those that only move within the document are left out.
const std::map<std::string, std::wstring, std::less<>> kActionTypes = {
    {"JavaScript", L"JavaScript"},
    {"Launch", L"Launch"},
    {"URI", L"Web link"},
    {"SubmitForm", L"Submit form"},
    {"ResetForm", L"Reset form"},
    {"ImportData", L"Import data"},
    {"Hide", L"Hide fields"},
    {"SetOCGState", L"Set layer state"},
    {"Rendition", L"Rendition"},
    {"Sound", L"Sound"},
    {"Movie", L"Movie"},
    {"GoToR", L"Remote go-to"},
    {"GoToE", L"Embedded go-to"},
    {"GoTo3DView", L"3D view"},
    {"RichMediaExecute", L"Rich media"},
};
const std::set<std::string, std::less<>> kNavigation = {"GoTo", "Named", "Thread", "Trans"};

struct Found {
    std::wstring type;
    std::wstring trigger;
    std::wstring operation;
};

// A script, which may be a string or a stream, in any of the encodings of a text string.
std::wstring ScriptText(pdf_obj* script)
{
    if (!Call(pdf_is_stream, script))
        return TextOf(script);
    const BufferRef data(Call(pdf_load_stream, script));
    return TextOf(NewString(BytesOf(data.get())).get());
}

std::wstring FileText(pdf_obj* file)
{
    if (!Call(pdf_is_dict, file))
        return TextOf(file);
    pdf_obj* name = Call(pdf_dict_gets, file, "UF");
    return TextOf(name ? name : Call(pdf_dict_gets, file, "F"));
}

std::wstring OperationOf(pdf_obj* action, std::string_view type)
{
    if (type == "JavaScript")
        return ScriptText(Call(pdf_dict_gets, action, "JS"));
    if (type == "URI")
        return FromUtf8(StringOf(Call(pdf_dict_gets, action, "URI")));
    pdf_obj* file = Call(pdf_dict_gets, action, "F");
    if (!file && type == "Launch")
        file = Call(pdf_dict_getp, action, "Win/F");
    return file ? FileText(file) : std::wstring();
}

class Scan {
public:
    explicit Scan(const Document& document) : m_pdf(document.Pdf()) {}

    std::vector<Found> Run()
    {
        pdf_obj* catalog = m_pdf.Catalog();
        Action(Call(pdf_dict_gets, catalog, "OpenAction"), L"Document open", 0);
        Triggers(Call(pdf_dict_gets, catalog, "AA"), kDocumentTriggers);
        NameTree(Call(pdf_dict_getp, catalog, "Names/JavaScript"), 0);
        for (int i = 0; i < m_pdf.PageCount(); ++i) {
            pdf_obj* page = m_pdf.PageObject(i);
            Triggers(Call(pdf_dict_gets, page, "AA"), kPageTriggers);
            pdf_obj* annotations = Call(pdf_dict_gets, page, "Annots");
            for (int j = 0; j < Call(pdf_array_len, annotations); ++j) {
                pdf_obj* annotation = Call(pdf_array_get, annotations, j);
                Action(Call(pdf_dict_gets, annotation, "A"), L"Mouse up", 0);
                Triggers(Call(pdf_dict_gets, annotation, "AA"), kAnnotationTriggers);
            }
        }
        FieldTree(Call(pdf_dict_getp, catalog, "AcroForm/Fields"), 0);
        return std::move(m_found);
    }

private:
    template <size_t Count>
    void Triggers(pdf_obj* additional, const Trigger (&triggers)[Count])
    {
        for (const Trigger& trigger : triggers)
            Action(Call(pdf_dict_gets, additional, trigger.key), trigger.text, 0);
    }

    // With the actions that follow it.
    void Action(pdf_obj* action, const wchar_t* trigger, int depth)
    {
        if (Call(pdf_is_array, action)) {
            for (int i = 0; i < Call(pdf_array_len, action); ++i)
                Action(Call(pdf_array_get, action, i), trigger, depth + 1);
            return;
        }
        if (depth > kDeepestTree || !Call(pdf_is_dict, action) || !FirstVisit(action))
            return;
        const std::string type = StringOf(Call(pdf_dict_gets, action, "S"));
        if (!kNavigation.contains(type)) {
            const auto known = kActionTypes.find(type);
            m_found.push_back({known != kActionTypes.end() ? known->second : FromUtf8(type),
                               trigger, OperationOf(action, type)});
        }
        Action(Call(pdf_dict_gets, action, "Next"), trigger, depth + 1);
    }

    // Document-level scripts run as the document opens.
    void NameTree(pdf_obj* node, int depth)
    {
        if (depth > kDeepestTree || !Call(pdf_is_dict, node) || !FirstVisit(node))
            return;
        pdf_obj* names = Call(pdf_dict_gets, node, "Names");
        for (int i = 1; i < Call(pdf_array_len, names); i += 2)
            Action(Call(pdf_array_get, names, i), L"Document open", 0);
        pdf_obj* kids = Call(pdf_dict_gets, node, "Kids");
        for (int i = 0; i < Call(pdf_array_len, kids); ++i)
            NameTree(Call(pdf_array_get, kids, i), depth + 1);
    }

    // The fields that are not widgets too, whose actions no page lists.
    void FieldTree(pdf_obj* fields, int depth)
    {
        for (int i = 0; depth <= kDeepestTree && i < Call(pdf_array_len, fields); ++i) {
            pdf_obj* field = Call(pdf_array_get, fields, i);
            if (!Call(pdf_is_dict, field) || !FirstVisit(field))
                continue;
            if (StringOf(Call(pdf_dict_gets, field, "Subtype")) != "Widget")
                Triggers(Call(pdf_dict_gets, field, "AA"), kFieldTriggers);
            FieldTree(Call(pdf_dict_gets, field, "Kids"), depth + 1);
        }
    }

    // A direct object is always new; an indirect one is met once.
    bool FirstVisit(pdf_obj* object)
    {
        const int number = Call(pdf_to_num, object);
        return number <= 0 || m_seen.insert(number).second;
    }

    PdfDocument& m_pdf;
    std::set<int> m_seen;
    std::vector<Found> m_found;
};

// The items handed out and not yet released, so that nothing else is taken for one.
struct HandedItems : Component {
    std::mutex lock;
    std::set<ActiveContentItem*> items;
};

const std::map<int, const char*> kTriggerKeys = {
    {kActionTriggerWillSave, "WS"},
    {kActionTriggerDidSave, "DS"},
};

} // namespace

HOST_IMPLEMENTATION(void, HostUtilCollectActiveContent, (HostDoc doc, HostPtrArray items))
{
    std::vector<void*>& list = Use(items);
    std::vector<Found> found;
    {
        const auto lock = LockEngine();
        found = Scan(Use(doc)).Run();
    }
    HandedItems& handed = The<HandedItems>();
    const std::lock_guard guard(handed.lock);
    for (const Found& item : found) {
        auto made = std::make_unique<ActiveContentItem>();
        made->type = GiveNew<HostWideString>(item.type);
        made->triggerEvent = GiveNew<HostWideString>(item.trigger);
        made->operation = GiveNew<HostWideString>(item.operation);
        list.push_back(made.get());
        handed.items.insert(made.release());
    }
}

HOST_IMPLEMENTATION(void, HostUtilReleaseActiveContent, (HostPtrArray items))
{
    std::vector<void*>& list = Use(items);
    HandedItems& handed = The<HandedItems>();
    const std::lock_guard guard(handed.lock);
    for (void* pointer : list) {
        auto* item = static_cast<ActiveContentItem*>(pointer);
        if (!handed.items.erase(item))
            continue;
        Release(item->type);
        Release(item->triggerEvent);
        Release(item->operation);
        delete item;
    }
    list.clear();
}

HOST_IMPLEMENTATION(HostAction, HostActionNew, (HostPdfDict additionalActions))
{
    const Held<HostPdfDict> dict(additionalActions);
    auto triggers = std::make_shared<ActionTriggers>();
    pdf_obj* value = dict->Value();
    for (int i = 0; i < Call(pdf_dict_len, value); ++i) {
        if (Call(pdf_is_dict, Call(pdf_dict_get_val, value, i)))
            triggers->keys.insert(StringOf(Call(pdf_dict_get_key, value, i)));
    }
    return Give<HostAction>(std::move(triggers));
}

HOST_IMPLEMENTATION(void, HostActionDestroy, (HostAction action))
{
    Release(action);
}

HOST_IMPLEMENTATION(int, HostActionHasTrigger, (HostAction action, int trigger))
{
    const auto key = kTriggerKeys.find(trigger);
    return key != kTriggerKeys.end() && Use(action).keys.contains(key->second);
}

} // namespace editor
