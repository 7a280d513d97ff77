/*
 * Drives the curve editor with made-up mouse events and checks what each gesture leaves behind. A
 * gesture goes in as a press, drags and a release at pixel positions, and the results are read
 * from the curve stored in the processor, the editor's selection bits and status text, and the
 * undo history. Two fixtures carry the tests, one with a five-point drawing and one with a
 * three-point tempo curve. Both clear the undo history last in their set-up, so step counts start
 * from zero, and tests that prepare further take their own count just before the gesture. Pixel
 * positions assume an editor of 600 x 300, whose plot is 548 px wide and starts at x 36.
 */
#include "MouseFixture.h"

using namespace vlm;
using Hit = ui::GridEditor::Hit;
using Kind = ui::GridEditor::HitKind;

namespace
{
// Plain ints, so a case table can join them with |, as the stretch about the middle does with
// Shift and Option.
constexpr int kShift = juce::ModifierKeys::shiftModifier;
constexpr int kAlt = juce::ModifierKeys::altModifier;
constexpr int kCommand = juce::ModifierKeys::commandModifier;

// The drawing has points at each quarter of the clip, with values 0, 40, 80, 40 and 127, so its
// segments rise, rise, fall and rise. Points 1 to 3 form a symmetrical peak, which makes results
// of the selection box easy to work out. In the expected selection masks bit n stands for point n,
// so 0b110 means points 1 and 2.
class GridEditorMouse : public test::MouseFixture
{
protected:
    GridEditorMouse()
    {
        drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.25f, 40 }, { 0.5f, 80 }, { 0.75f, 40 }, { 1, 127 } }));
        lane.setSlot (0);
        // A first argument of 0 turns the snap off, so drags land where the pointer is until a
        // test sets a grid.
        lane.setSnap (0, 0, false, false);
        // Comes after the set-up above, so nothing recorded there counts and undoDepth() starts at
        // 0, which the box selection test relies on.
        processor->undoSessionsLocked().clearHistory();
    }

    // Reads the stored curve from the processor and not the editor's copy, so a check fails if a
    // gesture changed only what is shown.
    DrawnClip drawing() const { return processor->getDrawn (0); }

    /** Every gesture leaves exactly one step named for the layer (or none) and no open session. */
    void expectOneStep (int before, const char* name = "Drawing Edit")
    {
        // The count must be taken right before the gesture, as a step recorded in between would be
        // counted as part of it.
        EXPECT_EQ (undoDepth(), before + 1);
        EXPECT_EQ (newestStep(), name);
        // The editor's flag, the processor's drawing session and the nesting depth are separate
        // states. Each is checked because one could be left open while the others are closed.
        EXPECT_FALSE (lane.gestureOpen);
        EXPECT_FALSE (processor->undoSessionsLocked().drawing.isRunning());
        EXPECT_EQ (processor->undoSessionsLocked().depth(), 0);
    }
};

