// A test binary of its own: it replaces the process's allocator entry points to count every
// allocation the audio-thread code makes while a test watches.

#include "engine/MessageEncoding.h"
#include "engine/StripWriter.h"

#include "support/AllocationWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <pthread.h>
#include <vector>

using vlm::test::AllocationWatch;

namespace
{
// Builds a repeatable block that cycles through kinds 0 to 32, one event per sample so that it is
// already in order. Any count of 33 or more covers each kind. The vector allocates as it grows, so
// callers build their blocks before they start a watch.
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

// Proves the counter works: the tests that expect a count of zero would pass just as well with a
// watch that saw nothing.
TEST (StripAllocation, TheWatchSeesAllocations)
{
    AllocationWatch watch;
    auto p = std::make_unique<int> (3);
    EXPECT_GT (watch.count(), 0);
}

// Without reserved capacity the host buffer has to grow: the watch must see that too.
TEST (StripAllocation, AnUnreservedBufferGrows)
{
    if (! AllocationWatch::seesEveryAllocation())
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
    // Reserved once, ahead of the watch. Clearing the buffer in each round keeps this capacity.
    midi.ensureSize (budget);

    AllocationWatch watch;

    // Six rounds run each of the three cases twice, the second time with whatever the writer
    // carried over from the first pass.
    for (int round = 0; round < 6; ++round)
    {
        midi.clear();
        const uint8_t noteOn[] { 0x90, 60, 100 };
        // This note takes 9 bytes in the buffer, 4 for the sample, 2 for the length and 3 of data,
        // which is the used size passed to write.
        midi.addEvent (noteOn, 3, 0);

        // Over budget with owed messages, within budget, and owed messages alone.
        const auto& messages = round % 3 == 1 ? small : block;
        const int count = round % 3 == 2 ? 0 : (int) messages.size();
        writer->write (midi, vlm::StripMessages (messages.data(), count), 9, budget);
    }

    EXPECT_EQ (watch.count(), 0);
    // The last round passes no new messages, so anything beyond the note must have been owed from
    // earlier rounds.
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
    // Non-zero totals show that the encoders produced output, so the zero count was not earned by
    // doing nothing.
    EXPECT_GT (bytes, 0);
    EXPECT_GT (events, 0);
}
