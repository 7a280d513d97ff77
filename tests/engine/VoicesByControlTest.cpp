// Finding the voices that play a control: the bins themselves, and the scheduler's rule that a
// start takes its control from the voice playing it, with voices reused and many sharing bins.

#include "engine/VoicesByControl.h"
#include "SchedulerHarness.h"
#include "engine/ControlKey.h"

#include <gtest/gtest.h>

#include <map>

using vlm::VoicesByControl;
using vlm::test::SchedulerHarness;

namespace
{
bool has (const VoicesByControl::Mask& mask, int voice)
{
    return ((mask[(size_t) (voice >> 6)] >> (voice & 63)) & 1u) != 0;
}

/** Two CC keys that land in one bin. */
std::pair<uint64_t, uint64_t> keysSharingABin()
{
    std::map<size_t, uint64_t> seen;

    for (int channel = 1; channel <= 16; ++channel)
    {
        for (int number = 0; number < 128; ++number)
        {
            const auto key = vlm::controlKeyOf (0, channel, number, 0);
            const auto [it, fresh] = seen.emplace (VoicesByControl::binOf (key), key);

            if (! fresh)
                return { it->second, key };
        }
    }

    return {};
}

int activeOn (vlm::Scheduler& s, int channel, int number)
{
    int n = 0;

    for (int i = 0; i < vlm::Scheduler::kVoices; ++i)
    {
        const auto& v = s.voice (i);
        n += v.active && ! v.waiting && v.channel == channel && v.number == number ? 1 : 0;
    }

    return n;
}
} // namespace

TEST (VoicesByControl, AVoiceIsFoundUnderItsKeyUntilRemovedAndKeysSharingABinStayApart)
{
    const auto [a, b] = keysSharingABin();
    ASSERT_NE (a, b);

    VoicesByControl index;
    index.add (a, 3);
    index.add (b, 70);
    index.add (vlm::controlKeyOf (2, 5, 0, 0), 100);

    EXPECT_TRUE (has (index.candidates (a), 3));
    EXPECT_TRUE (has (index.candidates (a), 70)); // a neighbour in the bin: the caller compares keys
    EXPECT_FALSE (has (index.candidates (a), 100));

    index.remove (a, 3);
    EXPECT_FALSE (has (index.candidates (a), 3));
    EXPECT_TRUE (has (index.candidates (b), 70));

    index.clear();
    EXPECT_FALSE (has (index.candidates (b), 70));
}

TEST (VoicesByControl, AVoiceThatGaveWayIsFiledUnderItsNewControl)
{
    SchedulerHarness h;
    h.openBlock (64);

    // Every voice plays a control of its own on channel 1.
    for (int slot = 0; slot < vlm::Scheduler::kVoices; ++slot)
    {
        auto s = vlm::test::rampSettings (0, 127, 10.0);
        s.ccNumber = slot;
        h.startAt (0, slot, s);
    }

    // One more: the oldest voice (CC 0 on channel 1) gives way and now plays CC 0 on channel 2.
    auto moved = vlm::test::rampSettings (0, 127, 10.0);
    moved.midiChannel = 2;
    moved.ccNumber = 0;
    const int reused = h.startAt (1, 200, moved);
    ASSERT_GE (reused, 0);
    EXPECT_EQ (activeOn (h.s(), 1, 0), 0);
    EXPECT_EQ (activeOn (h.s(), 2, 0), 1);

    // Its old control is free: starting there stops nothing on channel 2.
    auto old = vlm::test::rampSettings (0, 127, 10.0);
    old.ccNumber = 0;
    h.startAt (2, 201, old);
    EXPECT_EQ (activeOn (h.s(), 2, 0), 1);
    EXPECT_EQ (activeOn (h.s(), 1, 0), 1);

    // Its new control is taken from it by the next start there.
    h.startAt (3, 202, moved);
    EXPECT_EQ (activeOn (h.s(), 2, 0), 1);
    EXPECT_FALSE (h.s().voice (reused).active && h.s().voice (reused).slotIndex == 200);
    h.finishBlock();
}

TEST (VoicesByControl, NoTwoVoicesPlayOneControlThroughManyStartsStopsAndEnds)
{
    SchedulerHarness h;
    uint32_t seed = 12345;
    const auto next = [&seed] (uint32_t n)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };

    for (int block = 0; block < 300; ++block)
    {
        h.openBlock (64);

        for (int k = 0; k < 12; ++k)
        {
            // 40 controls over four kinds and two channels; short moves end on their own.
            const int control = (int) next (40);
            static constexpr int kinds[] { 0, 1, 3, 24 };
            auto s = vlm::test::rampSettings (0, 127, 0.002 * (1 + next (60)), kinds[control % 4]);
            s.ccNumber = control / 4;
            s.nrpnNumber = control / 4;
            s.midiChannel = 1 + control % 2;
            h.startAt ((int) next (64), (int) next (250), s);
        }

        if (block % 37 == 0)
            h.s().stopToken (1 + next (250));

        h.finishBlock();

        std::map<uint64_t, int> playing;

        for (int i = 0; i < vlm::Scheduler::kVoices; ++i)
        {
            if (const auto& v = h.s().voice (i); v.active && ! v.waiting)
            {
                ASSERT_EQ (++playing[v.controlKey], 1) << "block " << block << ", voice " << i;
            }
        }
    }
}
