/*
 * Runs the operations that write, copy, add, insert, remove, move and reset slots, and checks that
 * a slot's content and token travel together. Most tests fill the first slots with random content,
 * keep a snapshot, run one operation and compare the live slots with a reordered snapshot. They
 * also look at what an operation leaves behind: the newest undo step, the state's change mark and
 * the tokens queued for removal. The ring and the history keep earlier entries, so a test drains
 * or empties them before it counts.
 */
#include "SlotFixture.h"

#include "support/SlotContent.h"

#include <numeric>

// Slot operations: each moves every part of a slot together, with its identity, and keeps to the
// limits of a copy (1 to 256 slots, a ring of 63 removed tokens).

namespace
{
using vlm::Field;
using vlm::test::LiveSlot;

class SlotOperations : public vlm::test::SlotFixture
{
protected:
    /** Gives the first `count` slots content of their own and returns what they hold. */
    std::vector<LiveSlot> fill (int count)
    {
        processor->setSlotCount (count);
        juce::Random random (count);
        for (int i = 0; i < count; ++i)
            processor->putSlot (i, vlm::test::randomSlot (random), 0);
        return vlm::test::liveSlots (*processor);
    }

    // Takes the slot lock itself, as the undo history is read under it. A std::mutex cannot be
    // locked twice by one thread, so do not call this or newestStep while a test holds the lock.
    size_t undoSteps() const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        return processor->undoSessionsLocked().getHistory().size (vlm::undo::History::List::undo);
    }

    std::string newestStep() const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        return processor->undoSessionsLocked().getHistory().newestName (vlm::undo::History::List::undo);
    }
};

} // namespace

TEST_F (SlotOperations, PutSlotWritesEveryPartAndCopyOfSlotReadsItBack)
{
    juce::Random random (7);
    // The read-back is compared for exact equality, so the expected copy goes through canonical
    // before it is written.
    const auto copy = vlm::test::canonical (*processor, vlm::test::randomSlot (random));

    processor->putSlot (3, copy, 4242);
    EXPECT_EQ (processor->copyOfSlot (3), copy);
    EXPECT_EQ (processor->getSlotToken (3), 4242u);
    EXPECT_EQ (processor->getFanSize (3), copy.fan.count);
    // The audio side reads its own copies from the store, so these are checked apart from
    // copyOfSlot.
    EXPECT_EQ (processor->store().readDrawnForAudio (3), copy.drawing);
    EXPECT_EQ (processor->audioNotesOf (3), copy.notes);
    EXPECT_GT (processor->store().readTempoMapForAudio (3).count, 0u);

    // Token 0 draws a fresh one.
    const auto before = processor->getSlotToken (4);
    processor->putSlot (4, copy, 0);
    EXPECT_NE (processor->getSlotToken (4), before);
    EXPECT_NE (processor->getSlotToken (4), 0u);
}

TEST_F (SlotOperations, CopySlotKeepsIdentityAndDrawingRevision)
{
    const auto slots = fill (4);
    processor->copySlot (1, 3);
    EXPECT_EQ (processor->copyOfSlot (3), slots[1].content);
    // Both slots now carry the same token, unlike a putSlot with token 0, which would give the
    // target a new one.
    EXPECT_EQ (processor->getSlotToken (3), slots[1].token);
    EXPECT_EQ (processor->getDrawnRevision (3), processor->getDrawnRevision (1));
}

TEST_F (SlotOperations, CopyingNothingOntoASlotWithoutStoresCreatesNone)
{
    // Slot 5 is left empty and without stores, so copying it must not allocate stores in slot 6
    // only to hold nothing.
    processor->resetSlot (5);
    processor->copySlot (5, 6);
    EXPECT_FALSE (processor->store().hasDrawnStore (6));
    EXPECT_FALSE (processor->store().hasFanStore (6));
    EXPECT_FALSE (processor->store().hasTempoStore (6));
}

TEST_F (SlotOperations, ResetSlotGivesDefaultsAndAFreshTokenAndEmptiesStores)
{
    fill (3);
    const auto token = processor->getSlotToken (1);
    processor->resetSlot (1);

    const auto reset = processor->copyOfSlot (1);
    // JUCE gives a parameter's default in its normalised 0 to 1 form, so the copied values are
    // compared in that form too.
    for (int f = 0; f < vlm::kNumFields; ++f)
        EXPECT_EQ (reset.values[(size_t) f], processor->getParam (1, (Field) f)->getDefaultValue()) << f;
    EXPECT_TRUE (reset.name.isEmpty());
    EXPECT_TRUE (reset.mark.isEmpty());
    EXPECT_EQ (reset.drawing.count, 0u);
    EXPECT_EQ (reset.tempo.count, 0u);
    EXPECT_EQ (reset.tempoRange, vlm::TempoRange {});
    EXPECT_EQ (reset.fan.count, 0);
    EXPECT_TRUE (reset.notes.empty());
    EXPECT_NE (processor->getSlotToken (1), token);

    // The stores stay and publish their emptiness.
    EXPECT_TRUE (processor->store().hasDrawnStore (1));
    EXPECT_EQ (processor->store().readDrawnForAudio (1).count, 0u);
    EXPECT_EQ (processor->getFanSize (1), 0);
    EXPECT_EQ (processor->store().readTempoMapForAudio (1).count, 0u);
    EXPECT_TRUE (processor->audioNotesOf (1).empty());
}