// Pins the priority between overlapping targets: box handles, then points, bend handles, the line
// and last the empty plot. Line and plot hits carry the index -1, and a miss equals a default Hit.
TEST_F (GridEditorMouse, HitsFollowTheirOrder)
{
    struct Case
    {
        const char* what;
        juce::Point<float> p;
        Hit hit;
    };
    // The bend handle of the first segment lies at its middle, (0.125, 20). The line case sits 3
    // px below the curve, which at 0.4 has the value 40 + 40 * 0.15 / 0.25 = 64. The margin case
    // at x 33 is 3 px left of the plot, and the last case shows that a point can still be caught 7
    // px outside it.
    const Case cases[] = {
        { "a point", at (0.25, 40), { Kind::point, 1 } },
        { "near a point", at (0.25, 40) + juce::Point<float> (5, 5), { Kind::point, 1 } },
        { "a bend handle", at (0.125, 20), { Kind::bend, 0 } },
        { "the line", at (0.4, 64) + juce::Point<float> (0, 3), { Kind::line, -1 } },
        { "empty plot", at (0.5, 10), { Kind::area, -1 } },
        { "the plot's margin", { 33, 100 }, { Kind::area, -1 } },
        { "outside", { 10, 100 }, {} },
        { "the first point from left of the plot", at (0, 0) - juce::Point<float> (7, 0), { Kind::point, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lane.findTarget (c.p), c.hit) << c.what;

    // Two points 5 px apart, the pointer exactly between them: the later one. A plot 512 px wide
    // puts both on whole pixels.
    lane.setSize (564, 300);
    // With the plot from 36 to 548, point 1 is at 36 + 256 = 292 and point 2 at 297, so 294.5 is
    // 2.5 px from both and the tie is exact.
    drawnSlot (1, pointsAt ({ { 0, 0 }, { 0.5f, 60 }, { 0.5f + 5.0f / 512.0f, 60 }, { 1, 127 } }));
    lane.setSlot (1);
    EXPECT_EQ (lane.findTarget ({ 294.5f, lane.vToPx (60) }), (Hit { Kind::point, 2 }));
    // at() is not told which editor it serves, so its pixels fit the 600 px width alone. The size
    // must be back before at() is used again.
    lane.setSize (600, 300);

    // The selection box's handles come before points.
    lane.setSlot (0);
    // The box handles exist for a selection, so this has to come before getHandle() is asked for
    // one.
    lane.select (1, 3);
    const auto right = lane.getHandle (1);
    ASSERT_TRUE (right.has_value());
    // The right handle stands 7 px outside the box, level with the middle of its height. The box
    // spans the values 40 to 80, so that middle is at 60.
    EXPECT_NEAR (right->x, at (0.75, 0).x + 7, 1e-3);
    EXPECT_NEAR (right->y, (at (0, 80).y + at (0, 40).y) / 2, 1e-3);
    EXPECT_EQ (lane.findTarget (*right), (Hit { Kind::handle, 1 }));
    // Handle 4 is the top left corner, the one the skew case further down drags.
    EXPECT_EQ (lane.findTarget (*lane.getHandle (4)), (Hit { Kind::handle, 4 }));

    // On a ramp only points answer.
    processor->setParam (0, Field::curve, 0.0f);
    // The lane has to take in the changed parameter before it is asked again. A curve value of 0
    // turns the slot into a ramp, whose two points are its start (0) and its end (1).
    lane.refresh();
    EXPECT_EQ (lane.findTarget (at (0.5, 10)), Hit {});
    EXPECT_EQ (lane.findTarget (at (1, 127)), (Hit { Kind::point, 1 }));
}

TEST_F (GridEditorMouse, TheCursorFollowsWhatLiesUnderThePointer)
{
    using Cursor = juce::MouseCursor;
    // Were the cursors to compare equal here, the cursor checks below would pass whatever the
    // editor showed.
    ASSERT_FALSE (Cursor (Cursor::NormalCursor) == Cursor (Cursor::CrosshairCursor)) << "cursors tell apart";
    // Must come before the table, which reads handle positions while it is built.
    lane.select (1, 3);
    struct Case
    {
        const char* what;
        juce::Point<float> p;
        Cursor::StandardCursorType cursor;
        Hit hover;
    };
    // The line case is taken at 0.0625, a quarter along the first segment, where the value is 10.
    // At the segment's middle the bend handle would answer instead. The overview strip sets a
    // cursor of its own yet leaves the hover empty, since it isn't a target of the plot.
    const Case cases[] = {
        { "a point", at (0.25, 40), Cursor::DraggingHandCursor, { Kind::point, 1 } },
        { "a bend handle", at (0.125, 20), Cursor::UpDownResizeCursor, { Kind::bend, 0 } },
        { "the line", at (0.0625, 10), Cursor::PointingHandCursor, { Kind::line, -1 } },
        { "empty plot", at (0.9, 10), Cursor::CrosshairCursor, { Kind::area, -1 } },
        { "the left box handle", *lane.getHandle (0), Cursor::LeftRightResizeCursor, { Kind::handle, 0 } },
        { "the top box handle", *lane.getHandle (2), Cursor::UpDownResizeCursor, { Kind::handle, 2 } },
        { "outside", { 5, 5 }, Cursor::NormalCursor, {} },
        { "the overview strip", { 300, 284 }, Cursor::LeftRightResizeCursor, {} },
    };
    for (const auto& c : cases)
    {
        // The last two arguments are one click and no drag, so this is a plain move.
        lane.mouseMove (eventAt (lane, c.p, {}, c.p, 1, false));
        EXPECT_TRUE (lane.getMouseCursor() == Cursor (c.cursor)) << c.what;
        EXPECT_EQ (lane.hover, c.hover) << c.what;
        EXPECT_EQ (lane.pointer, c.p) << c.what;
    }
    lane.mouseExit (eventAt (lane, { 5, 5 }, {}, { 5, 5 }, 1, false));
    EXPECT_EQ (lane.hover, Hit {});
    // (-1, -1) means there is no pointer over the editor.
    EXPECT_EQ (lane.pointer, juce::Point<float> (-1, -1));

    processor->setParam (0, Field::curve, 0.0f);
    lane.refresh();
    lane.mouseMove (eventAt (lane, at (1, 127), {}, at (1, 127), 1, false));
    // A drawing's point shows the hand, but a ramp's points stand for its start and end values, so
    // the arrows point up and down.
    EXPECT_TRUE (lane.getMouseCursor() == Cursor (Cursor::UpDownResizeCursor)) << "a ramp point";
    lane.mouseMove (eventAt (lane, at (0.5, 10), {}, at (0.5, 10), 1, false));
    EXPECT_TRUE (lane.getMouseCursor() == Cursor (Cursor::NormalCursor)) << "a ramp's empty plot";
}

TEST_F (GridEditorMouse, BendHandlesNeedAWideRisingSegment)
{
    // The first segment is 17 / 548 of the plot, so 17 px wide at this size. The second goes from
    // 90 to 90.4 and is almost flat. The third falls from 90.4 to 10 and still has a handle, so
    // the direction of the slope doesn't matter, only its size.
    drawnSlot (1, pointsAt ({ { 0, 0 }, { 17.0f / 548.0f, 90 }, { 0.5f, 90.4f }, { 0.75f, 10 }, { 1, 127 } }));
    lane.setSlot (1);
    auto clip = lane.displayed();
    EXPECT_FALSE (lane.hasBendHandle (clip, 0)) << "17 px wide";
    EXPECT_FALSE (lane.hasBendHandle (clip, 1)) << "values 0.4 apart";
    EXPECT_TRUE (lane.hasBendHandle (clip, 2));
    // Changes the local copy, which is handed to hasBendHandle(), so neither the slot nor the
    // editor is touched.
    clip.points[2].shape = 7;
    EXPECT_FALSE (lane.hasBendHandle (clip, 2)) << "a Hold segment";
    // Point 4 is the last one and starts no segment. It and the index -1 must give false instead
    // of reaching past the points.
    EXPECT_FALSE (lane.hasBendHandle (clip, 4));
    EXPECT_FALSE (lane.hasBendHandle (clip, -1));
}

TEST_F (GridEditorMouse, AClickOnTheLineAddsOnePointOnTheCurve)
{
    const auto before = undoDepth();
    const auto p = lane.findTarget (at (0.125, 20));
    // Shows why the click below keeps away from the middle of the segment: there the bend handle
    // would take it and no point would be added.
    ASSERT_EQ (p.kind, Kind::bend);
    // Beside the bend handle the line is hit.
    const auto onLine = at (0.0625, 10);
    ASSERT_EQ (lane.findTarget (onLine).kind, Kind::line);
    press (lane, onLine);
    releaseAt (lane, onLine);
    const auto clip = drawing();
    ASSERT_EQ (clip.count, 6u);
    // The new point lands between the points at 0 and 0.25, so it has index 1 and the old ones
    // move up by one. It takes its value from the curve, 40 * 0.0625 / 0.25 = 10, so the shape
    // stays as it was.
    EXPECT_NEAR (clip.points[1].x, 0.0625, 1e-6);
    EXPECT_NEAR (clip.points[1].value, 10.0, 1e-4);
    EXPECT_EQ (lane.selection.to_ulong(), 0b10u);
    expectOneStep (before);
}

TEST_F (GridEditorMouse, APointDragStopsAtItsNeighboursAndTheValueRange)
{
    const auto before = undoDepth();
    // The second stop lies past the next point at 0.5 and above the top value of 127, so both
    // limits act in one drag.
    gesture (lane, at (0.25, 40), { at (0.3, 60), at (0.9, 200) });
    const auto clip = drawing();
    ASSERT_EQ (clip.count, 5u);
    // The point may meet its neighbour but not pass it, which keeps the points in order of x. The
    // lower bound makes sure it went nearly as far as it could.
    EXPECT_LE (clip.points[1].x, 0.5f);
    EXPECT_GT (clip.points[1].x, 0.45f);
    EXPECT_EQ (clip.points[1].value, 127.0f);
    // The neighbour is a wall and isn't pushed along.
    EXPECT_EQ (clip.points[2].x, 0.5f);
    expectOneStep (before);
}

TEST_F (GridEditorMouse, APointDragSnapsToTheGridAndShiftDragsItFree)
{
    lane.setSnap (2, 0, false, false); // quarter notes of 2 bars: steps of 1/8
    ASSERT_DOUBLE_EQ (lane.snapStepX(), 0.125);
    const auto before = undoDepth();

    // 0.34 is 2.72 steps of 0.125, so it goes to step 3, which is 0.375. The first stop at 0.3 is
    // 2.4 steps and falls back to 0.25, where the point began.
    gesture (lane, at (0.25, 40), { at (0.3, 40), at (0.34, 40) });
    EXPECT_EQ (drawing().points[1].x, 0.375f) << "0.34 snaps to the nearest eighth";
    expectOneStep (before);

    gesture (lane, at (0.375, 40), { at (0.36, 40), at (0.34, 40) }, kShift);
    EXPECT_NEAR (drawing().points[1].x, 0.34, 1e-3) << "Shift drags off the grid";
    // The first gesture already added a step, so the count to compare with is one higher.
    expectOneStep (before + 1);
}

TEST_F (GridEditorMouse, ADragOfLessThanThreePixelsIsAClick)
{
    lane.select (1, 3);
    const auto before = undoDepth();
    // Moves by 2 px, one short of the threshold, so the point must stay and the release counts as
    // a click.
    gesture (lane, at (0.5, 80), { at (0.5, 80) + juce::Point<float> (2, 0) });
    EXPECT_EQ (drawing().points[2].x, 0.5f);
    EXPECT_EQ (lane.selection.to_ulong(), 0b100u) << "a click on one of several selected points keeps it alone";
    EXPECT_EQ (undoDepth(), before);

    // An empty path is a press and a release in place. The selection held point 2, and Shift adds
    // point 1 to it.
    gesture (lane, at (0.25, 40), {}, kShift);
    EXPECT_EQ (lane.selection.to_ulong(), 0b110u);
    gesture (lane, at (0.25, 40), {}, kShift);
    EXPECT_EQ (lane.selection.to_ulong(), 0b100u) << "Shift-click unselects";
    gesture (lane, at (0.5, 80), {}, kAlt);
    EXPECT_EQ (lane.selection.to_ulong(), 0b11100u) << "Option selects the point and every later one";

    lane.setSnap (3, 0, false, false); // 1/8 of 2 bars: steps of 1/16
    // With steps of 1/16, 0.33 is 5.28 steps and the marker goes to step 5, which is 0.3125. The
    // click is on empty plot, so it also clears the selection.
    gesture (lane, at (0.33, 5), {});
    EXPECT_EQ (lane.selection.count(), 0u);
    EXPECT_DOUBLE_EQ (lane.marker, 0.3125);
}

TEST_F (GridEditorMouse, TheLastPointMovesOnlyUpAndDownAndSaysSoOnce)
{
    const auto before = undoDepth();
    press (lane, at (1, 127));
    // 0.01 of the plot is about 5.5 px, small enough to pass for an unsteady hand. The next stop
    // is about 55 px away and brings the message.
    dragTo (lane, at (0.99, 100));
    EXPECT_TRUE (lane.statusText().isEmpty()) << "less than 12 px sideways";
    dragTo (lane, at (0.9, 100));
    EXPECT_EQ (lane.statusText(), "A selection with the first or last point moves only up and down");
    // Empties the status by hand. If the next drag gave the message again, it would show up here.
    lane.say ("", false);
    dragTo (lane, at (0.8, 90));
    EXPECT_TRUE (lane.statusText().isEmpty());
    releaseAt (lane, at (0.8, 90));
    const auto clip = drawing();
    // The pointer went to 0.8, but the curve must keep a point at its very end.
    EXPECT_EQ (clip.points[4].x, 1.0f);
    EXPECT_NEAR (clip.points[4].value, 90.0f, 0.5f);
    expectOneStep (before);
}

TEST_F (GridEditorMouse, BoxSelectionTogglesWithShift)
{
    // The box spans 0.2 to 0.55 and the values 30 to 100, so points 1 and 2 are inside. Its first
    // corner is on empty plot, as a press on a point would drag that point.
    gesture (lane, at (0.2, 100), { at (0.55, 30) });
    EXPECT_EQ (lane.selection.to_ulong(), 0b110u);
    EXPECT_EQ (undoDepth(), 0);
    lane.select (4, 4);
    // Points 2 and 3 are in the box and get switched on next to point 4: 0b10000 becomes 0b11100.
    // The same box once more switches them off and leaves point 4.
    gesture (lane, at (0.45, 100), { at (0.8, 30) }, kShift);
    EXPECT_EQ (lane.selection.to_ulong(), 0b11100u);
    gesture (lane, at (0.45, 100), { at (0.8, 30) }, kShift);
    EXPECT_EQ (lane.selection.to_ulong(), 0b10000u);
}

TEST_F (GridEditorMouse, BoxHandlesStretchScaleAndSkew)
{
    // A tenth of the plot's 548 px, so a sideways drag by dx moves a side by 0.1 of the clip.
    const auto dx = 548.0f * 0.1f;
    struct Case
    {
        const char* what;
        int handle;
        juce::Point<float> by;
        int mods;
        float firstX, lastX, v1, v2;
    };
    // The plot is 224 px high for 127 values, so this is a drag of 10 values. It is negated in the
    // table because y grows downwards.
    const auto up = 224.0f * 10.0f / 127.0f;
    // Option moves the opposite side by the same amount the other way: 0.25 and 0.75 become 0.15
    // and 0.85, or 40 and 80 become 30 and 90. In the skew, the top edge rises by 10 at the left
    // and by nothing at the right. Point 2 is in the middle and gets half, 85, while point 1 lies
    // on the fixed bottom edge and stays at 40.
    const Case cases[] = {
        { "stretch right", 1, { dx, 0 }, kShift, 0.25f, 0.85f, 40, 80 },
        { "stretch right about the middle", 1, { dx, 0 }, kShift | kAlt, 0.15f, 0.85f, 40, 80 },
        { "stretch left", 0, { dx, 0 }, kShift, 0.35f, 0.75f, 40, 80 },
        { "scale the top", 2, { 0, -up }, 0, 0.25f, 0.75f, 40, 90 },
        { "scale both ways", 2, { 0, -up }, kAlt, 0.25f, 0.75f, 30, 90 },
        { "skew the top left", 4, { 0, -up }, 0, 0.25f, 0.75f, 40, 85 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The previous case changed the curve, so each one starts from a fresh drawing. The
        // selection and the undo count follow after it for the same reason.
        drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.25f, 40 }, { 0.5f, 80 }, { 0.75f, 40 }, { 1, 127 } }));
        lane.refresh();
        lane.select (1, 3);
        const auto before = undoDepth();
        const auto h = lane.getHandle (c.handle);
        ASSERT_TRUE (h.has_value());
        // Stops half way first. The move is measured from the press, so the result is the full
        // distance and not one and a half times it.
        gesture (lane, *h, { *h + c.by * 0.5f, *h + c.by }, c.mods);
        const auto clip = drawing();
        ASSERT_EQ (clip.count, 5u);
        EXPECT_NEAR (clip.points[1].x, c.firstX, 1e-4);
        EXPECT_NEAR (clip.points[3].x, c.lastX, 1e-4);
        EXPECT_NEAR (clip.points[1].value, c.v1, 0.01);
        EXPECT_NEAR (clip.points[2].value, c.v2, 0.01);
        expectOneStep (before);
    }
}

