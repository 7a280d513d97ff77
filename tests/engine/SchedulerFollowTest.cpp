// Voices that follow their slot's edits while they play.

#include "SchedulerHarness.h"

#include <gtest/gtest.h>

using vlm::test::Heard;
using vlm::test::SchedulerHarness;

namespace
{
/** Slots as a table the test edits between blocks. */
class TableSlots final : public vlm::SlotSource
{
public:
    TableSlots()
    {
        for (int i = 0; i < 256; ++i)
        {
            tokens[static_cast<size_t> (i)] = static_cast<uint32_t> (i + 1);
            settings[static_cast<size_t> (i)] = vlm::test::rampSettings (0, 127, 2.0);
        }
    }

    uint32_t slotToken (int slot) const noexcept override { return tokens[at (slot)]; }
    int32_t slotWriteCount (int slot) const noexcept override { return writes[at (slot)]; }
    bool slotEnabled (int slot) const noexcept override { return settings[at (slot)].enabled; }

    vlm::SlotShape slotShape (int slot) const noexcept override
    {
        const auto& s = settings[at (slot)];
        return { s.curve, s.startValue, s.endValue, revisions[at (slot)] };
    }

    vlm::SlotSettings slotSettings (int slot) const noexcept override { return settings[at (slot)]; }
    const vlm::DrawnClip& newestDrawing (int slot) noexcept override { return drawings[at (slot)]; }
    vlm::SlotEdits edits() const noexcept override { return counted; }

    vlm::SlotEdits counted; ///< unknown unless a test counts its edits
    std::array<uint32_t, 256> tokens {};
    std::array<int32_t, 256> writes {};
    std::array<int32_t, 256> revisions {};
    std::array<vlm::SlotSettings, 256> settings {};
    std::array<vlm::DrawnClip, 256> drawings {};

private:
    static size_t at (int slot) { return static_cast<size_t> (std::clamp (slot, 0, 255)); }
};

/** Plays slot 0 from sample 0, runs to `editAt`, lets `edit` change the table, and plays on with
    followShapes in every block.
*/
template <typename Edit>
std::vector<Heard> playAndEdit (TableSlots& slots, int64_t editAt, Edit&& edit, SchedulerHarness& h, int count = 16)
{
    h.openBlock (480);
    h.s().followShapes (count, slots);
    h.startAt (0, 0, slots.settings[0]);
    h.finishBlock();

    while (h.s().context.runningCount < 100000)
    {
        if (h.s().context.runningCount == editAt)
            edit();

        h.openBlock (480);
        h.s().followShapes (count, slots);
        h.finishBlock();
    }

    return h.heard;
}
} // namespace

// The edited curve passes through the value already sent: it is not sent again.
TEST (SchedulerFollow, EditingTheEndValueContinuesOnTheNewCurve)
{
    TableSlots slots;
    SchedulerHarness h;
    const auto heard = playAndEdit (
        slots, 48000, [&] { slots.settings[0].endValue = 126; }, h);

    std::vector<Heard> expected;
    for (int v = 0; v <= 63; ++v)
        expected.push_back ({ static_cast<int64_t> (std::floor (96000.0 * v / 127.0 + 0.5)), v, 0 });
    for (int v = 64; v <= 126; ++v)
        expected.push_back ({ static_cast<int64_t> (std::floor (96000.0 * v / 126.0 + 0.5)), v, 0 });

    EXPECT_EQ (heard, expected);
}

TEST (SchedulerFollow, ANewDrawingRevisionIsTakenUp)
{
    TableSlots slots;
    slots.settings[0].curve = 4;
    SchedulerHarness h;
    const auto heard = playAndEdit (
        slots, 24000,
        [&]
        {
            slots.drawings[0] = {};
            slots.drawings[0].add ({ 0.0f, 127.0f, 0 });
            slots.drawings[0].add ({ 1.0f, 127.0f, 0 });
            slots.revisions[0] = 7;
        },
        h);

    // Up to 31 on the plain ramp, then straight to the flat drawing's 127 at the edit.
    auto expected = vlm::test::linearSteps (0, 127, 96000.0, 0);
    expected.resize (32);
    expected.push_back ({ 24000, 127, 0 });
    EXPECT_EQ (heard, expected);
    EXPECT_EQ (h.s().voice (0).revision, 7u);
}

TEST (SchedulerFollow, DisablingTheSlotStopsItsVoicesAndForgetsItsPresses)
{
    TableSlots slots;
    SchedulerHarness h;
    EXPECT_FALSE (h.s().joinsPress (0, 1, 60, 0));
    EXPECT_EQ (h.s().pressCount(), 1);

    const auto heard = playAndEdit (
        slots, 4800, [&] { slots.settings[0].enabled = false; }, h);

    EXPECT_EQ (heard.size(), 7u); // 0 to 6 lie before the edit
    EXPECT_FALSE (h.s().anyActive());
    EXPECT_EQ (h.s().pressCount(), 0);
}

