/*
 * Builds small PDF files whose actions sit in different places and checks which of them the scan
 * lists, in which order and under which names. Scan turns the collected items into plain triples
 * of strings, so that the tests compare values and hold no pointers into the released list. The
 * files are opened in a shown window, which lives as long as the test.
 */
#include "platform/editor/core/strings.h"
#include "platform/sdk/active_content.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

using Item = std::vector<std::wstring>;

class ActiveContentScan : public EditorTest {
protected:
    // Each item as its type, trigger and operation.
    std::vector<Item> Scan(HostDoc doc)
    {
        // The guard owns the array alone; the items in it are given back by the release call
        // below, which also has to leave the array empty.
        const HostPtrArrayGuard items(HostPtrArrayNew());
        HostUtilCollectActiveContent(doc, items.get());
        std::vector<Item> found;
        for (int i = 0; i < HostPtrArrayGetSize(items.get()); ++i) {
            const auto* item = static_cast<ActiveContentItem*>(HostPtrArrayGetAt(items.get(), i));
            // The strings are copied here because the item may not be read after the release.
            found.push_back({editor::Use(item->type), editor::Use(item->triggerEvent),
                             editor::Use(item->operation)});
        }
        HostUtilReleaseActiveContent(items.get());
        EXPECT_EQ(HostPtrArrayGetSize(items.get()), 0);
        return found;
    }

    ShownFrame m_window;
};

TEST_F(ActiveContentScan, ListsWhatRunsWithItsTriggerAndLeavesOutMovesWithinTheDocument)
{
    // Object 3 is the script stream and object 4 the form field, both written below. The
    // backslashes escape the parentheses inside a PDF string, so the script reads app.alert(1).
    const std::string catalog =
        "/OpenAction << /S /JavaScript /JS (app.alert\\(1\\)) /Next << /S /URI "
        "/URI (https://example.com/) >> >> "
        "/AA << /WS << /S /JavaScript /JS (saving) >> >> "
        "/Names << /JavaScript << /Names [(init) << /S /JavaScript /JS 3 0 R >>] >> >> "
        "/AcroForm << /Fields [4 0 R] >>";
    // The first link moves within the document and must be missing from the result; the second
    // submits a form and must be there.
    const std::string page =
        "/AA << /O << /S /Launch /F (calc.exe) >> >> /Annots ["
        "<< /Subtype /Link /Rect [0 0 9 9] /A << /S /GoTo /D [5 0 R /Fit] >> >> "
        "<< /Subtype /Link /Rect [0 0 9 9] /A << /S /SubmitForm "
        "/F << /FS /URL /F (https://example.com/form) >> >> >>]";
    const Path file =
        WritePdf(m_folder / L"active.pdf", {{TextContent("One"), page}},
                 {catalog,
                  {StreamObject("", "var a = 1;"),
                   "<< /T (parent) /Kids [] /AA << /K << /S /JavaScript /JS (keys) >> >> >>"}});
    const HostDoc doc = m_window.Open(file);
    // The order is part of the check: the open action and what follows it, the catalog's save
    // action, the named script, the page with its link, and last the form field. A named script
    // runs on opening, so it has the same trigger as the open action.
    EXPECT_THAT(Scan(doc),
                ElementsAre(Item{L"JavaScript", L"Document open", L"app.alert(1)"},
                            Item{L"Web link", L"Document open", L"https://example.com/"},
                            Item{L"JavaScript", L"Document will save", L"saving"},
                            Item{L"JavaScript", L"Document open", L"var a = 1;"},
                            Item{L"Launch", L"Page open", L"calc.exe"},
                            Item{L"Submit form", L"Mouse up", L"https://example.com/form"},
                            Item{L"JavaScript", L"Keystroke", L"keys"}));

    // What the pre-sign check asks of the catalog's own actions.
    const HostActionGuard actions(
        HostActionNew(HostPdfDictGetDict(HostPdfDocGetRoot(HostDocGetPdfDoc(doc)), "AA")));
    // The catalog has /WS and no /DS, so the first trigger is found and the second is not.
    EXPECT_TRUE(HostActionHasTrigger(actions.get(), kActionTriggerWillSave));
    EXPECT_FALSE(HostActionHasTrigger(actions.get(), kActionTriggerDidSave));

    EXPECT_THAT(Scan(m_window.Open(WriteTextPdf(m_folder / L"plain.pdf", {"One"}))), IsEmpty());
}

TEST_F(ActiveContentScan, ActionsThatLeadInACircleAreListedOnce)
{
    // Object 3 leads to 4 through an array and 4 leads back to 3 through a plain reference, so
    // both forms of /Next are followed. A walk that kept no note of the actions it had seen would
    // not come to an end here.
    const Path file = WritePdf(m_folder / L"circle.pdf", {{TextContent("One")}},
                               {"/OpenAction 3 0 R",
                                {"<< /S /JavaScript /JS (one) /Next [4 0 R] >>",
                                 "<< /S /JavaScript /JS (two) /Next 3 0 R >>"}});
    EXPECT_THAT(Scan(m_window.Open(file)),
                ElementsAre(Item{L"JavaScript", L"Document open", L"one"},
                            Item{L"JavaScript", L"Document open", L"two"}));
}

} // namespace
