// The copy's port queue, the shared budget of unspaced output and the per-voice holds.

#include "engine/ControlKey.h"
#include "engine/PortHold.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The value goes into both the 7-bit and the 14-bit field, so the event carries the same number
// whichever one its kind reads. Keep it within 0 to 255, or the cast to uint8_t makes the two
// differ.
vlm::CcEvent ccEvent (int voice, int number, int value, int kind = 0)
{
    vlm::CcEvent e;
    e.channel = 0;
    e.number = (uint8_t) number;
    e.value = (uint8_t) value;
    e.value14 = (uint16_t) value;
    e.kind = (uint8_t) kind;
    e.voice = (uint8_t) voice;
    return e;
}

std::vector<vlm::PortEvent> drain (vlm::PortQueue& q)
{
    // Each event is copied before pop() gives up its place, because front() only returns a
    // pointer. The queue is empty afterwards, so a second drain returns just what was pushed
    // since.
    std::vector<vlm::PortEvent> out;
    while (const auto* e = q.front())
    {
        out.push_back (*e);
        q.pop();
    }
    return out;
}

struct Pacing : ::testing::Test
{
    std::unique_ptr<vlm::PortQueue> queue = std::make_unique<vlm::PortQueue>();
    vlm::PortBudget budget;
    vlm::PortHold hold;
};
} // namespace

TEST_F (Pacing, AlmostFullQueueTakesOneMoreEventButNotTwo)
{
    vlm::PortEvent e;
    // After 32766 single pushes one place is free. A pair is refused whole and counts as two
    // drops, without using up that place, so the single event after it still fits and brings the
    // size to 32767.
    for (int i = 0; i < 32766; ++i)
        ASSERT_TRUE (queue->push (&e, 1));

    vlm::PortEvent two[2];
    EXPECT_FALSE (queue->push (two, 2));
    EXPECT_EQ (queue->droppedCount(), 2);
    EXPECT_TRUE (queue->push (&e, 1));
    EXPECT_EQ (queue->size(), 32767);
}

TEST_F (Pacing, FirstRefillOnlyRecordsTheTimeAndTwoSecondsFillTheBudget)
{
    // A message costs 1000 units and the budget starts at 1200000, so this leaves 200000. The
    // later refill of 100 ms adds 140 times 1000, and the last one, two seconds on, would add
    // 2800000 but stops at the cap.
    ASSERT_TRUE (budget.take (1000000));
    budget.refill (5000000000);
    EXPECT_EQ (budget.available(), 200000);

    budget.refill (5000000000 + 100000000); // 100 ms: 140 messages
    EXPECT_EQ (budget.available(), 200000 + 140000);

    budget.refill (5000000000 + 2100000000);
    EXPECT_EQ (budget.available(), vlm::PortBudget::kCap);
}

TEST_F (Pacing, OverdraftStopsAtItsFloor)
{
    ASSERT_TRUE (budget.take (vlm::PortBudget::kCap));
    EXPECT_FALSE (budget.take (1000));
    // With the budget at zero, take() refuses even one message, yet takeOverdrawn() may go exactly
    // 300000 below zero; one unit more is refused.
    EXPECT_TRUE (budget.takeOverdrawn (300000));
    EXPECT_FALSE (budget.takeOverdrawn (1));
}

TEST_F (Pacing, ABurstOf2000MessagesQueuesTheFirst1200AndHoldsTheNewestPerVoice)
{
    hold.seed (1);

    // Voice and controller number are both i % 100, so each voice has a control of its own and
    // none supersedes another. Events 1200 to 1999 find no budget; the last round, from i = 1900,
    // leaves voice 0 holding 1900 % 128 = 108.
    for (int i = 0; i < 2000; ++i)
        hold.send (budget, *queue, ccEvent (i % 100, i % 100, i % 128), 1000);

    EXPECT_EQ (queue->size(), 1200);
    EXPECT_EQ (hold.count(), 100);

    for (int v = 0; v < 100; ++v)
    {
        const auto& h = hold.slot (v);
        ASSERT_TRUE (h.occupied);
        EXPECT_EQ (h.event.voice, v);
        EXPECT_EQ (h.event.value, (1900 + v) % 128) << "the newest value of voice " << v;
    }

    // Retries happen at block starts whose dither bit is clear, and only when paid for.
    budget.refill (10000000000);
    // The refill before this one only set the starting time; these two seconds fill the budget,
    // far more than the 100 held messages need.
    budget.refill (10000000000 + 2000000000);
    drain (*queue);
    // The limit of 64 blocks ends the loop even if a held event never gets out, and the count
    // below then fails.
    for (int b = 0; b < 64 && hold.count() > 0; ++b)
        hold.startBlock (budget, *queue, 2000);

    EXPECT_EQ (hold.count(), 0);
    EXPECT_EQ (drain (*queue).size(), 100u);
}

