// A timer that belongs to no thread: any may start or stop it, and it outlives the one that did.
// The callback runs on the system's thread pool.

#pragma once

#include <windows.h>

#include <chrono>

class PeriodicTimer {
public:
    // The callback must not throw.
    explicit PeriodicTimer(void (*callback)());
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;
    // Waits for a callback that has begun, so hold no lock that it takes.
    ~PeriodicTimer();

    // The first period begins now, also when the timer was running.
    void Start(std::chrono::milliseconds period);
    void Stop();

private:
    static void CALLBACK OnTick(PTP_CALLBACK_INSTANCE, void* self, PTP_TIMER);

    void (*const m_pfnCallback)();
    const PTP_TIMER m_hTimer;
};
