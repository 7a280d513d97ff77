// The scheduler's side of the key rules: chord presses, key pressed again, key released.

#include "SchedulerHarness.h"

#include <gtest/gtest.h>

using vlm::test::Heard;
using vlm::test::SchedulerHarness;

namespace
{
/** A snapshot that triggers the given slots with one ramp each. */
std::unique_ptr<vlm::TriggerSnapshot> snapshotOf (std::initializer_list<int> slots, const vlm::SlotSettings& s)
{
    auto snap = std::make_unique<vlm::TriggerSnapshot>();

    for (int slot : slots)
    {
        snap->slots[static_cast<size_t> (snap->count)] = slot;
        snap->tokens[static_cast<size_t> (snap->count)] = static_cast<uint32_t> (slot + 1);
        ++snap->count;

        auto settings = s;
        settings.ccNumber = slot;
        snap->settings[static_cast<size_t> (slot)] = settings;
    }

    return snap;
}

constexpr int kRestarts = 0, kKeepsGoing = 1, kStopsAgain = 2;
constexpr int kReleaseKeepsGoing = 0, kReleaseStops = 1, kStopsAndResets = 2;
} // namespace

TEST (SchedulerPress, NotesWithin40msOfTheLastJoinTheChord)
{
    auto s = std::make_unique<vlm::Scheduler>();
    EXPECT_FALSE (s->joinsPress (3, 9, 60, 1000));
    EXPECT_TRUE (s->joinsPress (3, 9, 64, 1000 + 1920)); // exactly 40 ms at 48 kHz
    EXPECT_TRUE (s->joinsPress (3, 9, 67, 1000 + 3800)); // within 40 ms of the previous note
    EXPECT_FALSE (s->joinsPress (3, 9, 72, 1000 + 3800 + 1921));
    EXPECT_FALSE (s->joinsPress (3, 9, 72, 1000 + 3800 + 1922)); // already held
    EXPECT_EQ (s->pressCount(), 1);
}

TEST (SchedulerPress, TheSameNoteAgainIsANewPress)
{
    SchedulerHarness h;
    auto& sched = h.s();
    EXPECT_FALSE (sched.joinsPress (0, 1, 60, 0));
    EXPECT_FALSE (sched.joinsPress (0, 1, 60, 10));

    h.openBlock (64);
    sched.releaseNote (60, 20, h.out());
    EXPECT_EQ (sched.pressCount(), 0);
    EXPECT_FALSE (sched.joinsPress (0, 1, 64, 30)); // the press ended with its last note
}

TEST (SchedulerPress, SlotsWithoutATokenArePressedByIndex)
{
    EXPECT_EQ (vlm::Scheduler::pressKeyOf (5, 0), static_cast<int32_t> (0xFFFF0005u));
    EXPECT_EQ (vlm::Scheduler::pressKeyOf (300, 0), static_cast<int32_t> (0xFFFF00FFu));
    EXPECT_EQ (vlm::Scheduler::pressKeyOf (5, 77), 77);
}

// A press is found wherever its record lies: at its slot's place, elsewhere because that place was
// taken, or elsewhere because its slot moved since; keys that share a low byte stay apart, and
// a press released or forgotten is found no more.
TEST (SchedulerPress, APressIsFoundWhereverItsRecordLies)
{
    struct Case
    {
        const char* name;
        int firstSlot;    // where the first key found the slot
        uint32_t blocker; // a press taking that slot's place first (0: none)
        int secondSlot;   // where the second key finds it
        uint32_t other;   // another press between the two keys (0: none)
        int ends;         // 0: nothing, 1: the first note is released, 2: the slot's presses are forgotten
        bool joins;
    };

    const Case cases[] = {
        { "at its place", 3, 0, 3, 0, 0, true },
        { "its place was taken", 3, 4000, 3, 0, 0, true },
        { "its slot moved", 3, 0, 200, 0, 0, true },
        { "its slot moved onto a taken place", 3, 0, 7, 7 + 256, 0, true },
        { "another key of the same low byte", 3, 0, 3, 9 + 256, 0, true },
        { "released", 3, 4000, 200, 0, 1, false },
        { "forgotten", 3, 0, 200, 0, 2, false },
    };

    for (const auto& c : cases)
    {
        SchedulerHarness h;
        auto& s = h.s();
        const uint32_t token = 9;

        if (c.blocker != 0)
        {
            EXPECT_FALSE (s.joinsPress (c.firstSlot, c.blocker, 50, 0)) << c.name;
        }

        EXPECT_FALSE (s.joinsPress (c.firstSlot, token, 60, 100)) << c.name;

        if (c.other != 0)
        {
            EXPECT_FALSE (s.joinsPress (c.secondSlot, c.other, 70, 150)) << c.name;
        }

        if (c.ends == 1)
        {
            h.openBlock (64);
            s.releaseNote (60, 0, h.out());
        }
        else if (c.ends == 2)
        {
            s.clearPressesOf (vlm::Scheduler::pressKeyOf (c.firstSlot, token));
        }

        EXPECT_EQ (s.joinsPress (c.secondSlot, token, 64, 200), c.joins) << c.name;
    }
}

