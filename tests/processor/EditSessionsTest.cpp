/*
 * Drives the processor through edits and checks which undo steps come out: their names, their
 * before and after values and the selection they carry. A begin call opens a session, edits made
 * meanwhile are gathered, and the matching end call records them as a single step. Steps nest by
 * depth, while drawing, tempo and rename sessions can also be closed early by another session,
 * step or edit. The tests read results back through the fixture's helpers, and hold the slot lock
 * where they reach into the history itself.
 */
#include "UndoFixture.h"

#include "engine/TempoMap.h"

using namespace vlm;
using vlm::undo::Kind;

namespace
{
class Sessions : public test::UndoFixture
{
};

// Each slot number becomes a bit position through a cast to size_t, so it must not be negative. An
// empty list leaves no bit set, which still makes a valid view with a focused slot.
undo::View viewOf (int focused, std::initializer_list<int> chosen)
{
    undo::View v;
    v.focused = focused;
    for (auto c : chosen)
        v.chosen.set ((size_t) c);
    return v;
}

//==============================================================================
TEST_F (Sessions, NestedStepsRecordOnceUnderTheOuterName)
{
    processor->beginStep ("Outer");
    processor->beginStep ("Inner");
    // Watching takes the before value, so it has to come ahead of setParam; afterwards it would
    // snapshot 64 and the edit would have nothing to show. Watched inside the inner step, the
    // value still belongs to the outer one.
    processor->watchValues ({ 0 }, { Field::cc });
    processor->setParam (0, Field::cc, 64.0f);
    processor->endStep();
    EXPECT_EQ (count(), 0u); // the inner close records nothing
    EXPECT_EQ (depth(), 1);
    processor->endStep();

    ASSERT_EQ (names(), (std::vector<std::string> { "Outer" }));
    const auto edit = std::get<undo::ValueEdit> (newestEdits().front());
    EXPECT_EQ (edit.slot, 0);
    EXPECT_EQ (edit.field, Field::cc);
    // The edit stores the parameter's own 0 to 1 value as getValue returns it, not the 64 that was
    // passed to setParam.
    EXPECT_FLOAT_EQ (edit.after, processor->getParam (0, Field::cc)->getValue());
    EXPECT_NE (edit.before, edit.after);
}

TEST_F (Sessions, AValueWatchedTwiceKeepsItsFirstSnapshot)
{
    const auto first = processor->getParam (2, Field::end)->getValue();
    processor->beginStep ("End");
    processor->watchValues ({ 2 }, { Field::end });
    processor->setParam (2, Field::end, 10.0f);
    // Slot and field are both listed twice, which names the same value four times, and by now it
    // stands at 10. None of these may add a second edit or replace the snapshot taken before the
    // first change.
    processor->watchValues ({ 2, 2 }, { Field::end, Field::end });
    processor->setParam (2, Field::end, 20.0f);
    processor->endStep();

    const auto edits = newestEdits();
    ASSERT_EQ (edits.size(), 1u);
    EXPECT_EQ (std::get<undo::ValueEdit> (edits[0]).before, first);
}

TEST_F (Sessions, EndOpenStepsClosesEveryLevelAndRecordsOnce)
{
    for (auto n : { "A", "B", "C" })
        processor->beginStep (n);
    // The output needs no watch call: the change joins whatever step is open. Here that is three
    // levels deep, and one call has to bring the depth from 3 to 0.
    processor->setOutput (otherOutput());
    processor->endOpenSteps();

    EXPECT_EQ (depth(), 0);
    EXPECT_EQ (names(), (std::vector<std::string> { "A" }));
    processor->endOpenSteps(); // nothing open: nothing happens
    EXPECT_EQ (count(), 1u);
}

TEST_F (Sessions, ARestoreVoidsTheOpenSessionUntilItsOutermostEnd)
{
    // Puts one step into the history first, so that the count of 0 after the restore proves that
    // the history was emptied.
    processor->setOutput (otherOutput());
    processor->beginStep ("Drag");
    processor->beginStep ("Nested");
    processor->watchValues ({ 1 }, { Field::start });
    processor->setParam (1, Field::start, 5.0f);

    // The restore arrives with two levels open and a watched value already changed. The snapshot
    // belongs to the old state, so recording it later would let an undo write a stale value into
    // the new one.
    replaceState();
    EXPECT_EQ (count(), 0u); // the history went with the old state
    EXPECT_EQ (depth(), 2);  // the caller's pairs stay balanced

    // Edits of three sorts, a watched value, the output and a mark, go into the voided session.
    // None may be recorded, neither at the inner end nor at the outer one.
    processor->watchValues ({ 1 }, { Field::end });
    processor->setParam (1, Field::end, 6.0f);
    processor->setOutput (otherOutput());
    processor->setMark (1, "x");
    processor->endStep();
    processor->endStep();
    EXPECT_EQ (count(), 0u);
    EXPECT_EQ (depth(), 0);

    // The next session works normally.
    processor->beginStep ("After");
    processor->watchValues ({ 1 }, { Field::end });
    processor->setParam (1, Field::end, 7.0f);
    processor->endStep();
    EXPECT_EQ (names(), (std::vector<std::string> { "After" }));
}

TEST_F (Sessions, ARestoreEndsEditSessionsWithoutRecording)
{
    processor->beginDrawnEdit (2);
    processor->setDrawn (2, clipOf ({ 1, 2 }));
    processor->beginTempoEdit (3);
    processor->setTempo (3, clipOf ({ 1, 2 }));
    processor->beginRename ({ 4 });
    processor->setSlotName (4, "Gone");

    replaceState();
    // The callers still make their end calls after the restore. These must find no session to
    // record, or a drawing, curve or name from the old state would enter the new history.
    processor->endDrawnEdit();
    processor->endTempoEdit();
    processor->endRename();
    EXPECT_EQ (count(), 0u);
}

//==============================================================================
TEST_F (Sessions, StepsKeepTheSelectionOfTheirOwnerView)
{
    // Only the addresses of these two count, as the identity of a view's owner; their values are
    // never read.
    int ownerA = 0, ownerB = 0;
    processor->takeUndoView (viewOf (3, { 3 }), &ownerA);
    processor->beginStep ("Move Value");
    processor->watchValues ({ 3 }, { Field::cc });
    processor->setParam (3, Field::cc, 11.0f);
    processor->setUndoView (viewOf (7, { 7, 8 }), &ownerB); // not the owner: ignored
    // The owner's selection moves while the step is open, so the two sides differ: before is slot
    // 3 alone, as when the step began, and after is slots 3 and 4, as when it ended.
    processor->setUndoView (viewOf (4, { 3, 4 }), &ownerA);
    processor->endStep();

    EXPECT_EQ (newestView (true), viewOf (3, { 3 }));
    EXPECT_EQ (newestView (false), viewOf (4, { 3, 4 }));

    // A one-off edit keeps the current view on both sides.
    processor->setOutput (otherOutput());
    EXPECT_EQ (newestView (true), viewOf (4, { 3, 4 }));
    EXPECT_EQ (newestView (false), viewOf (4, { 3, 4 }));

    // Once the owner lets go, another view's selection counts; dropping changes no view.
    processor->dropUndoView (&ownerB);
    // ownerB did not hold the view, so its drop released nothing. ownerA still owns it and this
    // selection is ignored too.
    processor->setUndoView (viewOf (9, {}), &ownerB);
    processor->setOutput (otherOutput());
    EXPECT_EQ (newestView (true), viewOf (4, { 3, 4 }));
    processor->dropUndoView (&ownerA);
    processor->setOutput (otherOutput());
    EXPECT_EQ (newestView (true), viewOf (4, { 3, 4 }));
    processor->setUndoView (viewOf (9, {}), &ownerB);
    processor->setOutput (otherOutput());
    EXPECT_EQ (newestView (true), viewOf (9, {}));
}

//==============================================================================
TEST_F (Sessions, ARenameTypedBackOnOneSlotRecordsTheOther)
{
    int owner = 0;
    processor->takeUndoView (viewOf (2, { 2, 6 }), &owner);
    processor->beginRename ({ 2, 6 });
    // The selection changes while the rename is running. The step must not pick this up, since it
    // keeps the view from beginRename on both sides.
    processor->setUndoView (viewOf (0, {}), &owner);
    processor->setSlotName (2, "Three");
    processor->setSlotName (6, "Seven");
    // Slot 2 is back at the empty name it started with, so it yields no edit. Only slot 6 remains,
    // and the step's name counts slots from one: index 6 reads as "Slot 7".
    processor->setSlotName (2, "");
    processor->endRename();

    ASSERT_EQ (names(), (std::vector<std::string> { "Rename Slot 7" }));
    const auto edit = std::get<undo::NameEdit> (newestEdits().front());
    EXPECT_EQ (edit.slot, 6);
    EXPECT_EQ (edit.before, "");
    EXPECT_EQ (edit.after, "Seven");
    // Both sides of the step carry the selection from when renaming began.
    EXPECT_EQ (newestView (true), viewOf (2, { 2, 6 }));
    EXPECT_EQ (newestView (false), viewOf (2, { 2, 6 }));
}

TEST_F (Sessions, ARenameLandsBeforeTheEditThatFollowsIt)
{
    processor->beginRename ({ 0 });
    processor->setSlotName (0, "Lead");
    // An edit of another kind closes the running rename before it is recorded itself. In the other
    // order, undo would take back the name ahead of the output change made after it.
    processor->setOutput (otherOutput());
    EXPECT_EQ (names(), (std::vector<std::string> { "Rename Slot 1", "Output" }));
    processor->endRename(); // already closed
    EXPECT_EQ (count(), 2u);
}

TEST_F (Sessions, BeginRenameTwiceWithTheSameSlotsKeepsTheFirstNames)
{
    // A name set outside a rename session changes the slot but records no step, which is why the
    // count is still 0 further down.
    processor->setSlotName (1, "Orig");
    processor->beginRename ({ 1 });
    processor->setSlotName (1, "A");
    // The same slot list continues the running session, so the before side stays "Orig" and does
    // not become "A".
    processor->beginRename ({ 1 });
    processor->setSlotName (1, "B");
    // One slot out of range refuses the whole list, although slot 1 in it is valid. The empty list
    // below is refused as well, and the running rename survives both.
    processor->beginRename ({ 1, 256 }); // refused: nothing closes
    processor->beginRename ({});
    EXPECT_EQ (count(), 0u);
    processor->endRename();

    const auto edit = std::get<undo::NameEdit> (newestEdits().front());
    EXPECT_EQ (edit.before, "Orig");
    EXPECT_EQ (edit.after, "B");
}

TEST_F (Sessions, RenamingOtherSlotsClosesTheRunningRename)
{
    processor->beginRename ({ 1 });
    processor->setSlotName (1, "A");
    // A different slot list ends the rename of slot 1 and records it at once, without an endRename
    // call.
    processor->beginRename ({ 2 });
    EXPECT_EQ (names(), (std::vector<std::string> { "Rename Slot 2" }));
    processor->setSlotName (2, "B");
    processor->beginStep ("Anything"); // closes a pending rename too
    processor->endStep();
    EXPECT_EQ (names(), (std::vector<std::string> { "Rename Slot 2", "Rename Slot 3" }));
}

TEST_F (Sessions, NamesAndMarksTravelAsUtf8)
{
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "e" would be read as part of \x9f.
    const auto name = juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                              "e \xe2\x98\x85");
    processor->beginRename ({ 0 });
    processor->setSlotName (0, name);
    processor->endRename();
    const auto edit = std::get<undo::NameEdit> (newestEdits().front());
    EXPECT_EQ (edit.after, std::string ("Gr\xc3\xbc\xc3\x9f"
                                        "e \xe2\x98\x85"));
    EXPECT_EQ (juce::String::fromUTF8 (edit.after.c_str()), name);
}