TEST_F (SlotOperations, AddSlotAppendsASwitchedOffSlotUntil256)
{
    struct Case
    {
        int count, expected;
    };
    for (const auto c : { Case { 1, 1 }, Case { 16, 16 }, Case { 255, 255 }, Case { 256, -1 } })
    {
        // Setting the count also empties the undo history, which is why the full case can expect
        // exactly zero steps. It comes before forgetChanges so that its own change is not counted.
        processor->setSlotCount (c.count);
        forgetChanges();
        EXPECT_EQ (processor->addSlot(), c.expected) << c.count;

        if (c.expected < 0)
        {
            EXPECT_EQ (processor->getSlotCount(), 256);
            EXPECT_EQ (undoSteps(), 0u);
            EXPECT_FALSE (processor->isStateChanged());
            continue;
        }

        EXPECT_EQ (processor->getSlotCount(), c.count + 1);
        EXPECT_EQ (processor->rawValue (c.expected, Field::on), 0.0f);
        EXPECT_EQ (newestStep(), "Add Slot");
        EXPECT_TRUE (processor->isStateChanged());
    }

    // Slot 2's Enabled is on by default, and yet the added slot 2 is off.
    EXPECT_EQ (processor->getParam (1, Field::on)->getDefaultValue(), 1.0f);
}

TEST_F (SlotOperations, InsertSlotsShiftsTheRestUpWithTheirTokens)
{
    const auto slots = fill (5);
    juce::Random random (99);
    const auto a = vlm::test::canonical (*processor, vlm::test::randomSlot (random));
    const auto b = vlm::test::canonical (*processor, vlm::test::randomSlot (random));

    // A token list shorter than the copies: the rest get fresh tokens.
    EXPECT_EQ (processor->insertSlots (2, { a, b }, { 777u }), 2);
    EXPECT_EQ (processor->getSlotCount(), 7);

    const auto now = vlm::test::liveSlots (*processor);
    EXPECT_EQ (now[0], slots[0]);
    EXPECT_EQ (now[1], slots[1]);
    EXPECT_EQ (now[2].content, a);
    EXPECT_EQ (now[2].token, 777u);
    EXPECT_EQ (now[3].content, b);
    // The fresh token's value is not known here, only that it must differ from those the five old
    // slots hold.
    for (const auto& s : slots)
        EXPECT_NE (now[3].token, s.token);
    EXPECT_EQ (now[4], slots[2]);
    EXPECT_EQ (now[6], slots[4]);
    EXPECT_EQ (newestStep(), "Insert Slots");
}

TEST_F (SlotOperations, InsertSlotsStopsAt256AndAppendsBeyondTheCount)
{
    processor->setSlotCount (250);
    const std::vector<vlm::SlotCopy> ten (10);
    // Index 400 lies past the end, so the copies are appended. Only 256 - 250 = 6 of the ten fit,
    // and the return value tells how many went in.
    EXPECT_EQ (processor->insertSlots (400, ten, {}), 6);
    EXPECT_EQ (processor->getSlotCount(), 256);
    EXPECT_EQ (processor->insertSlots (0, ten, {}), 0);

    processor->setSlotCount (3);
    juce::Random random (3);
    const auto a = vlm::test::canonical (*processor, vlm::test::randomSlot (random));
    // With three slots, index 99 means the end, so the copy lands in slot 3.
    EXPECT_EQ (processor->insertSlots (99, { a }, {}), 1);
    EXPECT_EQ (processor->copyOfSlot (3), a);
    EXPECT_EQ (processor->insertSlots (1, {}, {}), 0);
}

TEST_F (SlotOperations, RemoveSlotsClosesTheGapsAndHandsOverTheTokens)
{
    const auto slots = fill (8);
    vlm::test::drainRemovedTokens (*processor);

    // Duplicates count once, indexes outside the slots are ignored.
    EXPECT_EQ (processor->removeSlots ({ 4, 1, 4, -1, 8, 200 }), 2);
    EXPECT_EQ (processor->getSlotCount(), 6);

    const auto now = vlm::test::liveSlots (*processor);
    const std::vector<LiveSlot> expected { slots[0], slots[2], slots[3], slots[5], slots[6], slots[7] };
    EXPECT_EQ (now, expected);
    // Tokens are handed over in slot order, 1 before 4, although the request named 4 first.
    EXPECT_EQ (vlm::test::drainRemovedTokens (*processor), (std::vector<uint32_t> { slots[1].token, slots[4].token }));
    EXPECT_EQ (newestStep(), "Remove Slots");

    // The positions left behind are reset.
    EXPECT_TRUE (processor->copyOfSlot (6).name.isEmpty());
    EXPECT_TRUE (processor->copyOfSlot (7).name.isEmpty());
    EXPECT_EQ (processor->removeSlots ({ 6, 7 }), 0);
}

