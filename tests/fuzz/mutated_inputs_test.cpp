// Inputs that the fuzz suites found to break something, each made small enough to read.

#include "plugin/base/bitmaps.h"
#include "tests/support/editor_test.h"

#include <chrono>
#include <cstring>

namespace {

using namespace test;

std::string Seed(const char* name)
{
    return ReadBytes(SourceFolder() / "tests/fuzz/seeds" / name);
}

class MutatedInputs : public EditorTest {};

TEST_F(MutatedInputs, ATiffEntryWithMoreValuesThanTheFileHasBytesIsRefusedAtOnce)
{
    std::string tiff = Seed("lzw.tiff");
    ASSERT_TRUE(DecodeImageBuffer(tiff));

    // The strips' byte counts, as a type that no reader knows and a count of 1.5 billion.
    uint32_t directory = 0;
    std::memcpy(&directory, tiff.data() + 4, 4);
    const size_t entry = directory + 2 + 10 * 12;
    ASSERT_EQ(static_cast<uint8_t>(tiff[entry]) | static_cast<uint8_t>(tiff[entry + 1]) << 8, 279);
    std::memcpy(tiff.data() + entry + 2, "\x5b\x5b\x5b\x5b\x5b\x5b", 6);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodeImageBuffer(tiff));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
