/*
 * Checks how a session turns changes in live data into one undo step. A watch call copies the
 * chosen values, fans or notes while the session is open, and the closing end compares those
 * copies with the live data it is given. The tests therefore change the fake data between watch
 * and end, then look at the newest step on the undo list. Edits handed straight to record need no
 * watch and no open session.
 */
#include "state/StepSessions.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace vlm;
using namespace vlm::undo;

namespace
{
/** Live data the test changes by hand. */
struct FakeSlots final : LiveSlots
{
    std::map<std::pair<int, int>, float> values;
    std::map<int, Fan> fans;
    std::map<int, NoteSet> notes;

    float valueOf (int slot, Field field) const override
    {
        // Tests fill this map with raw field numbers, so renumbering the enum would make them
        // change the wrong value.
        const auto it = values.find ({ slot, (int) field });
        return it != values.end() ? it->second : 0.5f;
    }
    const Fan& fanOf (int slot) const override
    {
        const auto it = fans.find (slot);
        return it != fans.end() ? it->second : empty;
    }
    NoteSet notesOf (int slot) const override
    {
        const auto it = notes.find (slot);
        return it != notes.end() ? it->second : NoteSet {};
    }

    // Has to be a member because fanOf returns a reference, and a local fallback would dangle.
    Fan empty {};
};

class StepSessionsTest : public ::testing::Test
{
protected:
    // Null while the undo list is empty, which is how tests see that no step was made.
    const Step* newest() const { return sessions.getHistory().newest (History::List::undo); }

    StepSessions sessions;
    FakeSlots live;
};

TEST_F (StepSessionsTest, ANaNOnEitherSideCountsAsAChange)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    live.values[{ 1, 2 }] = nan;
    live.values[{ 1, 3 }] = 0.25f;

    sessions.begin ("NaN");
    sessions.watchValues ({ 1 }, { Field::cc, Field::ch }, live);
    live.values[{ 1, 3 }] = nan; // 0.25 becomes NaN; the NaN stays NaN
    sessions.end (live);

    ASSERT_NE (newest(), nullptr);
    // NaN never equals itself, so the untouched cc value becomes an edit as well as ch.
    ASSERT_EQ (newest()->edits.size(), 2u);
    EXPECT_EQ (std::get<ValueEdit> (newest()->edits[0]).field, Field::cc);
    EXPECT_EQ (std::get<ValueEdit> (newest()->edits[1]).field, Field::ch);
}

TEST_F (StepSessionsTest, WatchesSkipSlotsAndFieldsOutsideTheCopy)
{
    sessions.begin ("Range");
    // Valid slots end at 255 and valid fields at 15, so of these nine pairs only slot 4 with grid
    // remains.
    sessions.watchValues ({ -1, 256, 4 }, { (Field) -1, (Field) 16, Field::grid }, live);
    sessions.watchFans ({ -1, 256 }, live);
    sessions.watchNotes ({ 300 }, live);
    live.values[{ 4, 15 }] = 1.0f;
    // Changing the refused slots too would expose a wrongly accepted watch as an extra edit.
    live.fans[-1].count = 3;
    live.notes[300] = NoteSet::of (5);
    sessions.end (live);

    ASSERT_NE (newest(), nullptr);
    ASSERT_EQ (newest()->edits.size(), 1u);
    EXPECT_EQ (std::get<ValueEdit> (newest()->edits[0]).slot, 4);
}

TEST_F (StepSessionsTest, FansCompareByCountAndTargetsInUse)
{
    Fan fan;
    fan.count = 2;
    fan.targets[0] = { 1, 100 };
    fan.targets[1] = { 2, 200 };
    fan.targets[2] = { 3, 300 }; // beyond the count: not part of the fan
    live.fans[7] = fan;

    sessions.begin ("Fan");
    sessions.watchFans ({ 7, 7 }, live);
    live.fans[7].targets[2] = { 9, 900 };
    sessions.end (live);
    EXPECT_EQ (newest(), nullptr);

    sessions.begin ("Fan");
    sessions.watchFans ({ 7 }, live);
    // Index 1 is below the count of 2, so going from 200 to 201 is a real change.
    live.fans[7].targets[1].second = 201;
    sessions.end (live);
    ASSERT_NE (newest(), nullptr);
    ASSERT_EQ (newest()->edits.size(), 1u);
    const auto& edit = std::get<FanEdit> (newest()->edits[0]);
    EXPECT_EQ (edit.before.size(), 2u);
    EXPECT_EQ (edit.before[1].second, 200);
    EXPECT_EQ (edit.after[1].second, 201);
}

TEST_F (StepSessionsTest, AFanOfNegativeCountIsEmpty)
{
    // A count of -4 is copied as no targets, so the later count of 1 gives an edit from zero
    // targets to one.
    live.fans[3].count = -4;
    sessions.begin ("Fan");
    sessions.watchFans ({ 3 }, live);
    live.fans[3].count = 1;
    sessions.end (live);
    ASSERT_NE (newest(), nullptr);
    const auto& edit = std::get<FanEdit> (newest()->edits[0]);
    EXPECT_TRUE (edit.before.empty());
    EXPECT_EQ (edit.after.size(), 1u);
}

TEST_F (StepSessionsTest, RecordingOutsideASessionMakesAStepWithTheView)
{
    View v;
    v.focused = 12;
    sessions.takeView (v, this);

    std::vector<Edit> edits;
    edits.push_back (GlobalEdit { 0, 0.0f, 1.0f });
    // Without a view of its own, the step uses the one last taken for both before and after.
    sessions.record (std::move (edits), "Output", std::nullopt);
    ASSERT_NE (newest(), nullptr);
    EXPECT_EQ (newest()->before.focused, 12);
    EXPECT_EQ (newest()->after.focused, 12);

    View given;
    given.focused = 3;
    // The vector was moved from, so clear gives it a known state before reuse.
    edits.clear();
    edits.push_back (NameEdit { 1, "a", "b" });
    sessions.record (std::move (edits), "Rename Slot 2", given);
    EXPECT_EQ (newest()->before.focused, 3);
    EXPECT_EQ (newest()->name, "Rename Slot 2");

    // An empty edit list adds no step, so the count stays at two.
    sessions.record ({}, "Empty", std::nullopt);
    EXPECT_EQ (sessions.getHistory().size (History::List::undo), 2u);
}

TEST_F (StepSessionsTest, ANestedBeginAfterAVoidedOuterOneStaysVoided)
{
    sessions.begin ("Outer");
    sessions.stateReplaced();
    sessions.begin ("Inner");
    EXPECT_TRUE (sessions.isVoided());
    std::vector<Edit> edits;
    edits.push_back (MarkEdit { 0, "", "x" });
    // Dropped, because the inner session inherits the voided state.
    sessions.record (std::move (edits), {}, std::nullopt);
    sessions.end (live);
    // Only this second end brings the depth to 0 and lifts the voiding.
    sessions.end (live);
    EXPECT_TRUE (sessions.getHistory().isEmpty (History::List::undo));
    EXPECT_FALSE (sessions.isVoided());
    EXPECT_EQ (sessions.depth(), 0);
}

TEST (RenameStepName, NamesOneSlotByNumberAndSeveralByCount)
{
    // Slots count from 0 but are named from 1, so 4 reads as 5.
    EXPECT_EQ (renameStepName ({ 4 }), "Rename Slot 5");
    EXPECT_EQ (renameStepName ({ 0, 9, 200 }), "Rename 3 Slots");
    EXPECT_EQ (renameStepName ({ 255, 0 }), "Rename 2 Slots");
}

} // namespace
