/*
 * Calls the grid editor's commands directly on the fixture's two editors, lane and tempo, and
 * checks the status text, the warning flag, the undo depth and the stored clip. One table of cases
 * serves both layers: pointCases builds it in lane values, and runCases writes a case's clip to a
 * slot, rescaled for the tempo layer, before it points the editor there and runs the command. The
 * other tests follow single commands through to the processor: undo and redo, the point limit,
 * selection bounds, and length changes that keep the points at their times.
 */
#include "EditorFixture.h"

#include <functional>

using namespace vlm;
using Editor = ui::GridEditor;

namespace
{
class GridEditorCommands : public test::EditorFixture
{
protected:
    // The x values are multiples of 1/8, so quantizing to the quarter grid finds nothing to move.
    // Points 1 to 3 read 40, 80, 40, the same in both directions, which is why reversing a
    // selection is tested on another clip.
    static DrawnClip fivePoints()
    {
        return pointsAt ({ { 0, 0 }, { 0.25f, 40 }, { 0.5f, 80 }, { 0.75f, 40 }, { 1, 127 } });
    }

    struct Case
    {
        const char* what;
        DrawnClip clip;
        std::function<void (Editor&)> command;
        const char* text;
        bool warning;
        bool recorded; ///< one step named for the layer's edit, else none
    };

    /** Runs each case on a fresh slot of the layer and checks its text, style and undo step. */
    void runCases (Editor& editor, const std::vector<Case>& cases, const char* stepName)
    {
        int slot = 0;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Counts up before use, so the cases take slots 1, 2, 3 and so on, and none sees a
            // drawing that an earlier one changed.
            ++slot;
            drawnSlot (slot, editor.layer == Editor::Layer::lane ? c.clip : test::clipOf ({ 0, 127 }));
            if (editor.layer == Editor::Layer::tempo)
            {
                processor->setTempoRange (slot, { 0.5f, 2.0f });
                auto shares = c.clip;
                // Maps 0..127 linearly onto the range 0.5..2.0 set above: 0 gives 0.5, 40 gives
                // about 0.97 and 127 gives 2.0. Straight lines stay straight and flat ones flat,
                // so the same texts hold on both layers.
                for (std::size_t i = 0; i < shares.size(); ++i)
                    shares.points[i].value = (float) (0.5 + 1.5 * shares.points[i].value / 127.0);
                processor->setTempo (slot, shares);
            }
            editor.setSlot (slot);
            // Read after the setup, so that steps recorded while filling the slot don't count as
            // the command's.
            const auto depth = undoDepth();
            c.command (editor);
            EXPECT_EQ (editor.statusText(), juce::String::fromUTF8 (c.text));
            EXPECT_EQ (editor.statusIsWarning(), c.warning);
            EXPECT_EQ (undoDepth(), depth + (c.recorded ? 1 : 0));
            if (c.recorded)
            {
                EXPECT_EQ (newestStep(), stepName);
            }
        }
    }

