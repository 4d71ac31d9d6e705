// Round after round of placing a signature, signing it by the host's Save and closing the tab, in
// one process: what the process holds must stay level. scripts/rounds runs the long version.

#include "tests/signing/signed_save_test.h"

#include "platform/editor/core/ledger.h"
#include "tests/support/pdf_files.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What the process holds after a round.
struct Usage {
    double given = 0; // host handles that the plug-in holds
    double lent = 0;  // host handles that the editor lends
    double gdiObjects = 0;
    double userObjects = 0;
    double kernelHandles = 0;
    double heapBlocks = 0;
    double privateBytes = 0;
};

// Wine keeps no count of a process's GDI objects, so where the count is empty, the live entries of
// the handle table are counted: a handle of just an index finds the entry of any generation.
double GdiObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    double count = 0;
    for (uintptr_t index = 0; index <= 0xFFFF; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM counter)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        ++*reinterpret_cast<double*>(counter);
    return TRUE;
}

BOOL CALLBACK CountTree(HWND window, LPARAM counter)
{
    const double before = *reinterpret_cast<double*>(counter);
    CountWindow(window, counter);
    if (*reinterpret_cast<double*>(counter) > before)
        EnumChildWindows(window, CountWindow, counter);
    return TRUE;
}

// Nor of its USER objects: there the process's windows are counted, with the message-only ones and
// every child.
double UserObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return count;
    double count = 0;
    const auto counter = reinterpret_cast<LPARAM>(&count);
    EnumWindows(CountTree, counter);
    for (HWND window = nullptr;
         (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;)
        CountTree(window, counter);
    return count;
}

// Nor of its kernel handles: there the system's list of handles is read.
double KernelHandles()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count)
        return count;
    struct HandleEntry {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT value;
        void* object;
        ULONG access;
    };
    using Query = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    constexpr int kSystemHandleInformation = 16;
    std::vector<char> buffer(1 << 20);
    ULONG needed = 0;
    while (query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                 &needed) != 0) {
        if (buffer.size() >= (1u << 28))
            return 0;
        buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
    }
    ULONG entries = 0;
    std::memcpy(&entries, buffer.data(), sizeof entries);
    const auto* first = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(void*));
    double mine = 0;
    for (ULONG i = 0; i < entries; ++i)
        mine += first[i].process == GetCurrentProcessId();
    return mine;
}

// The blocks in use in all of the process's heaps, the C runtime's among them. A block that is
// never freed shows here at once, long before the free space that it keeps from merging adds up to
// pages.
double HeapBlocks()
{
    // Room for a few that other threads may make meanwhile.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    heaps.resize(std::min<size_t>(heaps.size(),
                                  GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data())));
    double blocks = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            blocks += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
        HeapUnlock(heap);
    }
    return blocks;
}

// Committed private memory. Wine leaves the field of the counters empty, and there the regions of
// the address space are summed.
double PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory) &&
        memory.PrivateUsage)
        return static_cast<double>(memory.PrivateUsage);
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<double>(region.RegionSize);
    }
    return bytes;
}

Usage Measure()
{
    Usage usage;
    const editor::ledger::Counts handles = editor::ledger::Count();
    usage.given = static_cast<double>(handles.given);
    usage.lent = static_cast<double>(handles.lent);
    usage.gdiObjects = GdiObjects();
    usage.userObjects = UserObjects();
    usage.kernelHandles = KernelHandles();
    usage.heapBlocks = HeapBlocks();
    usage.privateBytes = PrivateBytes();
    return usage;
}

// The growth of one measure for each round, fitted by least squares over all the rounds, so
// that a single step up or down weighs little and a steady leak shows in full.
double GrowthPerRound(const std::vector<Usage>& rounds, double Usage::*measure)
{
    const double count = static_cast<double>(rounds.size());
    double meanX = 0, meanY = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        meanX += static_cast<double>(i) / count;
        meanY += rounds[i].*measure / count;
    }
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const double dx = static_cast<double>(i) - meanX;
        covariance += dx * (rounds[i].*measure - meanY);
        variance += dx * dx;
    }
    return variance > 0 ? covariance / variance : 0;
}

class SaveRounds : public SignedSaveTest {
protected:
    // Opens a new document, places one signature, saves it signed and closes its tab.
    void Round()
    {
        const test::Path file = test::WriteTextPdf(m_folder / L"round.pdf", {"Terms"});
        const size_t unsigned_ = test::ReadBytes(file).size();
        OpenDocument(file);
        ASSERT_EQ(m_window->TabTitles().size(), 1u);
        Place({{0, 200, 300}});
        ASSERT_EQ(PlacementCount(), 1u);
        ASSERT_TRUE(SaveActive());
        ASSERT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
        ASSERT_GT(test::ReadBytes(file).size(), unsigned_);
        m_window->CloseTab(0);
        test::PumpMessages();
        ASSERT_THAT(m_window->TabTitles(), testing::IsEmpty());
    }

    // Runs the rounds, measuring after each one that follows the warm-up, and checks that no
    // measure grows by as much as one object or heap block in two rounds, or by 32 KiB of memory a
    // round. Without `all`, committed memory is printed and not judged: over a few rounds it rises
    // and falls by more than that, as the heaps grow and give back pages.
    void RunRounds(int warmUp, int measured, bool all)
    {
        for (int i = 0; i < warmUp; ++i)
            ASSERT_NO_FATAL_FAILURE(Round()) << "in warm-up round " << i;
        std::vector<Usage> rounds{Measure()};
        for (int i = 0; i < measured; ++i) {
            ASSERT_NO_FATAL_FAILURE(Round()) << "in round " << i;
            rounds.push_back(Measure());
        }
        EXPECT_EQ(m_sandbox.Envelopes().size(), static_cast<size_t>(warmUp + measured));

        struct Check {
            const char* name;
            double Usage::*measure;
            double bound;
            bool always;
        };
        const std::vector<Check> checks = {
            {"given host handles", &Usage::given, 0.5, true},
            {"lent host handles", &Usage::lent, 0.5, true},
            {"GDI objects", &Usage::gdiObjects, 0.5, true},
            {"USER objects", &Usage::userObjects, 0.5, true},
            {"kernel handles", &Usage::kernelHandles, 0.5, true},
            {"heap blocks", &Usage::heapBlocks, 0.5, true},
            {"private bytes", &Usage::privateBytes, 32 * 1024, false}};
        for (const Check& check : checks) {
            const double growth = GrowthPerRound(rounds, check.measure);
            std::printf("%-20s %14.0f -> %14.0f  %10.2f a round (bound %.1f)\n", check.name,
                        rounds.front().*check.measure, rounds.back().*check.measure, growth,
                        check.bound);
            if (all || check.always) {
                EXPECT_LT(growth, check.bound)
                    << check.name << " grow over " << measured << " rounds";
            }
        }
        std::fflush(stdout);
    }
};

// ./test runs a few rounds, which judge every measure but committed memory; scripts/rounds sets
// VELMOR_ROUNDS_LONG for a few hundred rounds that judge that too.
TEST_F(SaveRounds, PlacingSigningAndClosingLeaveHandlesAndObjectsLevel)
{
    if (std::getenv("VELMOR_ROUNDS_LONG"))
        RunRounds(20, 280, true);
    else
        RunRounds(4, 20, false);
}

} // namespace
