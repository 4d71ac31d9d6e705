/*
 * Builds broken inputs out of seeds and limits how many a suite tries. The random choices come
 * from one generator per Mutator, so a case depends on the calls made before it: a draw added or
 * dropped changes the cases that follow. Bytes go through MutateOnce one to four times, each
 * change working on the last one's result, while JSON is changed as a tree and then written as
 * text. The VELMOR_FUZZ variables adjust the seed, the budget and the kept input without a
 * rebuild.
 */
#include "tests/fuzz/mutator.h"

#include "tests/support/files.h"

#include <json/writer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace test {
namespace {

constexpr uint32_t kOddIntegers[] = {0,          1,          0x7F,       0x80,    0xFF,      0xFFFF,
                                     0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000, 0x3FFFFFFF};
constexpr const char* kOddNumbers[] = {
    "0",       "-1",  "2147483648", "-2147483649", "99999999999999999999", "1e308", "-1e308",
    "0.00001", "3.5", "nan",        "1e-320",      "4294967296",           "-0"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

Mutator::Mutator(uint32_t seed)
{
    const char* offset = std::getenv("VELMOR_FUZZ_SEED");
    // A negative offset wraps in uint32_t; seed 7 with offset 3 runs the cases of seed 10.
    m_random.seed(seed + static_cast<uint32_t>(offset ? std::atoi(offset) : 0));
}

std::string Mutator::Mutate(std::string_view seed, const std::vector<std::string>& others)
{
    std::string bytes(seed);
    for (int i = 0, count = 1 + Below(4); i < count; ++i)
        MutateOnce(bytes, others);
    return bytes;
}

std::string Mutator::FlipBits(std::string_view seed, int flips)
{
    std::string bytes(seed);
    // The empty check keeps Below from dividing by zero. The length never changes, and a bit drawn
    // twice is back where it was.
    for (int i = 0; i < flips && !bytes.empty(); ++i)
        bytes[static_cast<size_t>(Below(static_cast<int>(bytes.size())))] ^=
            static_cast<char>(1 << Below(8));
    return bytes;
}

void Mutator::MutateOnce(std::string& bytes, const std::vector<std::string>& others)
{
    const auto size = static_cast<int>(bytes.size());
    const auto at = [&] { return static_cast<size_t>(size ? Below(size) : 0); };
    // Empty input gets case 0 alone, as case 2 would write to a byte that isn't there. Draws 8 and
    // 9 both fall to the default, so numbers in text get twice the share of another change.
    switch (Below(size ? 10 : 1)) {
    case 0: { // deep nesting, in the brackets of JSON and of PDF alike
        const char* open[] = {"[", "{\"a\":", "<<", "(", "[ "};
        const int kind = Below(5);
        std::string nest;
        for (int i = 0, depth = 1 + Below(20000); i < depth; ++i)
            nest += open[kind];
        bytes.insert(at(), nest);
        break;
    }
    case 1:
        bytes = FlipBits(bytes, 1 + Below(8));
        break;
    case 2:
        bytes[at()] = static_cast<char>(kOddIntegers[Below(std::size(kOddIntegers))]);
        break;
    case 3: { // a little-endian integer of four bytes, as in image headers
        const size_t place = at();
        const uint32_t value = kOddIntegers[Below(std::size(kOddIntegers))];
        // 0x10000 is written as 00 00 01 00; near the end the bytes that don't fit are dropped, so
        // the length stays.
        for (size_t i = 0; i < 4 && place + i < bytes.size(); ++i)
            bytes[place + i] = static_cast<char>(value >> (8 * i));
        break;
    }
    case 4:
        bytes.resize(at());
        break;
    case 5: { // a piece cut out
        const size_t place = at();
        // Without the max, inputs under 8 bytes would give Below a limit of 0. One of 80 bytes
        // loses 1 to 10, or fewer near the end, where erase stops.
        bytes.erase(place, 1 + static_cast<size_t>(Below(std::max(1, size / 8))));
        break;
    }
    case 6: { // a piece repeated
        const size_t place = at();
        const std::string piece = bytes.substr(place, 1 + static_cast<size_t>(Below(256)));
        for (int i = 0, times = 1 + Below(8); i < times; ++i)
            bytes.insert(place, piece);
        break;
    }
    case 7: { // a piece of another seed
        if (others.empty())
            break;
        const std::string& other =
            others[static_cast<size_t>(Below(static_cast<int>(others.size())))];
        if (other.empty())
            break;
        const size_t from = static_cast<size_t>(Below(static_cast<int>(other.size())));
        bytes.replace(at(), static_cast<size_t>(Below(64)),
                      other.substr(from, 1 + static_cast<size_t>(Below(512))));
        break;
    }
    default: { // a number in the text
        // Starting inside a number changes its tail only: from the 3 of 1234, the 12 stays in
        // front.
        size_t place = at();
        while (place < bytes.size() && !IsDigit(bytes[place]))
            ++place;
        if (place == bytes.size())
            break;
        size_t end = place;
        while (end < bytes.size() && (IsDigit(bytes[end]) || bytes[end] == '.'))
            ++end;
        // The sign goes with its number, so -12.5 can become -1 but not --1.
        if (place > 0 && bytes[place - 1] == '-')
            --place;
        bytes.replace(place, end - place, kOddNumbers[Below(std::size(kOddNumbers))]);
        break;
    }
    }
}

Json::Value Mutator::OddValue()
{
    switch (Below(12)) {
    case 0:
        return Json::nullValue;
    case 1:
        return Chance(50);
    case 2:
        return Json::Int64{-1};
    case 3:
        return Json::UInt64{0xFFFFFFFFFFFFFFFF};
    case 4:
        return 1e308;
    case 5:
        return -2147483649.0;
    case 6:
        return "";
    case 7:
        return std::string(static_cast<size_t>(1 + Below(100000)), 'A');
    case 8:
        return Json::arrayValue;
    case 9:
        return Json::objectValue;
    case 10:
        return "\xC3(\xFF\xFE\x00z";
    default: {
        // A depth of 2 gives [["x"]]. Moving keeps each wrap from copying all that is inside.
        Json::Value deep = "x";
        for (int i = 0, depth = 1 + Below(900); i < depth; ++i) {
            Json::Value outer(Json::arrayValue);
            outer.append(std::move(deep));
            deep = std::move(outer);
        }
        return deep;
    }
    }
}

// Follows one random path down and puts an odd value where it stops, which may be the root itself.
// A scalar, an empty container or depth 12 ends the path; otherwise it goes on 95 times in 100 at
// the root and 75 below. On the way, an object may instead lose a member or gain one.
void Mutator::MutateValue(Json::Value& value, int depth)
{
    if ((value.isObject() || value.isArray()) && !value.empty() && depth < 12 &&
        Chance(depth == 0 ? 95 : 75)) {
        if (value.isArray()) {
            MutateValue(value[static_cast<Json::ArrayIndex>(Below(static_cast<int>(value.size())))],
                        depth + 1);
            return;
        }
        const Json::Value::Members names = value.getMemberNames();
        const std::string& name = names[static_cast<size_t>(Below(static_cast<int>(names.size())))];
        switch (Below(6)) {
        case 0:
            // The list holds copies of the names, so name stays valid after its member is gone.
            value.removeMember(name);
            return;
        case 1:
            value[name + "x"] = OddValue();
            return;
        default:
            MutateValue(value[name], depth + 1);
            return;
        }
    }
    value = OddValue();
}

std::string Mutator::MutateJson(const Json::Value& seed)
{
    Json::Value tree = seed;
    for (int i = 0, count = 1 + Below(3); i < count; ++i)
        MutateValue(tree, 0);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, tree);
    if (Chance(20))
        MutateOnce(text, {});
    return text;
}

FuzzBudget::FuzzBudget(int count, std::chrono::seconds time) : m_count(count)
{
    if (!std::getenv("VELMOR_FUZZ_LONG")) {
        m_count = std::max(1, count / 100);
        time = std::min(time, std::chrono::seconds(20));
    }
    // Read after the cut to a hundredth, so 500 means 500 cases, though the time limit still
    // holds.
    if (const char* wanted = std::getenv("VELMOR_FUZZ_COUNT"))
        m_count = std::atoi(wanted);
    m_end = std::chrono::steady_clock::now() + time;
}

bool FuzzBudget::Next()
{
    // The clock is looked at between cases only, so a slow case runs to its end.
    if (m_tried >= m_count || std::chrono::steady_clock::now() > m_end)
        return false;
    if (++m_tried % 250 == 0) {
        std::printf("  %d cases\n", m_tried);
        std::fflush(stdout);
    }
    return true;
}

void KeepInput(const std::string& name, std::string_view bytes)
{
    const char* folder = std::getenv("VELMOR_FUZZ_OUT");
    if (!folder || !*folder)
        return;
    std::ofstream file(Path(folder) / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace test
