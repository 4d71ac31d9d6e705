// The annotation handler's answers about loading, focus, the menu, the allowed operations and the
// XML of copy and paste.

#include "platform/sdk/language.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "resources/resource.h"
#include "signing/annot_manager.h"
#include "signing/page_view.h"
#include "signing/placing_geometry.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

#include <optional>

namespace {

// What the editor asks about the focused annotation, and which of it a signature refuses.
constexpr int kRefusedForSignatures[] = {0, 5, 6, 7, 8};
// Tested before the kind of annotation is looked at, so it is refused for signatures and for other
// annotations alike.
constexpr int kRefusedForAll = 10;

// In a copy: the rotation at which the placement's page was displayed.
constexpr char kXmlKeyShownRotation[] = "ShownRotate";

// Null when there is no active document. The focus is looked up afresh on each call, so callers
// hold the result no longer than their own run.
HostViewAnnot FocusedAnnotOfActiveDoc()
{
    const HostDoc doc = HostAppGetActiveDoc();
    return doc ? HostDocGetFocusAnnot(doc) : nullptr;
}

} // namespace

std::string GetActiveToolName()
{
    const HostTool tool = HostAppGetActiveTool();
    if (!tool)
        return {};
    // The result is returned by value, so it does not depend on the guard, which ends with this
    // function.
    HostByteStringGuard name;
    HostToolGetName(tool, name.put());
    return name.str();
}

bool IsSignAnnotToolActive()
{
    // Without an active tool the name is empty and equals neither "Annot" nor "Hand". The
    // comparison is exact, so case matters.
    const std::string name = GetActiveToolName();
    for (const std::string_view answering : {"Annot", kSignToolName, "Hand"}) {
        if (name == answering)
            return true;
    }
    return false;
}

HostViewAnnot OnSignAnnotLoaded(HostAnnot annot, HostViewPage page)
{
    // With no manager or an empty signature list the annotation gets no view, and nothing is
    // registered for it.
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    if (!manager || theApp.m_SignatureList.Count() == 0)
        return nullptr;
    const HostPdfDict dict = HostAnnotGetDict(annot);
    const HostDoc doc = HostDocFromPage(page);
    // The subscripts create the maps for the document and the page on first use; ForgetLoaded in
    // annot_manager.cpp erases them again once they are empty. The key is the object number, so a
    // second load of object 12 on the same page leaves the first entry as it is.
    manager->m_mapLoadedAnnots[doc][page].try_emplace(HostPdfObjGetObjNum(dict), dict);

    const HostViewAnnot view = HostViewAnnotNew(annot, page);
    // The test is for the key's presence, not its value: a signature that holds false goes on to
    // be aligned and listed, while one without the key gets its view and no more.
    if (!view || !HostPdfDictHasKey(dict, kAnnotKeyFullName))
        return view;
    const bool full = HostPdfDictGetBoolean(dict, kAnnotKeyFullName);
    const int rotation = HostPdfDictGetInteger(dict, kAnnotKeyRotate);
    const int position = HostPdfDictGetInteger(dict, kAnnotKeyIndex);
    AlignSignAnnotToPage(dict, page, position, full, rotation);
    manager->AddSignAnnotEntry(view, position, full);
    return view;
}

// Returns 1 on each path, whether or not the focus was taken over.
int OnSignAnnotFocus(HostViewAnnot annot)
{
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    if (!manager || !annot || !IsSignAnnot(annot))
        return 1;
    // Has to be read before m_hFocusAnnot changes, because the same call further down answers for
    // the new focus and the old frame must be repainted too.
    const HostFloatRect old = manager->GetFocusedAnnotRect();
    manager->m_hFocusAnnot = annot;
    if (const HostPageView view = HostViewAnnotGetPageView(annot, 0))
        manager->RepaintFocusRects(view, old, manager->GetFocusedAnnotRect());
    return 1;
}

void OnSignAnnotKillFocus(HostViewAnnot annot)
{
    if (theApp.m_pSignMgr && IsSignAnnot(annot))
        theApp.m_pSignMgr->m_hFocusAnnot = nullptr;
}