TEST_F (SlotOperations, RemovingEverySlotLeavesOneResetAndOff)
{
    fill (3);
    EXPECT_EQ (processor->removeSlots ({ 0, 1, 2 }), 3);
    // A copy keeps at least one slot, so removing all three resets the remaining one and switches
    // it off.
    EXPECT_EQ (processor->getSlotCount(), 1);
    EXPECT_EQ (processor->rawValue (0, Field::on), 0.0f);
    EXPECT_TRUE (processor->copyOfSlot (0).name.isEmpty());

    // The lock stays held to the end of the test because step and edit point into the history.
    // Calls that take the lock must therefore come before this line.
    const std::lock_guard<std::mutex> lock (processor->getSlotLock());
    const auto* step = processor->undoSessionsLocked().getHistory().newest (vlm::undo::History::List::undo);
    ASSERT_NE (step, nullptr);
    const auto& edit = std::get<vlm::undo::RemoveEdit> (step->edits.front());
    EXPECT_TRUE (edit.allRemoved);
    EXPECT_EQ (edit.indices, (std::vector<int32_t> { 0, 1, 2 }));
    // All three tokens are recorded, although one slot position stays in use.
    EXPECT_EQ (edit.tokens.size(), 3u);
}

TEST_F (SlotOperations, RemoveSlotRefusesTheLastSlotAndSlotsOutside)
{
    processor->setSlotCount (2);
    EXPECT_FALSE (processor->removeSlot (2));
    EXPECT_FALSE (processor->removeSlot (-1));
    EXPECT_TRUE (processor->removeSlot (1));
    // Removing a single slot refuses the last one, whereas removeSlots resets it.
    EXPECT_FALSE (processor->removeSlot (0));
    EXPECT_EQ (processor->getSlotCount(), 1);
}

TEST_F (SlotOperations, SeventyRemovalsFillTheRingAndRaiseTheStopRequest)
{
    processor->setSlotCount (100);
    vlm::test::drainRemovedTokens (*processor);
    ASSERT_FALSE (processor->isStopRequested());

    std::vector<int> seventy (70);
    std::iota (seventy.begin(), seventy.end(), 0);
    // The tokens are read before the removal, as afterwards these positions hold other slots. Only
    // 63 are collected, since the last seven of the 70 do not fit in the ring.
    const auto tokens = [&]
    {
        std::vector<uint32_t> t;
        for (int i = 0; i < 63; ++i)
            t.push_back (processor->getSlotToken (i));
        return t;
    }();

    EXPECT_EQ (processor->removeSlots (seventy), 70);
    EXPECT_TRUE (processor->isStopRequested());
    EXPECT_EQ (vlm::test::drainRemovedTokens (*processor), tokens);
}

TEST_F (SlotOperations, MoveSlotsMovesABlockWithItsIdentityAndRecordsIt)
{
    const auto slots = fill (5);
    // The target is a gap counted before the move, so 5 is the end of the five slots. Slots 0, 2
    // and 4 close up, and the block lands at 3 and 4, the positions returned.
    EXPECT_EQ (processor->moveSlots ({ 1, 3 }, 5), (std::vector<int32_t> { 3, 4 }));

    const std::vector<LiveSlot> expected { slots[0], slots[2], slots[4], slots[1], slots[3] };
    EXPECT_EQ (vlm::test::liveSlots (*processor), expected);
    EXPECT_EQ (newestStep(), "Move Slots");
    EXPECT_TRUE (vlm::test::drainRemovedTokens (*processor).empty());

    // A move that leaves everything where it is records nothing.
    const auto steps = undoSteps();
    // Gap 1 lies just in front of the block and gap 3 just behind it, so neither moves anything.
    EXPECT_TRUE (processor->moveSlots ({ 1, 2 }, 1).empty());
    EXPECT_TRUE (processor->moveSlots ({ 1, 2 }, 3).empty());
    EXPECT_EQ (undoSteps(), steps);
}

TEST_F (SlotOperations, PermuteSlotsKeepsDrawingRevisionsWithTheirSlots)
{
    fill (4);
    const auto revision = processor->getDrawnRevision (0);
    EXPECT_TRUE (processor->permuteSlots ({ 0 }, { 3 }));
    EXPECT_EQ (processor->getDrawnRevision (3), revision);
    EXPECT_FALSE (processor->permuteSlots ({ 1 }, { 1 }));
    // One slot cannot go to two places, so a repeated source is refused.
    EXPECT_FALSE (processor->permuteSlots ({ 1, 1 }, { 2, 3 }));
}

TEST_F (SlotOperations, SetSlotCountClampsAndEmptiesTheHistory)
{
    // The order of the pairs matters. After 0 the copy holds one slot and the next addSlot can
    // succeed; after 300 it is full and addSlot would record no step.
    for (const auto& [count, expected] : { std::pair { 0, 1 }, std::pair { 300, 256 } })
    {
        processor->addSlot();
        ASSERT_GT (undoSteps(), 0u);
        processor->setSlotCount (count);
        EXPECT_EQ (processor->getSlotCount(), expected);
        EXPECT_EQ (undoSteps(), 0u);
    }
}
