/*
 * Times code with the performance counter, reads how far the process's memory rises, and prints
 * and checks the results. All stopwatches share one total of excluded seconds, which Start and
 * StopAt clear, so two must not run at once. Fastest hands each run a new stopwatch and keeps the
 * smallest reading.
 */
#include "bench/measure.h"

#include "tests/support/native.h"

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

double g_excluded = 0;

PROCESS_MEMORY_COUNTERS Counters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        throw std::runtime_error("the process's memory cannot be read");
    return counters;
}

// Writing 5 to clear_refs sets the peak resident set back to the present one. Wine opens files in
// its server, so the process's own /proc folder is reached through a child of it.
void ResetPeakMemory()
{
    if (test::RunNative({"sh", "-c", "echo 5 >/proc/$PPID/clear_refs"}).status != 0)
        throw std::runtime_error("the peak memory cannot be reset");
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    // The set can change between the reset and this reading, so a difference of up to 4 MiB
    // passes.
    if (counters.PeakWorkingSetSize > counters.WorkingSetSize + (4 << 20))
        throw std::runtime_error("the peak memory was not reset");
}

} // namespace

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return static_cast<double>(value.QuadPart) / frequency;
}

void Stopwatch::Start()
{
    g_excluded = 0;
    m_started = Now();
}

void Stopwatch::Stop()
{
    StopAt(Now());
}

void Stopwatch::StopAt(double moment)
{
    // Started at 10 and stopped at 14 with 1.5 excluded, the watch reads 2.5. Whatever was
    // excluded before this call is subtracted, even if it was spent after `moment`.
    m_seconds = moment - m_started - g_excluded;
    g_excluded = 0;
}

void Stopwatch::Exclude(double seconds)
{
    g_excluded += seconds;
}

double Fastest(int times, const std::function<void(Stopwatch&)>& run)
{
    double fastest = 0;
    for (int i = 0; i < times; ++i) {
        Stopwatch watch;
        run(watch);
        // The first run counts unconditionally, since no real time would be below the initial 0.
        if (i == 0 || watch.Seconds() < fastest)
            fastest = watch.Seconds();
    }
    return fastest;
}

MemoryRise::MemoryRise()
{
    ResetPeakMemory();
    m_before = Counters().WorkingSetSize;
}

size_t MemoryRise::Bytes() const
{
    const size_t peak = Counters().PeakWorkingSetSize;
    // The peak may lie below the starting size, and the unsigned subtraction would then wrap to a
    // huge number.
    return peak > m_before ? peak - m_before : 0;
}

void Report(const char* name, double value, double limit)
{
    std::printf("%s %.3f %g\n", name, value, limit);
    std::fflush(stdout);
    EXPECT_LE(value, limit) << name;
}

} // namespace bench