    // Leaves out the clear command, whose text differs between the layers; each caller appends its
    // own case for it.
    std::vector<Case> pointCases() const
    {
        const auto five = fivePoints();
        // Wraps a command so that the selection is made inside the case, after runCases has called
        // setSlot. The capture is by value because the returned function outlives this call.
        const auto selecting = [] (int first, int last, std::function<void (Editor&)> then)
        {
            return [=] (Editor& e)
            {
                e.select (first, last);
                then (e);
            };
        };
        const auto del = [] (Editor& e) { e.deleteSelected(); };
        const auto quantize = [] (Editor& e)
        {
            e.setSnap (2, 3, false, false); // quarter notes of 2 bars: steps of 1/8
            e.quantizeToGrid();
        };
        // Each inner point is a peak or a valley, so simplifying can't drop one. Points 1 to 3
        // read 60, 20, 100, so reversing them makes a real change.
        const auto bumpy = pointsAt ({ { 0, 0 }, { 0.25f, 60 }, { 0.5f, 20 }, { 0.75f, 100 }, { 1, 30 } });
        const auto dup = [] (Editor& e) { e.duplicate(); };
        // End points can't be deleted: with points 0 and 1 selected, only point 1 goes. One point
        // alone is too few to duplicate, flat for an inversion and without a time span for a
        // reverse. The point at 0.3 is 2.4 steps of 1/8 along, so the nearest grid line is step 2,
        // at 0.25. In the straight line, 50 at 0.25 and 60 at 0.5 lie exactly between 40 and 80,
        // so both can go.
        return {
            { "delete without selection", five, del, "Nothing is selected, so nothing was deleted", false, false },
            { "delete two inner points", five, selecting (1, 2, del), "Deleted 2 points", false, true },
            { "delete with the first point", five, selecting (0, 1, del),
              "Deleted 1 point. A drawing keeps its first and last points", false, true },
            { "delete the first point alone", five, selecting (0, 0, del), "A drawing keeps its first and last points",
              false, false },
            { "delete from two points", test::clipOf ({ 0, 127 }), selecting (0, 1, del),
              "A drawing keeps its first and last points", false, false },
            { "duplicate one point", five, selecting (1, 1, dup), "Select two or more points to duplicate", false,
              false },
            { "duplicate two points", five, selecting (1, 2, dup), "Duplicated 2 points", false, true },
            { "duplicate at the end", five, selecting (3, 4, dup),
              "Nothing duplicated: the selection ends at the end of the automation", true, false },
            { "invert the drawing", five, [] (Editor& e) { e.invert(); }, "Inverted the drawing", false, true },
            { "invert a flat selection", five, selecting (1, 1, [] (Editor& e) { e.invert(); }),
              "The selection is flat, so there's nothing to invert", false, false },
            { "invert a selection", five, selecting (1, 3, [] (Editor& e) { e.invert(); }), "Inverted the selection",
              false, true },
            { "reverse the drawing", five, [] (Editor& e) { e.reverse(); }, "Reversed the drawing", false, true },
            { "reverse one point", five, selecting (2, 2, [] (Editor& e) { e.reverse(); }),
              "Reverse works only on a selection that spans some time", false, false },
            { "reverse a selection", bumpy, selecting (1, 3, [] (Editor& e) { e.reverse(); }), "Reversed the selection",
              false, true },
            { "quantize without snap", five,
              [] (Editor& e)
              {
                  e.setSnap (0, 0, false, false);
                  e.quantizeToGrid();
              },
              "Quantize moves points to the grid: choose a snap first", false, false },
            { "quantize on the grid", five, quantize, "Every point is on the grid already", false, false },
            { "quantize a selection on the grid", five, selecting (1, 2, quantize),
              "The selected points are on the grid already", false, false },
            { "quantize off the grid", pointsAt ({ { 0, 0 }, { 0.3f, 50 }, { 1, 127 } }), quantize,
              "Quantized: 1 point to the grid", false, true },
            { "simplify a shaped curve", bumpy, [] (Editor& e) { e.simplifyDrawing(); }, "Every point shapes the curve",
              false, false },
            { "simplify a shaped selection", bumpy, selecting (1, 2, [] (Editor& e) { e.simplifyDrawing(); }),
              "Every selected point shapes the curve", false, false },
            { "simplify a straight line", pointsAt ({ { 0, 40 }, { 0.25f, 50 }, { 0.5f, 60 }, { 1, 80 } }),
              [] (Editor& e) { e.simplifyDrawing(); },
              "Simplified: 2 points out, and the curve moved less than 2 steps", false, true },
        };
    }
};

TEST_F (GridEditorCommands, EachLaneCommandSaysItsTextAndRecordsOneDrawingEdit)
{
    auto cases = pointCases();
    cases.push_back ({ "clear", fivePoints(), [] (Editor& e) { e.clearDrawing(); },
                       "Cleared to a straight line from 0 to 127", false, true });
    runCases (lane, cases, "Drawing Edit");
}

TEST_F (GridEditorCommands, EachTempoCommandSaysItsTextAndRecordsOneTempoCurveEdit)
{
    auto cases = pointCases();
    cases.push_back ({ "clear", fivePoints(), [] (Editor& e) { e.clearDrawing(); },
                       "Cleared: the slot's Tempo from start to end", false, true });
    runCases (tempo, cases, "Tempo Curve Edit");
}

TEST_F (GridEditorCommands, CommandsChangeWhatTheySay)
{
    drawnSlot (1, fivePoints());
    lane.setSlot (1);
    lane.select (1, 2);
    lane.deleteSelected();
    auto clip = processor->getDrawn (1);
    ASSERT_EQ (clip.count, 3u);
    EXPECT_EQ (clip.points[1].x, 0.75f);
    EXPECT_EQ (lane.selection.count(), 0u);
    EXPECT_EQ (lane.stored, clip) << "the editor reads back what it stored";

    // Mirrors the values within the drawing's range, 0 to 127 here: 0, 40, 127 become 127, 87, 0.
    lane.invert();
    clip = processor->getDrawn (1);
    EXPECT_EQ (clip.points[0].value, 127.0f);
    EXPECT_EQ (clip.points[2].value, 0.0f);

    lane.clearDrawing();
    EXPECT_EQ (processor->getDrawn (1), VlmProcessor::defaultDrawing());
}