//==============================================================================
TEST_F (Sessions, ADrawingSessionHoldsBothSides)
{
    // Drawn outside a session, this records no step and only sets up the before side.
    processor->setDrawn (4, clipOf ({ 0, 127 }));
    processor->beginDrawnEdit (4);
    processor->setDrawn (4, clipOf ({ 10, 20, 30 }));
    // Both drawings of the drag end up in one edit: before is the two points 0 and 127, after is
    // the last drawing with 50 in the middle, and the 20 in between leaves no trace.
    processor->setDrawn (4, clipOf ({ 10, 50, 30 }));
    processor->beginStep ("Other"); // ends the drag first: it lands as a step of its own
    processor->endStep();

    ASSERT_EQ (names(), (std::vector<std::string> { "Drawing Edit" }));
    const auto edit = std::get<undo::CurveEdit> (newestEdits().front());
    EXPECT_EQ (edit.slot, 4);
    EXPECT_EQ (edit.lane, undo::CurveEdit::kDrawingLane);
    ASSERT_EQ (edit.before.size(), 2u);
    ASSERT_EQ (edit.after.size(), 3u);
    EXPECT_EQ (edit.before[1].value, 127.0f);
    EXPECT_EQ (edit.after[1].value, 50.0f);
    // A tempo of 0 on both sides marks a curve edit that carries no Tempo change.
    EXPECT_EQ (edit.bpmBefore, 0.0f);
    EXPECT_EQ (edit.bpmAfter, 0.0f);
}

