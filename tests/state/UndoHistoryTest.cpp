/*
 * Builds steps of known size, feeds them to a History and checks which ones survive on its undo
 * and redo lists. A step enters through record, is lifted off with takeNewest and goes back
 * through undone or redone; that push measures it again and may drop older steps to get under the
 * byte limit. Between take and push the step belongs to the caller, so several tests grow it there
 * to force an overflow. The helpers keep an id in a step's first edit, which lets a whole list be
 * compared as plain numbers.
 */
#include "state/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlm;
using namespace vlm::undo;

namespace
{
using List = History::List;

// Sizes derived from the limit follow it, but the fixed sizes below restrict it too: it must
// divide by 4, hold the 30'001'432 bytes left after the mark rename, and be less than the
// 40'001'248 bytes that must push a step out in the redo test. Outside that range those tests need
// new sizes.
constexpr uint64_t kLimit = History::kMaxBytes;

// A step of one value edit whose slot carries the step's id: 136 + name + 112 bytes.
constexpr uint64_t kOneEditBytes = 136 + 112;

// Pads the name with dots until the step has exactly the size asked for. With id 3 and the default
// 256 bytes, "Step 3" gives 248 + 6 = 254, so the name grows to 8 bytes and becomes "Step 3..". A
// name is not shortened, so asking for less than 248 plus the plain name fails the check below.
// The default fits ids of up to three digits.
Step stepOf (int id, uint64_t bytes = kOneEditBytes + 8)
{
    auto name = "Step " + std::to_string (id);
    if (bytes > kOneEditBytes + name.size())
        name.resize ((std::size_t) (bytes - kOneEditBytes), '.');

    std::vector<Edit> edits;
    edits.push_back (ValueEdit { id, Field::start, 0.0f, 1.0f });
    Step step { std::move (name), std::move (edits) };
    EXPECT_EQ (step.bytes(), bytes) << "test step " << id << " cannot have the size asked for";
    return step;
}

// Relies on the ValueEdit that stepOf puts first; tests that add edits must append them, since
// std::get throws when another kind stands in front.
int idOf (const Step& step)
{
    return std::get<ValueEdit> (step.edits.front()).slot;
}

// Ids come in stored order with the newest step last, for both lists: a redo list of { 3, 2 }
// means step 2 is redone next.
std::vector<int> idsOf (const History& history, List which)
{
    std::vector<int> ids;
    for (const auto& step : history.steps (which))
        ids.push_back (idOf (step));
    return ids;
}

std::vector<int> range (int first, int last)
{
    std::vector<int> ids;
    for (int i = first; i <= last; ++i)
        ids.push_back (i);
    return ids;
}

// Takes the step off the undo list and pushes it onto the redo list, as a caller would after
// applying it. A failed ASSERT here leaves only this helper, so the test that called it carries
// on.
void undoOnce (History& history)
{
    auto step = history.takeNewest (List::undo);
    ASSERT_TRUE (step.has_value());
    history.undone (std::move (*step));
}

void redoOnce (History& history)
{
    auto step = history.takeNewest (List::redo);
    ASSERT_TRUE (step.has_value());
    history.redone (std::move (*step));
}
} // namespace

TEST (UndoHistory, StartsEmpty)
{
    History history;
    EXPECT_TRUE (history.isEmpty (List::undo));
    EXPECT_TRUE (history.isEmpty (List::redo));
    EXPECT_EQ (history.newest (List::undo), nullptr);
    EXPECT_EQ (history.newestName (List::redo), "");
    EXPECT_FALSE (history.takeNewest (List::undo).has_value());
    EXPECT_FALSE (history.takeNewest (List::redo).has_value());
    EXPECT_EQ (history.totalBytes(), 0u);
}

