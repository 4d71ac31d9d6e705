// Mutated inputs for the fuzz suites: seed files changed in a few random places, always the same
// for the same seed number, so that a fault can be found again by its case number.
//
//     test::Mutator mutator(7);
//     for (int i = 0; i < 1000; ++i)
//         Feed(mutator.Mutate(seeds[i % seeds.size()], seeds));
//
// ./test runs a few cases of each suite, and scripts/fuzz the whole count; each fault that a long
// run found has a small test of its own in the normal suites.

#pragma once

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class Mutator {
public:
    // VELMOR_FUZZ_SEED, when set, is added to the seed, for a run that tries other cases.
    explicit Mutator(uint32_t seed);

    // One to four changes: bit flips, odd bytes and integers, cuts, repeats, splices from the
    // others, and in text, numbers made huge, negative or fractional, and deep nesting.
    std::string Mutate(std::string_view seed, const std::vector<std::string>& others = {});

    // A change to the tree: a value of the wrong type, a huge number, a member gone or added,
    // deep nesting; sometimes the text afterwards as well.
    std::string MutateJson(const Json::Value& seed);

    // Bytes of the given kind: bit flips only, so that checksums and lengths mostly stay apart.
    std::string FlipBits(std::string_view seed, int flips);

    int Below(int limit) { return static_cast<int>(m_random() % static_cast<uint32_t>(limit)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    void MutateOnce(std::string& bytes, const std::vector<std::string>& others);
    void MutateValue(Json::Value& value, int depth);
    Json::Value OddValue();

    std::mt19937 m_random;
};

// The count of cases to try, and a time after which to stop early. ./test tries a hundredth of
// them, for at most twenty seconds; with VELMOR_FUZZ_LONG set, as scripts/fuzz sets it, the whole
// count. VELMOR_FUZZ_COUNT overrides the count. Every case is counted, so the suite can say how
// many it tried.
class FuzzBudget {
public:
    FuzzBudget(int count, std::chrono::seconds time);
    bool Next();
    int Tried() const { return m_tried; }

private:
    int m_count;
    int m_tried = 0;
    std::chrono::steady_clock::time_point m_end;
};

// Writes the input to VELMOR_FUZZ_OUT/NAME before it is fed, so that one that crashes the
// process is left behind; does nothing without that variable.
void KeepInput(const std::string& name, std::string_view bytes);

} // namespace test
