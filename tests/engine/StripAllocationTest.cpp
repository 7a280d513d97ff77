// A test binary of its own: it replaces the process's allocator entry points to count every
// allocation the audio-thread code makes while a test watches.

#include "engine/MessageEncoding.h"
#include "engine/StripWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <pthread.h>
#include <vector>

namespace
{
std::atomic<bool> watching { false };
std::atomic<int> allocations { 0 };
pthread_t watchedThread {};

void noteAllocation() noexcept
{
    if (watching.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), watchedThread))
        allocations.fetch_add (1, std::memory_order_relaxed);
}

/** Counts the allocations of this thread while it lives. */
class AllocationWatch
{
public:
    AllocationWatch() noexcept
    {
        allocations = 0;
        watchedThread = pthread_self();
        watching = true;
    }

    ~AllocationWatch() { watching = false; }

    int count() const noexcept { return allocations.load(); }
};
} // namespace

#if defined(__GLIBC__)
// glibc: every allocation, JUCE's HeapBlock (malloc/realloc) and operator new alike, comes
// through these.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

extern "C" void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* block, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_realloc (block, size);
}

constexpr bool kSeesEveryAllocation = true;
#else
// Elsewhere only operator new is counted; the buffer-capacity test of engine_tests covers the
// host buffer's own storage there.
void* operator new (std::size_t size)
{
    noteAllocation();

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }

constexpr bool kSeesEveryAllocation = false;
#endif

namespace
{
std::vector<vlm::CcEvent> everyKind (int count)
{
    std::vector<vlm::CcEvent> block;

    for (int i = 0; i < count; ++i)
    {
        vlm::CcEvent e;
        e.sample = i;
        e.kind = static_cast<uint8_t> (i % 33);
        e.channel = static_cast<uint8_t> (i % 16);
        e.number = static_cast<uint8_t> (i % 128);
        e.value = static_cast<uint8_t> ((i * 7) % 128);
        e.value14 = static_cast<uint16_t> ((i * 97) % 16384);
        e.sendMsb = i % 3 != 0;
        e.nrpn = static_cast<uint16_t> ((i * 1237) % 65536);
        block.push_back (e);
    }

    return block;
}
} // namespace

TEST (StripAllocation, TheWatchSeesAllocations)
{
    AllocationWatch watch;
    auto p = std::make_unique<int> (3);
    EXPECT_GT (watch.count(), 0);
}

// Without reserved capacity the host buffer has to grow: the watch must see that too.
TEST (StripAllocation, AnUnreservedBufferGrows)
{
    if (! kSeesEveryAllocation)
        GTEST_SKIP() << "only operator new is counted on this platform";

    auto writer = std::make_unique<vlm::StripWriter>();
    const auto block = everyKind (300);
    juce::MidiBuffer midi;

    AllocationWatch watch;
    writer->write (midi, vlm::StripMessages (block.data(), (int) block.size()), 0, 2048);
    EXPECT_GT (watch.count(), 0);
}

TEST (StripAllocation, WritingTheStripIntoAReservedBufferDoesNotAllocate)
{
    constexpr int budget = 4096;
    auto writer = std::make_unique<vlm::StripWriter>();
    const auto block = everyKind (2000);
    const auto small = everyKind (40);
    juce::MidiBuffer midi;
    midi.ensureSize (budget);

    AllocationWatch watch;

    for (int round = 0; round < 6; ++round)
    {
        midi.clear();
        const uint8_t noteOn[] { 0x90, 60, 100 };
        midi.addEvent (noteOn, 3, 0);

        // Over budget with owed messages, within budget, and owed messages alone.
        const auto& messages = round % 3 == 1 ? small : block;
        const int count = round % 3 == 2 ? 0 : (int) messages.size();
        writer->write (midi, vlm::StripMessages (messages.data(), count), 9, budget);
    }

    EXPECT_EQ (watch.count(), 0);
    EXPECT_GT (midi.getNumEvents(), 1);
}

TEST (StripAllocation, EncodingAndPortEventsDoNotAllocate)
{
    const auto block = everyKind (200);
    int bytes = 0, events = 0;

    AllocationWatch watch;

    for (const auto& e : block)
    {
        vlm::forEachMessage (e, [&] (const uint8_t*, int length) { bytes += length; });
        vlm::PortEventGroup group;
        events += vlm::toPortEvents (e, 1000, group);
    }

    EXPECT_EQ (watch.count(), 0);
    EXPECT_GT (bytes, 0);
    EXPECT_GT (events, 0);
}