TEST_F (GridEditorMouse, StretchingPastTheOtherSideKeepsTwoPixels)
{
    lane.select (1, 3);
    const auto h = *lane.getHandle (1);
    // The box is 274 px wide, so 400 px to the left would carry its right side 126 px past the
    // left one.
    gesture (lane, h, { h - juce::Point<float> (400, 0) }, kShift);
    const auto clip = drawing();
    EXPECT_NEAR (clip.points[1].x, 0.25, 1e-5);
    // The box stops 2 px wide and doesn't turn over, so the points keep their order and the
    // selection its bits.
    EXPECT_NEAR ((double) clip.points[3].x - 0.25, 2.0 / 548.0, 1e-5);
    EXPECT_EQ (lane.selection.to_ulong(), 0b1110u);
}

TEST_F (GridEditorMouse, ABendDragBendsByOnePer110Pixels)
{
    const auto before = undoDepth();
    const auto handle = *lane.getBendHandle (0);
    // The bend counts from the press: 55 px up are 55 / 110 = 0.5, and the stop at 30 px adds
    // nothing to that.
    gesture (lane, handle, { handle - juce::Point<float> (0, 30), handle - juce::Point<float> (0, 55) });
    auto clip = drawing();
    EXPECT_EQ (clip.points[0].shape, 4);
    EXPECT_NEAR (clip.points[0].bend, 0.5, 1e-6);
    expectOneStep (before);

    // The handle is asked for again because it moved with the bend. 500 px would add more than 4.5
    // to the 0.5 already there, so the bend stops at its limit of 0.95.
    gesture (lane, *lane.getBendHandle (0), { *lane.getBendHandle (0) - juce::Point<float> (0, 500) });
    EXPECT_FLOAT_EQ (drawing().points[0].bend, 0.95f);

    // A falling segment bends the other way; a double click on the handle makes it Linear again.
    const auto falling = *lane.getBendHandle (2);
    // 22 px are 22 / 110 = 0.2. The drag goes down and still gives a positive bend, as this
    // segment falls from 80 to 40.
    gesture (lane, falling, { falling + juce::Point<float> (0, 22) });
    EXPECT_NEAR (drawing().points[2].bend, 0.2, 1e-6);
    doubleClick (lane, *lane.getBendHandle (2));
    clip = drawing();
    EXPECT_EQ (clip.points[2].shape, 0);
    EXPECT_EQ (clip.points[2].bend, 0.0f);
}