// With the curve field at 1 the commands do nothing at all, and even the "Nothing is selected"
// text that a drawn lane gives for a delete stays away.
TEST_F (GridEditorCommands, ARampLaneIgnoresEveryCommandSilently)
{
    processor->setParam (1, Field::curve, 1.0f);
    lane.setSlot (1);
    const auto depth = undoDepth();
    const std::function<void (Editor&)> commands[] = {
        [] (Editor& e) { e.deleteSelected(); }, [] (Editor& e) { e.duplicate(); },
        [] (Editor& e) { e.invert(); },         [] (Editor& e) { e.reverse(); },
        [] (Editor& e) { e.quantizeToGrid(); }, [] (Editor& e) { e.simplifyDrawing(); },
        [] (Editor& e) { e.clearDrawing(); },   [] (Editor& e) { e.selectAll(); },
    };
    for (const auto& command : commands)
    {
        command (lane);
        EXPECT_TRUE (lane.statusText().isEmpty()) << lane.statusText();
    }
    EXPECT_EQ (undoDepth(), depth);
    EXPECT_EQ (lane.selection.count(), 0u);
    EXPECT_EQ (lane.numSelected(), 0);
}

TEST_F (GridEditorCommands, UndoAndRedoReportTheStepOrThatThereIsNone)
{
    drawnSlot (1, fivePoints());
    // Drops whatever the setup recorded, so that the first undo has nothing to take back.
    processor->undoSessionsLocked().clearHistory();
    lane.setSlot (1);
    lane.undo();
    EXPECT_EQ (lane.statusText(), "Nothing to undo");
    lane.select (1, 1);
    lane.deleteSelected();
    EXPECT_TRUE (lane.canUndo());
    EXPECT_FALSE (lane.canRedo());
    // This selection must be gone after the undo: its bits are point indices, and the clip goes
    // from 4 points back to 5.
    lane.select (0, 1);
    lane.undo();
    EXPECT_EQ (lane.statusText(), "Undone: Drawing Edit");
    EXPECT_EQ (lane.selection.count(), 0u);
    EXPECT_EQ (lane.stored.count, 5u);
    lane.redo();
    EXPECT_EQ (lane.statusText(), "Redone: Drawing Edit");
    EXPECT_EQ (lane.stored.count, 4u);
    lane.redo();
    EXPECT_EQ (lane.statusText(), "Nothing to redo");

    // With a hook set, undo and redo hand the request over, true for undo and false for redo, and
    // leave the history alone. The drawing edit could still be undone here, so the count staying
    // at 4 shows that it wasn't.
    std::vector<bool> asked;
    lane.historyHook = [&] (bool undo) { asked.push_back (undo); };
    lane.say ("", false);
    lane.undo();
    lane.redo();
    EXPECT_EQ (asked, (std::vector<bool> { true, false }));
    EXPECT_TRUE (lane.statusText().isEmpty());
    EXPECT_EQ (lane.stored.count, 4u);
}

// One point over the limit refuses the whole clip: it isn't trimmed to fit, and no step is
// recorded.
TEST_F (GridEditorCommands, ATempoCurveAboveItsLimitIsNotChanged)
{
    tempo.setSlot (1);
    DrawnClip many;
    for (int i = 0; i < 65; ++i)
        many.add ({ (float) i / 64.0f, 60.0f, 0, 0.0f, 0.0f, 1.0f });
    const auto depth = undoDepth();
    const auto before = processor->getTempo (1);
    tempo.apply (many);
    EXPECT_EQ (tempo.statusText(), "Not changed: a tempo curve holds 64 points at most");
    EXPECT_TRUE (tempo.statusIsWarning());
    EXPECT_EQ (undoDepth(), depth);
    EXPECT_EQ (processor->getTempo (1), before);
}

TEST_F (GridEditorCommands, SelectionCommandsHoldToTheDisplayedPoints)
{
    drawnSlot (1, fivePoints());
    lane.setSlot (1);
    lane.select (-4, 2);
    EXPECT_EQ (lane.selection.to_ulong(), 0b111u);
    // A range given backwards selects nothing; its ends are not swapped.
    lane.select (3, 1);
    EXPECT_EQ (lane.selection.count(), 0u);
    // The selection has room for 256 points, so the range is cut to bits 250 to 255, all of them
    // past this clip's 5 points.
    lane.select (250, 900);
    EXPECT_EQ (lane.selection.count(), 6u);
    EXPECT_EQ (lane.numSelected(), 0) << "bits past the clip's count are never counted";
    lane.selectAll();
    EXPECT_EQ (lane.numSelected(), 5);
    lane.deselectAll();
    EXPECT_EQ (lane.numSelected(), 0);
}

} // namespace