// With every record taken a press still starts; it just cannot be tracked.
TEST (SchedulerPress, MoreThan288PressesStartUntracked)
{
    auto s = std::make_unique<vlm::Scheduler>();

    for (int i = 0; i < 288; ++i)
        ASSERT_FALSE (s->joinsPress (i % 256, static_cast<uint32_t> (1000 + i), 60, 0));

    EXPECT_EQ (s->pressCount(), 288);
    EXPECT_FALSE (s->joinsPress (1, 5000, 60, 0));
    EXPECT_EQ (s->pressCount(), 288);
}

TEST (SchedulerKeys, AChordOnOneSlotStartsOneVoice)
{
    SchedulerHarness h;
    const auto snap = snapshotOf ({ 0 }, vlm::test::rampSettings (0, 127, 2.0));

    h.openBlock (4096);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().noteOnSlots (64, 1000, *snap, h.out());
    h.s().noteOnSlots (67, 2500, *snap, h.out());
    h.finishBlock();
    EXPECT_EQ (h.s().activeCount(), 1);

    h.openBlock (4096);
    h.s().noteOnSlots (72, 2500 + 2400 - 4096, *snap, h.out()); // 50 ms after the last: a new press
    h.finishBlock();
    EXPECT_EQ (h.s().activeCount(), 1); // Restarts: the new voice took the control
    EXPECT_EQ (h.s().voice (0).startStamp, 4900);
}

TEST (SchedulerKeys, KeyPressedAgainRules)
{
    struct Case
    {
        int rule;
        std::vector<int> activeAfterEachPress;
    };

    for (const auto& c :
         { Case { kRestarts, { 1, 1, 1 } }, Case { kKeepsGoing, { 1, 1, 1 } }, Case { kStopsAgain, { 1, 0, 1 } } })
    {
        SchedulerHarness h;
        h.s().context.keyPressedAgain = static_cast<uint8_t> (c.rule);
        const auto snap = snapshotOf ({ 4 }, vlm::test::rampSettings (0, 127, 2.0));

        for (int press = 0; press < 3; ++press)
        {
            h.openBlock (64);
            h.s().noteOnSlots (60, 0, *snap, h.out());
            h.s().releaseNote (60, 10, h.out());
            h.finishBlock();
            EXPECT_EQ (h.s().activeCount(), c.activeAfterEachPress[static_cast<size_t> (press)])
                << c.rule << " " << press;
        }

        // Keeps Going never restarts: the first voice plays on.
        if (c.rule == kKeepsGoing)
        {
            EXPECT_EQ (h.s().voice (0).startStamp, 0);
        }
        else if (c.rule == kRestarts)
        {
            EXPECT_EQ (h.s().voice (0).startStamp, 128);
        }
    }
}

TEST (SchedulerKeys, FanTargetsStartAVoiceEach)
{
    SchedulerHarness h;
    auto snap = snapshotOf ({ 2 }, vlm::test::rampSettings (0, 127, 2.0, 3));
    vlm::Fan fan;
    fan.count = 3;
    fan.targets[0] = { 20, 100 };
    fan.targets[1] = { 21, 101 };
    fan.targets[2] = { 22, 102 };
    snap->fans[2] = &fan;

    h.openBlock (64);
    h.s().noteOnSlots (60, 5, *snap, h.out());
    h.finishBlock();

    ASSERT_EQ (h.s().activeCount(), 4);
    EXPECT_EQ (h.s().voice (1).second, 100);
    EXPECT_EQ (h.s().voice (3).number, 22);
    EXPECT_EQ (h.s().voice (3).second, 102);
    EXPECT_EQ (h.heard.size(), 4u);
}