TEST_F (Sessions, ALinkedTempoChangeRecordsTheTempoEvenWithAnUnchangedCurve)
{
    processor->setParam (3, Field::bpm, 120.0f);
    // 1.5 at both ends: re-based, the curve is flat again, so only the Tempo moves.
    processor->editTempoFrom (3, clipOf ({ 1.5f, 1.5f }), 120.0, { 0.5f, 2.0f }, true);

    ASSERT_EQ (names(), (std::vector<std::string> { "Tempo Curve Edit" }));
    const auto edits = newestEdits();
    ASSERT_EQ (edits.size(), 1u); // the range moved too, but a linked change leaves it alone
    const auto edit = std::get<undo::CurveEdit> (edits.front());
    EXPECT_EQ (edit.lane, undo::CurveEdit::kTempoLane);
    // The factor 1.5 goes into the Tempo, 120 * 1.5 = 180, and the curve is divided by it, 1.5 /
    // 1.5 = 1. Both sides therefore hold the same flat curve, yet the step must be recorded, as
    // the Tempo differs.
    EXPECT_TRUE (edit.before == edit.after);
    EXPECT_EQ (edit.before.size(), 2u);
    EXPECT_FLOAT_EQ (edit.bpmBefore, 120.0f);
    EXPECT_FLOAT_EQ (edit.bpmAfter, 180.0f);
    EXPECT_FLOAT_EQ (processor->rawValue (3, Field::bpm), 180.0f);

    // Inside a step the range would join it, but a linked change leaves the range alone: undo
    // scales it back with the Tempo.
    processor->beginStep ("Tempo Window");
    // The same again, downwards: 180 * 0.5 = 90, with the curve flat at 1.
    processor->editTempoFrom (3, clipOf ({ 0.5f, 0.5f }), 180.0, { 0.5f, 2.0f }, true);
    processor->endStep();
    EXPECT_EQ (names().back(), "Tempo Window");
    EXPECT_EQ (newestKinds(), (std::vector<Kind> { Kind::curve }));
    EXPECT_FLOAT_EQ (processor->rawValue (3, Field::bpm), 90.0f);
}

