/*
 * Wraps one thread-pool timer whose ticks call a plain function: Start arms or rearms it, Stop
 * disarms it, and the destructor disarms it, waits and only then closes it.
 */
#include "service/periodic_timer.h"

#include <bit>
#include <cstdint>
#include <new>

PeriodicTimer::PeriodicTimer(void (*callback)())
    : m_pfnCallback(callback), m_hTimer(CreateThreadpoolTimer(OnTick, this, nullptr))
{
    if (!m_hTimer)
        throw std::bad_alloc();
}

PeriodicTimer::~PeriodicTimer()
{
    Stop();
    // TRUE also cancels callbacks that are queued but have not begun.
    WaitForThreadpoolTimerCallbacks(m_hTimer, TRUE);
    CloseThreadpoolTimer(m_hTimer);
}

void PeriodicTimer::Start(std::chrono::milliseconds period)
{
    // A negative time counts from now.
    using FileTimeTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // One tick is 100 ns, so 250 ms become -2,500,000.
    auto due = std::bit_cast<FILETIME>(-FileTimeTicks(period).count());
    SetThreadpoolTimer(m_hTimer, &due, static_cast<DWORD>(period.count()), 0);
}

void PeriodicTimer::Stop()
{
    SetThreadpoolTimer(m_hTimer, nullptr, 0, 0);
}

void PeriodicTimer::OnTick(PTP_CALLBACK_INSTANCE, void* self, PTP_TIMER)
{
    static_cast<PeriodicTimer*>(self)->m_pfnCallback();
}