TEST (SchedulerFollow, ASlotBeingWrittenIsLeftAloneUntilTheWriteEnds)
{
    TableSlots slots;
    SchedulerHarness h;
    const auto heard = playAndEdit (
        slots, 4800,
        [&]
        {
            slots.settings[0].enabled = false;
            slots.writes[0] = 1; // odd: the message thread is still writing it
        },
        h);

    EXPECT_EQ (heard, vlm::test::linearSteps (0, 127, 96000.0, 0));
}

TEST (SchedulerFollow, AVoiceWhoseSlotMovedFollowsItsToken)
{
    TableSlots slots;
    SchedulerHarness h;
    playAndEdit (
        slots, 4800,
        [&]
        {
            std::swap (slots.tokens[0], slots.tokens[3]);
            std::swap (slots.settings[0], slots.settings[3]);
            slots.settings[3].endValue = 126;
        },
        h);

    EXPECT_EQ (h.heard.back(), (Heard { 96000, 126, 0 }));
}

TEST (SchedulerFollow, AVoiceWhoseSlotIsGonePlaysOnUnchanged)
{
    TableSlots slots;
    SchedulerHarness h;
    const auto heard = playAndEdit (
        slots, 4800,
        [&]
        {
            slots.tokens[0] = 999;
            slots.settings[0].endValue = 10;
        },
        h);

    EXPECT_EQ (heard, vlm::test::linearSteps (0, 127, 96000.0, 0));
}

TEST (SchedulerFollow, ASteadyHostTempoLeavesAHandedOffMoveAlone)
{
    // Only a tempo that moved makes the rest of a handed-off move stale; under a steady tempo a
    // block must not take the move back from the send thread.
    SchedulerHarness h;
    h.transport.tempo = 120.0;
    h.transport.playing = true;

    auto settings = vlm::test::rampSettings (0, 127, 8.0);
    settings.timeMode = 1; // beats
    settings.followsHostTempo = true;

    h.openBlock (64);
    const int index = h.startAt (0, 0, settings);
    h.finishBlock();
    ASSERT_GE (index, 0);

    auto& v = h.s().voice (index);
    v.handedOff = true;
    v.handOffTried = true;

    for (int block = 0; block < 20; ++block)
        h.runBlock (64);

    EXPECT_TRUE (v.handedOff);
    EXPECT_TRUE (v.handOffTried);

    h.transport.tempo = 90.0;
    h.runBlock (64);
    EXPECT_FALSE (v.handedOff);
    EXPECT_FALSE (v.handOffTried);
}

// With known edit counters a voice looks at its slot only after an edit or once after it started.
TEST (SchedulerFollow, AnUncountedChangeIsNotLookedAtButACountedOneIs)
{
    TableSlots slots;
    slots.counted.known = true;
    SchedulerHarness h;
    const auto heard = playAndEdit (
        slots, 24000,
        [&]
        {
            slots.settings[0].endValue = 64; // not counted: left alone
            h.runUntil (48000, 480);
            slots.counted.counters[1] += 1;
        },
        h);

    // The plain ramp up to 63, then from the counted edit at 48000 the edited curve (0 to 64
    // over 2 s) from where it stands there.
    auto expected = vlm::test::linearSteps (0, 127, 96000.0, 0);
    expected.resize (64);
    const auto edited = vlm::test::linearSteps (0, 64, 96000.0, 0);
    expected.push_back ({ 48000, 32, 0 });
    expected.insert (expected.end(), edited.begin() + 33, edited.end());
    EXPECT_EQ (heard, expected);
}

TEST (SchedulerFollow, AVoiceStartedFromOlderSettingsLooksAtItsSlotWithoutAnyEdit)
{
    TableSlots slots;
    slots.counted.known = true;
    slots.settings[0].endValue = 64; // the slot as it is now; the voice starts from a 0 to 127 ramp
    SchedulerHarness h;

    h.openBlock (480);
    h.s().followShapes (16, slots);
    h.startAt (0, 0, vlm::test::rampSettings (0, 127, 2.0));
    h.finishBlock();

    while (h.s().context.runningCount < 100000)
    {
        h.openBlock (480);
        h.s().followShapes (16, slots);
        h.finishBlock();
    }

    ASSERT_FALSE (h.heard.empty());
    EXPECT_EQ (h.heard.back().value, 64);
}