TEST_F (GridEditorMouse, DoubleClicksAddAndRemovePoints)
{
    const auto before = undoDepth();
    // The curve is at 60 here, so 110 is well clear of it and the double click lands on empty
    // plot. The new point gets index 3, between the old points at 0.5 and 0.75.
    doubleClick (lane, at (0.625, 110));
    auto clip = drawing();
    ASSERT_EQ (clip.count, 6u);
    EXPECT_NEAR (clip.points[3].x, 0.625, 1e-6);
    EXPECT_EQ (clip.points[3].value, 110.0f);
    EXPECT_EQ (lane.selection.to_ulong(), 0b1000u);
    EXPECT_EQ (undoDepth(), before + 1);

    doubleClick (lane, at (0.625, 110));
    EXPECT_EQ (drawing().count, 5u);
    EXPECT_EQ (undoDepth(), before + 2);

    // Removing the first point would leave the curve without a start, so the double click that
    // removes others must do nothing here.
    doubleClick (lane, at (0, 0));
    EXPECT_EQ (drawing().count, 5u) << "the first point stays";

    // A double click on the line adds the first click's point and keeps it.
    doubleClick (lane, at (0.0625, 10));
    // The second click lands on the point the first one made, and a double click on a point
    // normally removes it, so the two cases have to be told apart.
    EXPECT_EQ (drawing().count, 6u);
}

