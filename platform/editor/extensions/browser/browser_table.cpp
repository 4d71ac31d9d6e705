// The built-in browser plug-in: its table gives the windows in which the browser pane shows a page
// inside a plug-in's own window.

#include "platform/sdk/browser_table.h"
#include "platform/editor/core/plugins.h"
#include "platform/editor/core/tables.h"
#include "platform/editor/extensions/browser/browser_panes.h"

namespace editor {
namespace {

HWND CreateWindowForPage(HWND parent)
{
    return CreateBrowserWindow(parent);
}

void DestroyWindowOfPage(HWND browser)
{
    if (!IsBrowserWindow(browser))
        return;
    The<BrowserPanes>().Close(GetParent(browser));
    DestroyWindow(browser);
}

void PublishBrowserTable()
{
    const HostHft table = PublishTable(kBrowserTableName, kBrowserTableVersion, kBrowserTableSize);
    SetTableEntry<CreateWindowForPage>(table, BrowserExtCreateWindow);
    SetTableEntry<DestroyWindowOfPage>(table, BrowserExtDestroyWindow);
}

const BuiltInPlugin kBrowserPlugin("BrowserExt", BuiltInPlugin::Start::WithEditor,
                                   PublishBrowserTable);

} // namespace
} // namespace editor