TEST (UndoHistory, UndoAndRedoMoveTheNewestStepAcross)
{
    History history;
    for (int id = 1; id <= 3; ++id)
        history.record (stepOf (id));

    EXPECT_EQ (history.newestName (List::undo), "Step 3..");
    // Undoing 3 and then 2 appends them to the redo list in that order, which is why the redo
    // below brings back 2 and leaves 3 behind.
    undoOnce (history);
    undoOnce (history);
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 1 }));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 3, 2 }));
    EXPECT_EQ (history.newestName (List::redo), "Step 2..");

    redoOnce (history);
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 3 }));
}

TEST (UndoHistory, PushCachesTheStepsCurrentSize)
{
    History history;
    auto step = stepOf (1, 1000);
    step.cachedBytes = 5; // a stale figure never survives a push
    history.record (std::move (step));
    EXPECT_EQ (history.newest (List::undo)->cachedBytes, 1000u);

    // Undo may grow a step in place (refreshed records); its size is taken again when pushed.
    auto taken = history.takeNewest (List::undo);
    taken->name += "abc";
    history.undone (std::move (*taken));
    EXPECT_EQ (history.newest (List::redo)->cachedBytes, 1003u);
    EXPECT_EQ (history.totalBytes(), 1003u);

    // The push after a redo measures the step too: the RangeEdit adds a flat 112 bytes, so 1003
    // becomes 1115.
    taken = history.takeNewest (List::redo);
    taken->edits.push_back (RangeEdit {});
    history.redone (std::move (*taken));
    EXPECT_EQ (history.newest (List::undo)->cachedBytes, 1115u);
}

TEST (UndoHistory, HundredAndFirstStepDropsTheOldest)
{
    History history;
    for (int id = 1; id <= 101; ++id)
        history.record (stepOf (id));

    EXPECT_EQ (history.size (List::undo), 100u);
    EXPECT_EQ (idsOf (history, List::undo), range (2, 101));
}

// Undo leaves 99 steps, so the redo push only gets back to 100, which is still allowed, and step 1
// must not be lost.
TEST (UndoHistory, UndoThenRedoAtTheCountLimitDropsNothing)
{
    History history;
    for (int id = 1; id <= 100; ++id)
        history.record (stepOf (id));

    undoOnce (history);
    EXPECT_EQ (history.size (List::undo), 99u);
    redoOnce (history);
    EXPECT_EQ (idsOf (history, List::undo), range (1, 100));
    EXPECT_TRUE (history.isEmpty (List::redo));
}

TEST (UndoHistory, RecordingEmptiesTheRedoList)
{
    History history;
    for (int id = 1; id <= 4; ++id)
        history.record (stepOf (id));
    undoOnce (history);
    undoOnce (history);
    ASSERT_EQ (history.size (List::redo), 2u);

    history.record (stepOf (9));
    EXPECT_TRUE (history.isEmpty (List::redo));
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 1, 2, 9 }));
}

// A step with no edits must be turned away before the redo list is emptied; otherwise an action
// that changed nothing would cost the user the redo of step 1.
TEST (UndoHistory, StepWithoutEditsIsNotRecorded)
{
    History history;
    history.record (stepOf (1));
    undoOnce (history);

    history.record (Step { "Nothing", {} });
    EXPECT_TRUE (history.isEmpty (List::undo));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 1 }));
}

TEST (UndoHistory, ClearEmptiesBothLists)
{
    History history;
    for (int id = 1; id <= 3; ++id)
        history.record (stepOf (id));
    undoOnce (history);

    history.clear();
    EXPECT_TRUE (history.isEmpty (List::undo));
    EXPECT_TRUE (history.isEmpty (List::redo));
    EXPECT_EQ (history.totalBytes(), 0u);
}

TEST (UndoHistory, TotalOfExactlyTheLimitIsKept)
{
    History history;
    // Two halves add up to the limit exactly, which shows that trimming starts above the limit and
    // not at it.
    history.record (stepOf (1, kLimit / 2));
    history.record (stepOf (2, kLimit / 2));
    EXPECT_EQ (history.totalBytes(), kLimit);
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 1, 2 }));

    // A little more than the limit drops the oldest step.
    history.record (stepOf (3, kOneEditBytes + 8));
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 2, 3 }));
    EXPECT_LE (history.totalBytes(), kLimit);
}