TEST_F (Sessions, AnUnlinkedTempoEditRecordsNoTempo)
{
    // Called without a session around it, editTempo records a step by itself.
    processor->editTempo (3, clipOf ({ 1, 3 }));
    const auto edit = std::get<undo::CurveEdit> (newestEdits().front());
    EXPECT_EQ (edit.bpmBefore, 0.0f);
    EXPECT_EQ (edit.bpmAfter, 0.0f);
    // From no curve: the flat curve stands in for the before side.
    ASSERT_EQ (edit.before.size(), 2u);
    EXPECT_EQ (edit.before[1].value, 1.0f);
    EXPECT_EQ (edit.after[1].value, 3.0f);
}

TEST_F (Sessions, BeginningATempoSessionEndsTheRunningOne)
{
    processor->beginTempoEdit (1);
    processor->setTempo (1, clipOf ({ 1, 2 }));
    // Beginning on slot 2 closes the session on slot 1 and records it, so a single endTempoEdit
    // leaves two steps, the newest for slot 2.
    processor->beginTempoEdit (2);
    processor->setTempo (2, clipOf ({ 1, 0.5f }));
    processor->endTempoEdit();
    EXPECT_EQ (names(), (std::vector<std::string> { "Tempo Curve Edit", "Tempo Curve Edit" }));
    EXPECT_EQ (std::get<undo::CurveEdit> (newestEdits().front()).slot, 2);
}