TEST_F (GridEditorMouse, ARampDragWritesTheEndValueAsOneNamedStep)
{
    processor->setParam (0, Field::curve, 0.0f);
    processor->setParam (0, Field::start, 0.0f);
    processor->setParam (0, Field::end, 127.0f);
    lane.refresh();
    // Taken after the parameters are set, so the count covers the drag alone.
    const auto before = undoDepth();
    // Both stops round to 100, so the stored value is whole although the pointer never was on 100
    // exactly.
    gesture (lane, at (1, 127), { at (1, 100.4), at (1, 99.6) });
    EXPECT_EQ (processor->getSlotSettings (0).endValue, 100.0);
    EXPECT_EQ (undoDepth(), before + 1);
    // Ramp steps are named after the parameter and the slot, counted from 1 for the user, so slot
    // 0 reads as Slot 1.
    EXPECT_EQ (newestStep(), "End on Slot 1");
    EXPECT_FALSE (lane.rampStepOpen);
    EXPECT_EQ (processor->undoSessionsLocked().depth(), 0);

    gesture (lane, at (0, 0), { at (0, 30) });
    EXPECT_EQ (newestStep(), "Start on Slot 1");
    gesture (lane, at (0.5, 10), { at (0.6, 30) });
    EXPECT_EQ (newestStep(), "Start on Slot 1") << "away from the two ramp points a press does nothing";
}