TEST (UndoHistory, ByteLimitDropsOnlyAsManyOldStepsAsNeeded)
{
    History history;
    for (int id = 1; id <= 4; ++id)
        history.record (stepOf (id, kLimit / 4));
    ASSERT_EQ (history.totalBytes(), kLimit);

    // Five quarters plus one byte are stored now. Dropping step 1 leaves the limit plus one byte,
    // still too much, so step 2 goes as well and trimming stops there.
    history.record (stepOf (5, kLimit / 4 + 1));
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 3, 4, 5 }));
}

TEST (UndoHistory, OversizedStepSurvivesAlone)
{
    History history;
    for (int id = 1; id <= 3; ++id)
        history.record (stepOf (id, 1000));
    undoOnce (history);

    // Larger than the limit by itself: recording clears the redo list and trimming removes steps 1
    // and 2, but the newest step is kept, so the total may stay above the limit.
    history.record (stepOf (7, kLimit + 1));
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 7 }));
    EXPECT_TRUE (history.isEmpty (List::redo));
    EXPECT_EQ (history.totalBytes(), kLimit + 1);
}

TEST (UndoHistory, UndoThatOverflowsEmptiesUndoListThenRedoFront)
{
    History history;
    const uint64_t small = 1000;
    history.record (stepOf (1, 8'000'000));
    history.record (stepOf (2, 8'000'000));
    history.record (stepOf (3, small));
    history.record (stepOf (4, small));
    undoOnce (history);
    undoOnce (history); // redo list: 4, 3 (3 is next to redo)

    // Undo step 2, which grows while it is applied (its records refreshed from live slots).
    auto step = history.takeNewest (List::undo);
    ASSERT_EQ (idOf (*step), 2);
    // Makes step 2 exactly kLimit - 1000 bytes. With steps 1, 3 and 4 the total is 8'001'000 over;
    // dropping step 1 leaves 1000 too many, and dropping step 4 removes just that.
    step->name.resize ((std::size_t) (kLimit - small - kOneEditBytes), '.');
    history.undone (std::move (*step));

    // Step 1 goes, then the far end of the redo chain (step 4); the total is then exactly the
    // limit, so step 3 stays, and the step just undone is still the next one to redo.
    EXPECT_TRUE (history.isEmpty (List::undo));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 3, 2 }));
    EXPECT_EQ (history.totalBytes(), kLimit);
}

TEST (UndoHistory, OversizedUndoneStepKeepsOnlyItself)
{
    History history;
    for (int id = 1; id <= 3; ++id)
        history.record (stepOf (id, 1000));
    undoOnce (history);
    undoOnce (history);

    auto step = history.takeNewest (List::undo);
    // The step now has kLimit + 248 bytes, so removing steps 3 and 2 from the redo list can't
    // bring the total under the limit, and the step just pushed must still remain.
    step->name.assign ((std::size_t) kLimit, '.');
    history.undone (std::move (*step));

    EXPECT_TRUE (history.isEmpty (List::undo));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 1 }));
}

TEST (UndoHistory, RedoneStepIsProtectedAndRedoChainGoesAfterUndoList)
{
    History history;
    history.record (stepOf (1, 10'000'000));
    history.record (stepOf (2, 10'000'000));
    history.record (stepOf (3, 10'000'000));
    history.record (stepOf (4, 1000));
    undoOnce (history);
    undoOnce (history); // undo: 1, 2; redo: 4, 3

    auto step = history.takeNewest (List::redo);
    step->name.resize (20'000'000, '.');
    history.redone (std::move (*step));

    // 10M + 10M + 20M + 1000 is over the limit: step 1 goes and that is enough.
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 2, 3 }));
    EXPECT_EQ (idsOf (history, List::redo), (std::vector<int> { 4 }));

    // Growing further drops the older undo step, then the redo chain, never the step redone.
    step = history.takeNewest (List::undo);
    // Name plus 248 makes kLimit + 48 bytes, over the limit alone. The step comes from the undo
    // list this time; redone simply pushes it back there and trims, which is all this part needs.
    step->name.resize (kLimit - 200, '.');
    history.redone (std::move (*step));
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 3 }));
    EXPECT_TRUE (history.isEmpty (List::redo));
}