namespace
{
// The slot grows from 2 bars to 3, so x values are multiplied by 2/3: 0.5 becomes 1/3 and the old
// end becomes 2/3. A new end point at 1 repeats the last value, 50, which makes 4 points out of 3.
TEST_F (GridEditorCommands, ALongerSlotKeepsEveryPointsTime)
{
    drawnSlot (1, pointsAt ({ { 0, 0 }, { 0.5f, 100 }, { 1, 50 } }));
    processor->undoSessionsLocked().clearHistory();
    lane.setSlot (1);
    lane.select (1, 1);
    lane.changeLengthKeepingTiming (1.0);
    EXPECT_EQ (lane.statusText(), "Length 3 bars, the drawing's timing kept");
    EXPECT_EQ (newestStep(), "Change Length, Keeping Timing");
    // Length and drawing change together in one step, so the single undo below restores both.
    EXPECT_EQ (undoDepth(), 1);
    EXPECT_NEAR (processor->getSlotSettings (1).duration, 3.0, 1e-5);
    EXPECT_EQ (lane.numSelected(), 0);
    auto clip = processor->getDrawn (1);
    ASSERT_EQ (clip.count, 4u);
    EXPECT_NEAR (clip.points[1].x, 1.0 / 3, 1e-6);
    EXPECT_NEAR (clip.points[2].x, 2.0 / 3, 1e-6);
    EXPECT_EQ (clip.points[2].shape, 0);
    EXPECT_EQ (clip.points[3].x, 1.0f);
    EXPECT_EQ (clip.points[3].value, 50.0f);

    lane.undo();
    EXPECT_NEAR (processor->getSlotSettings (1).duration, 2.0, 1e-5);
    EXPECT_EQ (processor->getDrawn (1).count, 3u);

    // Shorter: cut on the curve at the new end (1 bar of 2: at x 0.5, on the point there).
    lane.changeLengthKeepingTiming (-1.0);
    EXPECT_EQ (lane.statusText(), "Length 1 bar, the drawing's timing kept");
    clip = processor->getDrawn (1);
    // The old end lies past the cut and is dropped; the point at 0.5 doubles to x 1 and keeps its
    // value.
    ASSERT_EQ (clip.count, 2u);
    EXPECT_EQ (clip.points[1].x, 1.0f);
    EXPECT_EQ (clip.points[1].value, 100.0f);
}

TEST_F (GridEditorCommands, TheShortestLengthIsTheLimit)
{
    processor->setParam (1, Field::mode, 1.0f);
    processor->setParam (1, Field::len, 0.1f);
    processor->setParam (1, Field::curve, 4.0f);
    processor->setDrawn (1, test::clipOf ({ 0, 127 }));
    lane.setSlot (1);
    const auto depth = undoDepth();
    // Taking 4 beats off 0.1 is held to the limit, which the slot has reached already, so there is
    // no change to record.
    lane.changeLengthKeepingTiming (-4.0);
    EXPECT_EQ (lane.statusText(), "The length is 0.1 beats already, which is the limit");
    EXPECT_EQ (undoDepth(), depth);
}

TEST_F (GridEditorCommands, ATempoCurveKeepsItsTimesToo)
{
    drawnSlot (1, test::clipOf ({ 0, 127 }));
    processor->setTempo (1, pointsAt ({ { 0, 1 }, { 0.5f, 1.2f }, { 1, 1 } }));
    lane.setSlot (1);
    // From 2 bars to 4 the x values halve: 0.5 becomes 0.25, the old end becomes 0.5 and a new end
    // is added. The call goes to the lane editor but rescales the tempo curve as well.
    lane.changeLengthKeepingTiming (2.0);
    EXPECT_EQ (lane.statusText(), "Length 4 bars, the drawing's and the tempo curve's timing kept");
    const auto curve = processor->getTempo (1);
    ASSERT_EQ (curve.count, 4u);
    EXPECT_NEAR (curve.points[1].x, 0.25, 1e-6);
    EXPECT_NEAR (curve.points[1].value, 1.2, 1e-5);
}
} // namespace