TEST_F (GridEditorMouse, WheelScrollsAndCommandWheelZooms)
{
    lane.setView (0.25, 0.5);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    lane.mouseWheelMove (eventAt (lane, at (0.5, 60), {}, at (0.5, 60), 1, false), wheel);
    // The scroll is a share of the visible width: 0.5 of 0.25 is 0.125, and a positive delta moves
    // the view towards the start.
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.125);
    EXPECT_DOUBLE_EQ (lane.viewEnd, 0.375);
    wheel.deltaY = 0.0f;
    lane.mouseWheelMove (eventAt (lane, at (0.5, 60), {}, at (0.5, 60), 1, false), wheel);
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.125);

    lane.setView (0, 1);
    // Only the sideways delta is set, so this also shows that Command zooms with a wheel that
    // reports its turn as deltaX.
    wheel.deltaX = 0.5f;
    const auto centre = at (0.5, 60);
    lane.mouseWheelMove (eventAt (lane, centre, juce::ModifierKeys (kCommand), centre, 1, false), wheel);
    // A delta of 0.5 narrows the view by the factor e, from 1 to about 0.368. The position under
    // the pointer stays put, and as that is the middle, the middle of the view stays at 0.5.
    EXPECT_NEAR (lane.viewEnd - lane.viewStart, 1.0 / std::exp (1.0), 1e-12);
    EXPECT_NEAR ((lane.viewStart + lane.viewEnd) / 2.0, 0.5, 1e-12);
}