TEST (UndoHistory, RenameMarksResizesStepsAndTrimsKeepingNewestUndo)
{
    History history;
    const std::string mark = "Swell";
    const std::string longMark (9'000'000, 'm');

    // The mark is added after stepOf has checked the size, so a step asked for with 12'000'000
    // bytes really has 112 + 5 more.
    auto withMark = [&] (int id, uint64_t bytes)
    {
        auto step = stepOf (id, bytes);
        step.edits.push_back (MarkEdit { id, "", mark });
        return step;
    };

    history.record (withMark (1, 12'000'000));
    history.record (withMark (2, 12'000'000));
    history.record (stepOf (3, 1000));
    undoOnce (history); // undo: 1, 2; redo: 3

    // The redo step holds a mark in an inserted slot.
    auto redoStep = history.takeNewest (List::redo);
    Slot slot;
    slot.mark = mark;
    redoStep->edits.push_back (InsertEdit { 0, { slot }, {} });
    history.undone (std::move (*redoStep));
    const auto before = history.totalBytes();

    history.renameMarks ("Other", "Nothing");
    EXPECT_EQ (history.totalBytes(), before);

    // Steps 1 and 2 swell to 21'000'112 bytes each and the redo step to 9'001'320. Without step 1
    // the total is 30'001'432, which fits, so the redo step can stay.
    history.renameMarks (mark, longMark);

    // Step 1 had to go; step 2 is the newest undo step and stays; the redo step got the new mark.
    EXPECT_EQ (idsOf (history, List::undo), (std::vector<int> { 2 }));
    ASSERT_EQ (idsOf (history, List::redo), (std::vector<int> { 3 }));
    const auto& kept = history.steps (List::undo).front();
    EXPECT_EQ (std::get<MarkEdit> (kept.edits[1]).after, longMark);
    EXPECT_EQ (std::get<MarkEdit> (kept.edits[1]).before, "");
    // A rename changes sizes in place without a push, so it has to refresh the cached figure
    // itself, or later totals would drift from the real sizes.
    EXPECT_EQ (kept.cachedBytes, kept.bytes());
    EXPECT_EQ (kept.cachedBytes, 12'000'000u + 112u + longMark.size());

    const auto& redone = history.steps (List::redo).front();
    EXPECT_EQ (std::get<InsertEdit> (redone.edits[1]).slots[0].mark, longMark);
    EXPECT_EQ (redone.cachedBytes, redone.bytes());
    EXPECT_EQ (history.totalBytes(), kept.cachedBytes + redone.cachedBytes);
}

// Renaming in a step that is not on a list touches both before and after texts and returns how
// many it replaced. It leaves cachedBytes at 0, as the size is only taken when the step is pushed.
TEST (UndoHistory, RenameMarksInOpenStepCountsReplacements)
{
    Step step { "Open", {} };
    step.edits.push_back (MarkEdit { 0, "a", "b" });
    step.edits.push_back (MarkEdit { 1, "b", "a" });

    EXPECT_EQ (renameMarksIn (step, "a", "z"), 2);
    EXPECT_EQ (std::get<MarkEdit> (step.edits[0]).before, "z");
    EXPECT_EQ (std::get<MarkEdit> (step.edits[1]).after, "z");
    EXPECT_EQ (std::get<MarkEdit> (step.edits[1]).before, "b");
    EXPECT_EQ (step.cachedBytes, 0u);
}
