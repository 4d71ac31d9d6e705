/*
 * Keeps times as whole UTC seconds and converts them from and to local time through FILETIME,
 * which counts 100-nanosecond ticks from 1601. FromLocal is the way in, for a caller's SYSTEMTIME,
 * and Describe the way out, both in the machine's current time zone.
 */
#include "platform/editor/core/date_time.h"
#include "platform/editor/core/operations.h"

#include <bit>

namespace editor {
namespace {

using FileTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
constexpr DateTime kFileTimeEpoch = std::chrono::sys_days(std::chrono::year(1601) / 1 / 1);

DateTime FromLocal(const SYSTEMTIME& local)
{
    SYSTEMTIME universal;
    FILETIME file;
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) ||
        !SystemTimeToFileTime(&universal, &file))
        throw std::invalid_argument("no such time");
    // floor drops what is below a second, so 10:15:30.900 becomes 10:15:30.
    const FileTicks ticks(std::bit_cast<int64_t>(file));
    return kFileTimeEpoch + std::chrono::floor<std::chrono::seconds>(ticks);
}

} // namespace

DateTime Now()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::wstring Describe(DateTime date)
{
    // The start of 1970 lies 11,644,473,600 seconds after 1601 and so becomes
    // 116,444,736,000,000,000 ticks.
    const auto file = std::bit_cast<FILETIME>(FileTicks(date - kFileTimeEpoch).count());
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&file, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    // Zeroed, so both are terminated strings even if a formatting call writes nothing.
    wchar_t day[64]{};
    wchar_t time[64]{};
    GetDateFormatEx(nullptr, DATE_SHORTDATE, &local, nullptr, day, std::size(day), nullptr);
    GetTimeFormatEx(nullptr, TIME_NOSECONDS, &local, nullptr, time, std::size(time));
    return std::wstring(day) + L" " + time;
}

HOST_IMPLEMENTATION(HostDateTime, HostDateTimeNew, ())
{
    return GiveNew<HostDateTime>(Now());
}

HOST_IMPLEMENTATION(void, HostDateTimeDestroy, (HostDateTime date))
{
    Release(date);
}

HOST_IMPLEMENTATION(HostDateTime, HostDateTimeFromSystemTime, (const SYSTEMTIME* local))
{
    return GiveNew<HostDateTime>(FromLocal(*local));
}

} // namespace editor