TEST_F (GridEditorMouse, AStateRestoreMidDragCancelsTheGesture)
{
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    press (lane, at (0.5, 80));
    dragTo (lane, at (0.55, 90));
    EXPECT_TRUE (lane.gestureOpen);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // The states are checked after this further drag, so the editor has to have noticed by then
    // that the curve under its gesture was replaced.
    dragTo (lane, at (0.6, 100));
    EXPECT_FALSE (lane.gestureOpen);
    EXPECT_EQ (lane.drag, Hit {});
    EXPECT_FALSE (processor->undoSessionsLocked().drawing.isRunning());
    EXPECT_EQ (processor->undoSessionsLocked().depth(), 0);
    // Taken before the release, so a late write by the release would show as a difference.
    const auto restored = drawing();
    releaseAt (lane, at (0.6, 100));
    EXPECT_EQ (drawing(), restored) << "the rest of the drag changes nothing";
}

TEST_F (GridEditorMouse, EventsOnAnEditorWithoutAPlotDoNothing)
{
    // The margins beside the plot take 52 px together, so at a width of 30 nothing is left to turn
    // a pixel into a position. Each event has to return before it tries.
    lane.setSize (30, 40);
    const auto before = drawing();
    gesture (lane, { 10, 10 }, { { 20, 20 } });
    doubleClick (lane, { 10, 10 });
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    lane.mouseWheelMove (eventAt (lane, { 5, 5 }, juce::ModifierKeys (kCommand), { 5, 5 }, 1, false), wheel);
    lane.mouseMagnify (eventAt (lane, { 5, 5 }, {}, { 5, 5 }, 1, false), 3.0f);
    EXPECT_EQ (drawing(), before);
    EXPECT_EQ (lane.viewStart, 0.0);
    EXPECT_EQ (lane.viewEnd, 1.0);
}

} // namespace

