// The table of the host's PDF optimizer, a plug-in that the host starts when it is first asked for.
// It makes a document in memory smaller before it is written: it takes from each page the resources
// that the page never uses, so that a save leaves them out, and compresses the streams that are
// stored plainly. What the document shows stays as it was. [UI thread]

#pragma once

#include "platform/sdk/pdf_document.h"
#include "platform/sdk/tables.h"

inline constexpr char kOptimizerPluginName[] = "VelmorInnerPluginVOROredarede";
inline constexpr char kOptimizerTableName[] = "VOROredarede extension HFT";
inline constexpr int kOptimizerTableVersion = 1;
inline constexpr int kOptimizerTableSize = 1;

// Both further values are kept for options and must be 0. Non-zero when the document was
// optimised; on 0 it may be partly optimised, and it still shows what it showed.
HOST_TABLE_ENTRY(0, int, OptimizerExtOptimize, (HostPdfDoc doc, int options, int reserved));