// When the focus is not a signature or the menu cannot be loaded, the three outputs are left
// untouched, so the caller has to initialise them.
void GetSignAnnotContextMenu(uint32_t* count, HMENU* menu, uint32_t* flag)
{
    const HostViewAnnot focus = FocusedAnnotOfActiveDoc();
    if (!IsSignAnnot(focus))
        return;
    const HMENU loaded = LoadMenuW(theApp.m_hInstance, MAKEINTRESOURCEW(IDR_SIGN_POPUP));
    if (!loaded)
        return;
    // The menu is handed to the caller and not destroyed here. The count depends on the pages: a
    // document of one page gives 1, one of two or more gives 2.
    HostLangTranslateMenu(theApp.m_hResModule.get(), loaded, IDR_SIGN_POPUP);
    *menu = loaded;
    *count = HostPdfDocCountPages(HostDocGetPdfDoc(HostAppGetActiveDoc())) > 1 ? 2 : 1;
    *flag = 0;
}

void OnSignAnnotMenuCommand(uint32_t command)
{
    const HostViewAnnot focus = FocusedAnnotOfActiveDoc();
    if (command == ID_SET_DEFAULT_SIZE && theApp.m_pSignMgr && IsSignAnnot(focus))
        theApp.m_pSignMgr->SetCurrentSizeAsDefault(focus);
}

bool IsSignAnnotOperationAllowed(int operation)
{
    const HostViewAnnot focus = FocusedAnnotOfActiveDoc();
    if (!focus || operation == kRefusedForAll)
        return false;
    // With a signature focused, operation 5 is refused and 3 is allowed; with another annotation
    // focused, both are allowed.
    return !IsSignAnnot(focus) || std::ranges::count(kRefusedForSignatures, operation) == 0;
}

std::wstring GetSignAnnotTypeName()
{
    return Translate(L"IDS_STAMP_SUBJECT") + L" " + Translate(L"IDS_STR_PROPERTIES");
}

HostXml ExportSignAnnotToXml(HostViewAnnot annot)
{
    const HostPageView view = HostViewAnnotGetPageView(annot, 0);
    const HostPdfDoc pdf = HostDocGetPdfDoc(HostPageViewGetDocument(view));
    const HostXml element = HostAppExportAnnotXml(pdf, annot);
    const HostPdfDict dict = GetAnnotDict(annot);
    // Without a dictionary the host's element goes back unchanged, and without an element the
    // result is null.
    if (!element || !dict)
        return element;
    if (const HostXml rect = HostAppNewAnnotXmlElement(pdf, annot)) {
        // Written as 1 or 0, since the import reads whole numbers and takes any value but 0 as
        // true.
        HostXmlSetAttrInt(element, kAnnotKeyFullName,
                          HostPdfDictGetBoolean(dict, kAnnotKeyFullName) ? 1 : 0);
        HostXmlSetAttrInt(element, kAnnotKeyIndex, HostPdfDictGetInteger(dict, kAnnotKeyIndex));
        HostXmlSetAttrInt(element, kXmlKeyShownRotation, GetDisplayedRotation(view));
        HostXmlAppendChild(element, rect);
    }
    if (const HostXml flags = HostAnnotHandlerExportXml(theApp.m_hDefaultAnnotHandler.get(), annot))
        HostXmlAppendChild(element, flags);
    return element;
}

HostViewAnnot ImportSignAnnotFromXml(HostXml element, HostViewPage page, HostFloatRect rect)
{
    if (!element || !page || !theApp.m_pSignMgr)
        return nullptr;
    // Keeps a missing value apart from a stored 0. That matters for the shown rotation, where 0 is
    // a real answer and absence means that no conversion is possible.
    const auto read = [element](const char* name) -> std::optional<int> {
        const HostXml child = HostXmlGetChild(element, "", name);
        return child ? std::optional(HostXmlGetAttrInt(child, "Value")) : std::nullopt;
    };
    const int full = read(kAnnotKeyFullName).value_or(0);
    int rotation = read(kAnnotKeyRotate).value_or(0);
    const int position = read(kAnnotKeyIndex).value_or(0);

    // A turned placement looks here as it looked where it was copied, on a page that may have been
    // displayed at another rotation.
    const std::optional<int> shownAt = read(kXmlKeyShownRotation);
    const HostPageView view = HostViewPageGetPageView(page, 0);
    // Multiples of 90 count as upright and skip the conversion: 30 and -45 are converted, 0, 90
    // and 180 are not. A copy that lacks the shown rotation keeps its box and angle as they were
    // read.
    if (rotation % 90 != 0 && shownAt && view) {
        const int displayed = GetDisplayedRotation(view);
        rect = BoxForPage(rect, *shownAt, displayed);
        rotation = TurnedForPage(rotation, *shownAt, displayed);
    }
    return theApp.m_pSignMgr->CreateSignAnnotFromData(page, rect, position, full != 0, rotation);
}