namespace
{
// Tempo points hold factors of the slot's tempo, so 1.5 is one and a half times as fast. The range
// of 0.5 to 2 spans the height of the plot.
class TempoMouse : public test::MouseFixture
{
protected:
    TempoMouse()
    {
        processor->setTempoRange (0, { 0.5f, 2.0f });
        processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.5f, 1.5f }, { 1, 1 } }));
        tempo.setSlot (0);
        tempo.setSnap (0, 0, false, false);
        processor->undoSessionsLocked().clearHistory();
    }

    // Turns a factor into the 0 to 127 scale that at() expects: 0.5 becomes 0, 1.25 becomes 63.5
    // and 2 becomes 127. The numbers repeat the range set in the constructor, so the two must
    // change together.
    static juce::Point<float> atShare (double x, double share) { return at (x, (share - 0.5) * 127.0 / 1.5); }
};

TEST_F (TempoMouse, ADragOfATempoPointIsOneTempoCurveEdit)
{
    gesture (tempo, atShare (0.5, 1.5), { atShare (0.5, 1.6), atShare (0.5, 1.75) });
    EXPECT_EQ (undoDepth(), 1);
    EXPECT_EQ (newestStep(), "Tempo Curve Edit");
    EXPECT_FALSE (tempo.gestureOpen);
    EXPECT_FALSE (tempo.gestureFrame.has_value());
    EXPECT_FALSE (processor->undoSessionsLocked().tempo.isRunning());
    const auto curve = processor->getTempo (0);
    ASSERT_EQ (curve.count, 3u);
    // The value snaps to a whole BPM.
    const auto bpm = curve.points[1].value * processor->getSlotSettings (0).tempo;
    EXPECT_NEAR (bpm, std::round (bpm), 1e-3);
    EXPECT_NEAR (curve.points[1].value, 1.75, 0.01);
}

TEST_F (TempoMouse, ADoubleClickOnAFullTempoCurveSaysWhyNothingWasAdded)
{
    DrawnClip full;
    // Spreads the points evenly from 0 to exactly 1, all at the factor 1, so the curve is flat and
    // full.
    for (int i = 0; i < (int) kMaxTempoPoints; ++i)
        full.add ({ (float) i / (float) (kMaxTempoPoints - 1), 1.0f });
    processor->setTempo (0, full);
    tempo.setSlot (0);
    processor->undoSessionsLocked().clearHistory();
    ASSERT_EQ (processor->getTempo (0).count, (size_t) kMaxTempoPoints);

    // Between two points, well above the flat line.
    const auto where = atShare ((10.5 / (double) (kMaxTempoPoints - 1)), 1.8);
    ASSERT_EQ (tempo.findTarget (where).kind, Kind::area);
    doubleClick (tempo, where);
    EXPECT_EQ (tempo.statusText(), "Not added: a tempo curve holds 64 points at most");
    EXPECT_TRUE (tempo.statusIsWarning());
    EXPECT_EQ (processor->getTempo (0).count, (size_t) kMaxTempoPoints);
    EXPECT_EQ (undoDepth(), 0);
}

TEST_F (TempoMouse, TheFirstPointOfASlotFollowingTheHostStaysPut)
{
    processor->setParam (0, Field::tsrc, 1.0f);
    tempo.refresh();
    // Goes sideways and up at once, so neither direction may change the point.
    gesture (tempo, atShare (0, 1), { atShare (0.1, 1.4) });
    EXPECT_EQ (tempo.statusText(), "The first point is MainStage's tempo, which this slot follows");
    EXPECT_EQ (undoDepth(), 0);
    EXPECT_EQ (processor->getTempo (0).points[0].value, 1.0f);

    // The box starts in the margin at x 33 and covers the first point, at factor 1, as well as the
    // second. That the first is left out is thus a rule and not a matter of where the box lies.
    gesture (tempo, { 33.0f, at (0, 120).y }, { at (0.9, 2) }); // a box over the first points leaves the first out
    EXPECT_FALSE (tempo.selection.test (0));
    EXPECT_TRUE (tempo.selection.test (1));
}
} // namespace
