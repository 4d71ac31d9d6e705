// The documents that the benchmark works on, written by hand.

#pragma once

#include "tests/support/files.h"

namespace bench {

// 100 pages, each with a line of text and a picture of noise that does not compress, in a file of
// just under 20 MiB.
test::Path WriteLargeDocument(const test::Path& file);

// One page filled with lines of text.
test::Path WriteTextPage(const test::Path& file);

} // namespace bench
