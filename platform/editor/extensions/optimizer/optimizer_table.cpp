// The built-in PDF optimizer: its table makes a document smaller before it is written.

#include "platform/sdk/optimizer_table.h"
#include "platform/editor/core/plugins.h"
#include "platform/editor/core/tables.h"
#include "platform/editor/extensions/optimizer/optimizer.h"

namespace editor {
namespace {

int Optimise(HostPdfDoc doc, int options, int reserved)
{
    if (options != 0 || reserved != 0)
        return false;
    OptimiseDocument(Use(doc));
    return true;
}

void PublishOptimizerTable()
{
    const HostHft table =
        PublishTable(kOptimizerTableName, kOptimizerTableVersion, kOptimizerTableSize);
    SetTableEntry<Optimise>(table, OptimizerExtOptimize);
}

const BuiltInPlugin kOptimizerPlugin(kOptimizerPluginName, BuiltInPlugin::Start::OnDemand,
                                     PublishOptimizerTable);

} // namespace
} // namespace editor
