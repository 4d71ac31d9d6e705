/*
 * Returns fixed numbers and a dangling address as plain integers, the last taken before its block
 * is released.
 */
#include "tests/support/forged_posts.h"

#include <memory>

namespace test {

std::vector<LPARAM> ForgedPayloads()
{
    auto block = std::make_unique<int[]>(16);
    const auto freed = reinterpret_cast<LPARAM>(block.get());
    block.reset();
    return {1, 0x10, static_cast<LPARAM>(0x7FF7DEADBEE0), freed};
}

} // namespace test