//==============================================================================
TEST_F (Sessions, RenamedMarksFollowIntoEveryStep)
{
    // Marks set outside a step record nothing, so the undo list checked below holds just "Load"
    // and "Remove Slots". Slot 6 has a different mark and must come through unchanged.
    processor->setMark (5, "old");
    processor->setMark (6, "other");

    processor->beginStep ("Load");
    processor->setMark (1, "old");
    processor->endStep();

    undo::Slot removed;
    removed.mark = "old";
    {
        // recordLocked expects the caller to hold the slot lock. The mutex is not recursive, so
        // the braces let it go before the processor is called again.
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        processor->recordLocked (undo::RemoveEdit { { 3 }, { removed }, false, {}, { 9 } }, "Remove Slots");
    }

    // Slot 1 goes from "old" to "kept", which puts the old mark on the before side. Parked on the
    // redo list, the step checks that side and that list together.
    processor->beginStep ("Load Again");
    processor->setMark (1, "kept");
    processor->endStep();
    parkNewestForRedo();

    processor->beginStep ("Open");
    processor->setMark (2, "old");

    // At this point "old" sits in a slot, in an undo step, inside a removed slot's saved data, in
    // a redo step and in the step still open. A place left out would bring the old mark back on a
    // later undo or redo.
    processor->renameMarks ("old", "brand-new");

    EXPECT_EQ (processor->getMark (5), "brand-new");
    EXPECT_EQ (processor->getMark (6), "other");
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        const auto& sessions = processor->undoSessionsLocked();
        const auto& history = sessions.getHistory();
        const auto& undoSteps = history.steps (List::undo);
        ASSERT_EQ (undoSteps.size(), 2u);
        // Steps are listed oldest first: index 0 is "Load", index 1 is "Remove Slots".
        EXPECT_EQ (std::get<undo::MarkEdit> (undoSteps[0].edits[0]).after, "brand-new");
        EXPECT_EQ (std::get<undo::RemoveEdit> (undoSteps[1].edits[0]).slots[0].mark, "brand-new");

        const auto& redo = history.steps (List::redo).back();
        EXPECT_EQ (std::get<undo::MarkEdit> (redo.edits[0]).before, "brand-new");
        EXPECT_EQ (std::get<undo::MarkEdit> (redo.edits[0]).after, "kept");

        ASSERT_NE (sessions.openStep(), nullptr);
        EXPECT_EQ (std::get<undo::MarkEdit> (sessions.openStep()->edits[0]).after, "brand-new");

        // Sizes follow the longer texts.
        for (const auto* list : { &undoSteps, &history.steps (List::redo) })
            for (const auto& step : *list)
                EXPECT_EQ (step.cachedBytes, step.bytes());
    }

    processor->endStep();
    EXPECT_EQ (std::get<undo::MarkEdit> (newestEdits().front()).after, "brand-new");
}

TEST_F (Sessions, LongerMarksCanTrimTheHistoryButKeepTheNewestStep)
{
    // The marks alternate, so every step from the second on has "a" on one side and "b" on the
    // other. The last, i = 99, goes from "a" to "b".
    for (int i = 0; i < 100; ++i)
    {
        processor->beginStep ("Load");
        processor->setMark (0, i % 2 == 0 ? "a" : "b");
        processor->endStep();
    }
    ASSERT_EQ (count(), 100u);

    // 400 KiB marks in 100 steps outgrow the 32 MiB limit.
    const juce::String huge = juce::String::repeatedString ("z", 400 * 1024);
    // Each step now holds one huge text: 100 * 400 KiB is about 39 MiB, and no more than 81 such
    // steps fit into 32 MiB.
    processor->renameMarks ("a", huge);

    const std::lock_guard<std::mutex> lock (processor->getSlotLock());
    const auto& history = processor->undoSessionsLocked().getHistory();
    EXPECT_LT (history.size (List::undo), 100u);
    EXPECT_GT (history.size (List::undo), 0u);
    EXPECT_LE (history.totalBytes(), undo::History::kMaxBytes);
    EXPECT_EQ (std::get<undo::MarkEdit> (history.newest (List::undo)->edits[0]).after, "b");
}

//==============================================================================
TEST_F (Sessions, TheHistoryKeepsAHundredSteps)
{
    // Each call is a one-off step of its own, so the 101st has to push one out.
    for (int i = 0; i < 101; ++i)
        processor->setOutput (otherOutput());
    EXPECT_EQ (count(), 100u);
}

TEST_F (Sessions, SettingTheSlotCountEmptiesBothLists)
{
    processor->setOutput (otherOutput());
    processor->setThru (otherThru());
    // Moves the newer step, the thru change, to the redo list and leaves the output change on the
    // undo list, so both lists have something to lose.
    parkNewestForRedo();
    ASSERT_TRUE (processor->canUndo());
    ASSERT_TRUE (processor->canRedo());
    EXPECT_EQ (processor->getRedoName(), "MIDI Thru");

    processor->setSlotCount (8);
    EXPECT_FALSE (processor->canUndo());
    EXPECT_FALSE (processor->canRedo());
    EXPECT_EQ (processor->getUndoName(), "");
    EXPECT_EQ (processor->getRedoName(), "");
}

TEST_F (Sessions, StepNamesComeBackAsTheyWereGiven)
{
    // Split for the same reason as any hex escape followed by a hex digit: the "a" would otherwise
    // run into \xa7.
    const auto name = juce::String::fromUTF8 ("Fa\xc3\xa7"
                                              "ade \xe2\x86\x92 Bus");
    processor->beginStep (name);
    processor->setOutput (otherOutput());
    processor->endStep();
    EXPECT_EQ (processor->getUndoName(), name);
}

} // namespace