TEST (SchedulerKeys, ReleasingOneNoteOfTwoDoesNothingAndTheSecondEndsThePress)
{
    SchedulerHarness h;
    h.s().context.keyReleased = kReleaseStops;
    const auto snap = snapshotOf ({ 0 }, vlm::test::rampSettings (0, 127, 2.0));

    h.openBlock (4096);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().noteOnSlots (64, 100, *snap, h.out());
    h.s().releaseNote (60, 200, h.out());
    EXPECT_EQ (h.s().activeCount(), 1);
    h.s().releaseNote (64, 3000, h.out());
    h.finishBlock();

    EXPECT_FALSE (h.s().anyActive());
    EXPECT_EQ (h.s().pressCount(), 0);
    // Values before the release still went out: 0 to 3 lie before sample 3000.
    auto expected = vlm::test::linearSteps (0, 127, 96000.0, 0);
    expected.resize (4);
    EXPECT_EQ (h.heard, expected);
}

TEST (SchedulerKeys, StopsAndResetsSendsTheFirstValueAtTheRelease)
{
    SchedulerHarness h;
    h.s().context.keyReleased = kStopsAndResets;
    const auto snap = snapshotOf ({ 0 }, vlm::test::rampSettings (10, 127, 2.0));

    h.openBlock (4096);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().releaseNote (60, 4000, h.out());
    h.finishBlock();

    EXPECT_FALSE (h.s().anyActive());
    ASSERT_FALSE (h.heard.empty());
    EXPECT_EQ (h.heard.back(), (Heard { 4000, 10, 0 }));
    EXPECT_EQ (h.heard[h.heard.size() - 2].value, 14); // 15 would be due at sample 4103
}

TEST (SchedulerKeys, AFallingCurveResetsToItsStartRoundedUp)
{
    SchedulerHarness h;
    h.s().context.keyReleased = kStopsAndResets;
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.curve = 4;
    auto snap = snapshotOf ({ 0 }, s);
    vlm::DrawnClip clip;
    clip.add ({ 0.0f, 100.4f, 0 });
    clip.add ({ 1.0f, 0.0f, 0 });
    snap->clips[0] = &clip;

    h.openBlock (4096);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().releaseNote (60, 4000, h.out());
    h.finishBlock();

    EXPECT_EQ (h.heard.front(), (Heard { 0, 101, 0 }));
    EXPECT_EQ (h.heard.back(), (Heard { 4000, 101, 0 }));
}

TEST (SchedulerKeys, AVoiceWaitingForItsGridStopsWithoutSending)
{
    SchedulerHarness h;
    h.transport = { 120.0, true, 3.5, 0.0, 4.0 };
    h.s().context.keyReleased = kStopsAndResets;
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;
    const auto snap = snapshotOf ({ 0 }, s);

    h.openBlock (4096);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    EXPECT_TRUE (h.s().voice (0).waiting);
    h.s().releaseNote (60, 100, h.out());
    h.finishBlock();
    h.runUntil (20000, 4096);

    EXPECT_FALSE (h.s().anyActive());
    EXPECT_TRUE (h.heard.empty());
}

TEST (SchedulerKeys, KeyReleasedKeepsGoingLeavesTheVoice)
{
    SchedulerHarness h;
    h.s().context.keyReleased = kReleaseKeepsGoing;
    const auto snap = snapshotOf ({ 0 }, vlm::test::rampSettings (0, 127, 2.0));

    h.openBlock (64);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().releaseNote (60, 10, h.out());
    h.finishBlock();

    EXPECT_EQ (h.s().activeCount(), 1);
    EXPECT_EQ (h.s().pressCount(), 0);
}

// All notes off forgets the presses, so a later note-off cannot stop anything; voices play on.
TEST (SchedulerKeys, AllNotesOffForgetsPressesButKeepsVoices)
{
    SchedulerHarness h;
    h.s().context.keyReleased = kReleaseStops;
    const auto snap = snapshotOf ({ 0, 1 }, vlm::test::rampSettings (0, 127, 2.0));

    h.openBlock (64);
    h.s().noteOnSlots (60, 0, *snap, h.out());
    h.s().releaseNote (-1, 5, h.out());
    EXPECT_EQ (h.s().pressCount(), 0);
    h.s().releaseNote (60, 10, h.out());
    h.finishBlock();

    EXPECT_EQ (h.s().activeCount(), 2);
}

TEST (SchedulerKeys, ANoteWithNoSlotsOnlyRendersUpToIt)
{
    SchedulerHarness h;
    vlm::TriggerSnapshot none;

    h.openBlock (64);
    h.startAt (0, 0, vlm::test::rampSettings (0, 127, 0.001));
    h.s().noteOnSlots (60, 40, none, h.out());
    EXPECT_EQ (h.s().context.renderedUntil, 40);
    EXPECT_EQ (h.out().count(), 11); // 0 to 10 lie before sample 40
    h.finishBlock();
}
