// Clocks, memory and the report of the benchmark. A measurement prints one line, "name value
// limit", and fails its test when the value is over the limit.

#pragma once

#include <cstddef>
#include <functional>

namespace bench {

// Seconds on a steady clock.
double Now();

// What runs between Start and Stop, less the time that the code measured has set aside with
// Exclude, such as its waits for the service.
class Stopwatch {
public:
    void Start();
    void Stop();
    // As Stop, at a moment of Now that has passed.
    void StopAt(double moment);
    double Seconds() const { return m_seconds; }

    // From any code that runs while a stopwatch does. [UI thread]
    static void Exclude(double seconds);

private:
    double m_started = 0;
    double m_seconds = 0;
};

// The least of `times` runs, each given a fresh stopwatch that `run` starts and stops itself,
// so that what a run needs beforehand is left out.
double Fastest(int times, const std::function<void(Stopwatch&)>& run);

// Peak memory of the process from here on: the kernel forgets the high-water mark of its resident
// set (this Wine process is a Linux one), and Bytes tells how far the set has since risen above
// what it was at the start.
class MemoryRise {
public:
    MemoryRise();
    size_t Bytes() const;

private:
    size_t m_before;
};

void Report(const char* name, double value, double limit);

} // namespace bench