TEST_F (Pacing, AHeldSwitchIsSentBeforeTheNextMessageOfItsVoice)
{
    ASSERT_TRUE (budget.take (vlm::PortBudget::kCap)); // nothing left: everything is held

    hold.send (budget, *queue, ccEvent (3, 5, 127, 5), 100); // Mute on
    ASSERT_EQ (hold.count(), 1);
    EXPECT_EQ (queue->size(), 0);

    hold.send (budget, *queue, ccEvent (3, 5, 0, 5), 200); // Mute off
    const auto sent = drain (*queue);

    // The held "on" went out at once, overdrawing; the "off" is held in its place.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].b0, 0x90);
    EXPECT_EQ (sent[0].b2, 0x7F);
    // The held "on" carries the time of the call that forced it out, 200, not the 100 it was first
    // sent with.
    EXPECT_EQ (sent[0].timeNs, 200u);
    EXPECT_EQ (hold.count(), 1);
    EXPECT_EQ (hold.slot (3).event.value, 0);
}

TEST_F (Pacing, ANewlyHeldValueSupersedesOtherVoicesOfItsControl)
{
    ASSERT_TRUE (budget.take (vlm::PortBudget::kCap));

    hold.send (budget, *queue, ccEvent (1, 7, 10), 100);
    hold.send (budget, *queue, ccEvent (2, 5, 127, 5), 100); // a switch on another control
    auto mute = ccEvent (4, 5, 127, 5);
    // Voice 5 uses the same CC 7 as voice 1, so the older plain value is simply dropped. A switch
    // is treated differently: voice 4 later meets the held Mute of voice 2, which is sent before
    // the new one takes over.
    hold.send (budget, *queue, ccEvent (5, 7, 20), 100);
    EXPECT_FALSE (hold.slot (1).occupied) << "the older CC 7 gave way without being sent";
    EXPECT_EQ (queue->size(), 0);

    hold.send (budget, *queue, mute, 300);
    EXPECT_EQ (drain (*queue).size(), 2u) << "the held Mute of the same control went out first";
    EXPECT_EQ (hold.count(), 2);
}

TEST_F (Pacing, AVoiceThatLostItsControlDropsOnlyItsValueOfThatControl)
{
    ASSERT_TRUE (budget.take (vlm::PortBudget::kCap));

    hold.send (budget, *queue, ccEvent (1, 7, 10), 100);
    hold.send (budget, *queue, ccEvent (2, 8, 20), 100);
    ASSERT_EQ (hold.count(), 2);

    // A drop needs both the voice and the control to match. Each of these two calls gets only one
    // of them right, so both values stay held.
    hold.dropVoice (1, vlm::controlKeyOf (0, 1, 8, 0)); // not the control it holds
    hold.dropVoice (2, vlm::controlKeyOf (0, 1, 7, 0)); // not its voice
    EXPECT_EQ (hold.count(), 2);

    hold.dropVoice (1, vlm::controlKeyOf (0, 1, 7, 0));
    EXPECT_EQ (hold.count(), 1);
    EXPECT_FALSE (hold.slot (1).occupied);
    EXPECT_TRUE (hold.slot (2).occupied);

    // Once the budget is back, only the other voice's value goes out.
    budget.refill (1);
    budget.refill (1000000001);
    for (int b = 0; b < 64 && hold.count() > 0; ++b)
        hold.startBlock (budget, *queue, 2000);
    const auto sent = drain (*queue);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].b1, 8);
}
