/*
 * Draws and stamps on a flat two-point curve at 0, so whatever rises above it came from the tool
 * under test. Results are mostly read by evaluating the curve at a position, which leaves the
 * number and place of points free. The pencil's mode is a global, while the stamp's size, last end
 * and direction are kept on the editor between gestures. Later steps of a stamp test therefore
 * build on earlier ones, and their order matters. Where a tool leaves a jump, values are read a
 * hair inside it, as the position itself has two.
 */
#include "MouseFixture.h"

#include "curve_editor/Edits.h"
#include "state/Settings.h"

// The pencil and the shape stamp driven by synthesised mouse events, and Insert Shape on a
// selection: what lands in the stored curve, the status texts and one undo step per gesture.
using namespace vlm;
using Shape = shapes::Shape;

namespace
{
constexpr int kShift = juce::ModifierKeys::shiftModifier;
constexpr int kAlt = juce::ModifierKeys::altModifier;

class GridEditorTools : public test::MouseFixture
{
protected:
    GridEditorTools()
    {
        drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
        lane.setSlot (0);
        // Counts the notices, so tests can tell whether a gesture changed the armed tool or its
        // direction.
        lane.onToolChanged = [this] { ++toolChanges; };
        processor->undoSessionsLocked().clearHistory();
    }

    // The mode is global and would carry over into the next test, so it goes back to freehand.
    ~GridEditorTools() override { mac::pencilMode = mac::PencilMode::freehand; }

    DrawnClip drawing() const { return processor->getDrawn (0); }
    // Evaluates the stored curve, so the check covers the shape of a segment and not just its
    // points.
    double valueAt (double x) const { return edits::detail::valueAt (drawing(), x); }

    /** A stroke through the points with the pencil on, in the given mode. */
    void stroke (ui::GridEditor& e, mac::PencilMode mode, std::initializer_list<juce::Point<float>> path, int mods = 0)
    {
        mac::pencilMode = mode;
        e.setPencil (true);
        // The path needs at least one point, since the first is read without a check. With exactly
        // one, the stroke is a press and a release in place.
        const auto first = *path.begin();
        std::vector<juce::Point<float>> rest (path.begin() + 1, path.end());
        press (e, first, mods);
        for (const auto& p : rest)
            dragTo (e, p, mods);
        releaseAt (e, rest.empty() ? first : rest.back(), mods);
    }

    void click (ui::GridEditor& e, juce::Point<float> p, int mods = 0)
    {
        press (e, p, mods);
        releaseAt (e, p, mods);
    }

    void expectStatus (const ui::GridEditor& e, const juce::String& text, bool warning)
    {
        EXPECT_EQ (e.statusText(), text);
        EXPECT_EQ (e.statusIsWarning(), warning);
    }

    int toolChanges = 0;
};

TEST_F (GridEditorTools, PencilAndStampExcludeEachOther)
{
    lane.setPencil (true);
    EXPECT_TRUE (lane.pencil);
    EXPECT_EQ (lane.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    lane.setStampShape (Shape::sine, true);
    EXPECT_FALSE (lane.pencil);
    ASSERT_TRUE (lane.stampShape);
    EXPECT_EQ (*lane.stampShape, Shape::sine);
    EXPECT_TRUE (lane.stampFalling);
    // Switching the pencil off puts away the stamp as well, although the pencil was already off.
    lane.setPencil (false);
    EXPECT_FALSE (lane.stampShape);
    EXPECT_EQ (lane.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // Three calls, three notices: arming the stamp drops the pencil too, but that counts as one
    // change.
    EXPECT_EQ (toolChanges, 3);
}

struct PencilCase
{
    const char* name;
    mac::PencilMode mode;
    bool snapOn;
    int mods;
    const char* status;
};

TEST_F (GridEditorTools, ADiagonalStrokeInEachModeOnBothLayers)
{
    // 2 bars of 4/4: the 1/4 snap is 1/8 of the clip.
    const std::vector<PencilCase> cases {
        { "steps on the grid", mac::PencilMode::stepsOnGrid, true, 0, "Drew steps on the grid" },
        { "lines on the grid", mac::PencilMode::linesOnGrid, true, 0, "Drew lines on the grid" },
        { "lines without a grid draw freehand", mac::PencilMode::linesOnGrid, false, 0, "Drew 2 points" },
        { "Shift leaves the grid", mac::PencilMode::stepsOnGrid, true, kShift, "Drew 2 points" },
        { "freehand", mac::PencilMode::freehand, true, 0, "Drew 2 points" },
        { "smooth", mac::PencilMode::smooth, true, 0, "Drew 2 points in curves" },
        { "a stored mode of 4 is freehand", (mac::PencilMode) 4, true, 0, "Drew 2 points" },
    };
    // The strokes are given in pixels and read back from displayed(), so the same numbers hold for
    // the lane and the tempo layer.
    for (auto* e : { &lane, &tempo })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.name) + (e == &lane ? " on the lane" : " on the tempo layer"));
            e->setSlot (0);
            e->setSnap (c.snapOn ? 2 : 0, 0, false, false);
            // Both curves are reset in each round, or a stroke would land on the result of the one
            // before.
            processor->setDrawn (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
            processor->setTempo (0, {});
            e->refresh();
            processor->undoSessionsLocked().clearHistory();
            stroke (*e, c.mode, { at (0.25, 20), at (0.5, 60), at (0.75, 100) }, c.mods);
            // The stroke is a straight line, so its three stops come down to the two end points
            // wherever the text counts them.
            expectStatus (*e, c.status, false);
            EXPECT_EQ (undoDepth(), 1);
            EXPECT_FALSE (e->stroking);
            EXPECT_TRUE (e->strokeColumns.empty());
            EXPECT_EQ (e->numSelected(), 0);
            const auto shown = e->displayed();
            if (c.mode == mac::PencilMode::stepsOnGrid && c.mods == 0)
            {
                // Hold steps one grid cell each, at the value in each cell's middle.
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.30), 30.0, 1.0);
                // The stroke follows 160 * x - 20. The cell from 0.25 to 0.375 has its middle at
                // 0.3125, which gives 30, and 0.36 lies in the same cell and so has the same
                // value. The next two cells have their middles at 0.4375 and 0.5625, which gives
                // 50 and 70.
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.36), 30.0, 1.0);
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.45), 50.0, 1.0);
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.55), 70.0, 1.0);
            }
            else
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.5), 60.0, 1.0);
            // The tempo curve was emptied before the stroke, so it has no earlier value to compare
            // with.
            if (e == &lane)
            {
                EXPECT_NEAR (edits::detail::valueAt (shown, 0.1), 0.0, 0.01) << "the curve before the stroke stays";
            }
        }
}

TEST_F (GridEditorTools, AStrokeNearThePlotsEdgeStartsAtTheViewsStart)
{
    lane.setSnap (0, 0, false, false);
    // 3 px inside the plot's left edge, flat at 80, to the middle.
    stroke (lane, mac::PencilMode::freehand, { { 39.0f, at (0, 80).y }, at (0.5, 80) });
    // The stroke began 3 px in, yet the curve is at 80 from 0 on. Without the pull to the edge a
    // sliver of the old curve would be left there.
    EXPECT_NEAR (valueAt (0.0), 80.0, 0.01);
    EXPECT_NEAR (valueAt (0.25), 80.0, 0.01);

    // Zoomed in, the edge is the visible window's start; 10 px inside it is not snapped.
    lane.setView (0.5, 1.0);
    // Here at (0.5, 30) is the middle of the plot and not of the clip. With the view from 0.5 to
    // 1, it stands for 0.75.
    stroke (lane, mac::PencilMode::freehand, { { 39.0f, at (0, 30).y }, at (0.5, 30) });
    EXPECT_NEAR (valueAt (0.5), 30.0, 0.01);
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
    lane.setSlot (0);
    stroke (lane, mac::PencilMode::freehand, { { 46.0f, at (0, 30).y }, at (0.5, 30) });
    EXPECT_NEAR (valueAt (0.005), 0.0, 0.01);
}

TEST_F (GridEditorTools, AStrokeEndingNearThePlotsRightEdgeRunsToTheViewsEnd)
{
    lane.setSnap (0, 0, false, false);
    // The plot's right edge is at x 584, its last column 547: a stroke whose last column is one of
    // the last seven (541 to 547) is taken to the edge, one column further in is left where it ends.
    const struct
    {
        float endX;
        bool reachesEdge;
    } cases[] = { { 583.0f, true }, { 577.0f, true }, { 576.0f, false }, { 574.0f, false } };
    // The column is the pixel less the plot's left edge at 36: 577 gives 541, the first of the
    // last seven, and 576 gives 540, which is one too early.
    for (const auto& c : cases)
    {
        drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
        lane.setSlot (0);
        stroke (lane, mac::PencilMode::freehand, { at (0.5, 80), { c.endX, at (1, 80).y } });
        EXPECT_NEAR (valueAt (0.75), 80.0, 0.01) << c.endX;
        // The old end point at 0 survives when the stroke stops short of the edge.
        EXPECT_NEAR (valueAt (1.0), c.reachesEdge ? 80.0 : 0.0, 0.01) << c.endX;
    }

    // Zoomed in, the edge is the visible window's end.
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 1, 0 } }));
    lane.setSlot (0);
    lane.setView (0.0, 0.5);
    stroke (lane, mac::PencilMode::freehand, { at (0.5, 30), { 581.0f, at (1, 30).y } });
    // The release at 581 px lies at about 0.4973 of the clip, so a value of 30 at 0.4995 can only
    // come from the run to the edge. 0.5 itself is avoided because the curve jumps back there.
    EXPECT_NEAR (valueAt (0.4995), 30.0, 0.01) << "the stroke runs to the window's end";
    EXPECT_NEAR (valueAt (0.75), 0.0, 0.01) << "the curve past the window stays";
}

TEST_F (GridEditorTools, TheBudgetCountsThePointsOutsideTheStroke)
{
    lane.setSnap (0, 0, false, false);
    // Fills the part before 0.4 and adds the end point, which makes exactly the given number of
    // points, none of them under the stroke. The values alternate between 0 and 10, so no three
    // neighbours lie on a line.
    const auto crowded = [&] (int outside)
    {
        DrawnClip clip;
        for (int i = 0; i < outside - 1; ++i)
            clip.add ({ 0.4f * (float) i / (float) (outside - 1), (float) (i % 2) * 10.0f });
        clip.add ({ 1.0f, 0.0f });
        drawnSlot (0, clip);
        lane.setSlot (0);
        processor->undoSessionsLocked().clearHistory();
    };
    const auto zigzag =
        std::initializer_list<juce::Point<float>> { at (0.5, 20), at (0.55, 100), at (0.6, 20), at (0.65, 100),
                                                    at (0.7, 20), at (0.75, 100), at (0.8, 20) };
    // 250 points leave room for six, fewer than the seven corners of the zigzag, so the stroke has
    // to be simplified to fit. The size must grow by more than one point yet stay within 256.
    crowded (250);
    stroke (lane, mac::PencilMode::freehand, zigzag);
    EXPECT_TRUE (lane.statusText().startsWith ("Drew "));
    EXPECT_FALSE (lane.statusIsWarning());
    EXPECT_EQ (undoDepth(), 1);
    EXPECT_GT (drawing().size(), 251u);
    EXPECT_LE (drawing().size(), 256u);

    // These leave room for three points and for one, too few for the zigzag. The stroke is then
    // refused as a whole, with no undo step, and isn't drawn in part.
    for (const auto outside : { 253, 255 })
    {
        crowded (outside);
        const auto before = drawing();
        stroke (lane, mac::PencilMode::smooth, zigzag);
        expectStatus (lane, "Nothing drawn: the drawing has no room left for it", true);
        EXPECT_EQ (drawing(), before);
        EXPECT_EQ (undoDepth(), 0);
    }
}

TEST_F (GridEditorTools, AClickWithThePencilDrawsNothing)
{
    // A path of one point is a click. It must not leave a step that undoes nothing.
    stroke (lane, mac::PencilMode::freehand, { at (0.5, 60) });
    EXPECT_EQ (lane.statusText(), "");
    EXPECT_EQ (undoDepth(), 0);
    EXPECT_EQ (drawing(), pointsAt ({ { 0, 0 }, { 1, 0 } }));
}

TEST_F (GridEditorTools, AClickStampIsOneGridStepAndTheFullHeight)
{
    lane.setSnap (3, 0, false, false); // 1/8: 1/16 of the clip
    lane.setStampShape (Shape::line, false);
    // Without a remembered size the stamp is one step wide, 0.25 to 0.3125, and rises from the
    // clicked value of 20 to the top at 127.
    click (lane, at (0.25, 20));
    expectStatus (lane, "Stamped: Line (rising)", false);
    EXPECT_EQ (undoDepth(), 1);
    EXPECT_NEAR (valueAt (0.25 + 1e-4), 20.0, 0.2);
    EXPECT_NEAR (valueAt (0.3125 - 1e-4), 127.0, 0.3); // then back to the curve
    // The marker moves to the end of the stamp.
    EXPECT_NEAR (lane.marker, 0.3125, 1e-6);
    EXPECT_GE (lane.numSelected(), 2);

    // A second click at the same spot chains on: it starts where the first ended, from 20.
    click (lane, at (0.25, 20));
    EXPECT_EQ (undoDepth(), 2);
    // The second stamp starts at 0.3125 although the click was at 0.25, and ends one step on, at
    // 0.3125 + 0.0625 = 0.375.
    EXPECT_NEAR (lane.stampEnd, 0.375, 1e-9);
    EXPECT_NEAR (valueAt (0.3125 + 1e-4), 20.0, 0.3);
    EXPECT_NEAR (valueAt (0.375 - 1e-4), 127.0, 0.3);
    // The first stamp must be untouched by the second. 0.3 is 0.05 / 0.0625 = 0.8 of the way along
    // it, so the value is 80 % of 127 and 20 % of 20, about 105.6.
    EXPECT_NEAR (valueAt (0.3), 127.0 * 0.8 + 20 * 0.2, 0.5);
}

TEST_F (GridEditorTools, APeriodicStampHasOneCyclePerSnapStep)
{
    lane.setStampShape (Shape::sine, false);
    lane.setSnap (2, 0, false, false); // 1/8 of the clip
    // The drag is 0.5 wide and a step is 0.125, so there are four cycles. The height of 100 - 20 =
    // 80 is kept with the width as the size for later clicks.
    gesture (lane, at (0.25, 20), { at (0.4, 60), at (0.75, 100) });
    expectStatus (lane, "Stamped: Sine (rising), 4 cycles", false);
    EXPECT_TRUE (lane.stampSized);
    EXPECT_NEAR (lane.stampWidth, 0.5, 1e-9);
    EXPECT_NEAR (lane.stampHeight, 80.0f, 0.01f);

    // Without a grid there is no step to count cycles by, so the shape goes in once and the text
    // names no number.
    lane.setSnap (0, 0, false, false);
    gesture (lane, at (0.25, 20), { at (0.75, 100) });
    expectStatus (lane, "Stamped: Sine (rising)", false);
    EXPECT_EQ (undoDepth(), 2);
}

TEST_F (GridEditorTools, ADragStampRisesOrFollowsTheDragWithOption)
{
    lane.setSnap (2, 0, false, false);
    lane.setStampShape (Shape::line, false);
    // Dragged right and down, without Option: still rising, from low to high.
    gesture (lane, at (0.25, 100), { at (0.5, 20) });
    expectStatus (lane, "Stamped: Line (rising)", false);
    EXPECT_NEAR (valueAt (0.25 + 1e-5), 20.0, 0.2);
    EXPECT_NEAR (valueAt (0.5 - 1e-5), 100.0, 0.2);
    // The one notice is from arming the shape: a drag without Option leaves the direction alone.
    EXPECT_EQ (toolChanges, 1);

    // With Option the drag decides: right and down falls, and the armed direction follows.
    gesture (lane, at (0.5, 100), { at (0.75, 20) }, kAlt);
    expectStatus (lane, "Stamped: Line (falling)", false);
    EXPECT_TRUE (lane.stampFalling);
    // Option turned the armed direction from rising to falling, and that is a change the tool
    // buttons need to hear of.
    EXPECT_EQ (toolChanges, 2);
    EXPECT_NEAR (valueAt (0.5 + 1e-5), 100.0, 0.2);
    EXPECT_NEAR (valueAt (0.75 - 1e-5), 20.0, 0.2);

    // Dragged leftwards and up with Option: the left end is the release, so it falls from there.
    gesture (lane, at (0.75, 30), { at (0.625, 90) }, kAlt);
    EXPECT_TRUE (lane.stampFalling);
    EXPECT_NEAR (valueAt (0.625 + 1e-5), 90.0, 0.2);
    EXPECT_EQ (undoDepth(), 3);

    // A remembered size: the next click is as wide and as high as the last drag.
    click (lane, at (0.0, 100));
    // The last drag was 0.125 wide and 60 high. The click at (0, 100) is away from its end, so it
    // doesn't chain on, and the falling line goes from 100 to 40.
    EXPECT_NEAR (lane.stampEnd, 0.125, 1e-9);
    EXPECT_NEAR (valueAt (0.125 - 1e-5), 100.0 - 60.0, 0.2);
}

TEST_F (GridEditorTools, StampsAreCutAtTheEndAndRefusedThere)
{
    lane.setSnap (2, 0, false, false);
    lane.setStampShape (Shape::line, false);
    // Shift keeps the start at 0.95, off the grid. One step of 0.125 would end at 1.075, so the
    // stamp is cut at 1.
    click (lane, at (0.95, 0), kShift);
    expectStatus (lane, "Stamped: Line (rising), cut at the end", true);
    EXPECT_EQ (undoDepth(), 1);
    const auto before = drawing();
    // Chained on, the next stamp would start past the end.
    click (lane, at (0.95, 0), kShift);
    expectStatus (lane, "Nothing stamped: that's the end of the automation", true);
    // A refused stamp leaves both the curve and the undo history alone.
    EXPECT_EQ (drawing(), before);
    EXPECT_EQ (undoDepth(), 1);
}

TEST_F (GridEditorTools, AStampThatDoesNotFitSaysSo)
{
    DrawnClip full;
    // 254 points crowd into the first fifth and one closes the curve, 255 in all, so there is room
    // for a single point more.
    for (int i = 0; i < 254; ++i)
        full.add ({ 0.2f * (float) i / 253.0f, 10.0f });
    full.add ({ 1.0f, 10.0f });
    drawnSlot (0, full);
    lane.setSlot (0);
    lane.setSnap (2, 0, false, false);
    lane.setStampShape (Shape::sine, false);
    gesture (lane, at (0.25, 20), { at (0.75, 100) });
    expectStatus (lane, "Nothing stamped: 4 cycles won't fit, as a drawing holds 256 points at most", true);
    // A line has no cycles, so the reason is given without a number of them.
    lane.setStampShape (Shape::line, false);
    gesture (lane, at (0.25, 20), { at (0.75, 100) });
    expectStatus (lane, "Nothing stamped: a drawing holds 256 points at most", true);
    EXPECT_EQ (drawing(), full);
}

TEST_F (GridEditorTools, InsertShapeFillsTheSelection)
{
    drawnSlot (0, pointsAt ({ { 0, 64 }, { 0.25f, 64 }, { 0.75f, 64 }, { 1, 64 } }));
    lane.setSlot (0);
    lane.setSnap (2, 0, false, false);
    processor->undoSessionsLocked().clearHistory();

    // One point has no length in time, so there is nothing to fill. The answer is a hint and not a
    // warning.
    lane.select (1, 1);
    EXPECT_FALSE (lane.canInsertShape());
    lane.insertShape (Shape::line, false);
    expectStatus (lane, "Insert Shape fills a selection that spans some time", false);
    EXPECT_EQ (undoDepth(), 0);

    // A flat selection: the full band.
    lane.select (1, 2);
    EXPECT_TRUE (lane.canInsertShape());
    lane.insertShape (Shape::line, false);
    expectStatus (lane, "Inserted: Line (rising)", false);
    // Both selected points are at 64, so the selection has no height of its own, and a line
    // squeezed into it would be flat. That is why it runs from 0 to 127.
    EXPECT_NEAR (valueAt (0.25 + 1e-5), 0.0, 0.1);
    EXPECT_NEAR (valueAt (0.75 - 1e-5), 127.0, 0.1);
    EXPECT_EQ (undoDepth(), 1);

    // A periodic shape: one cycle per snap step, over the selection's own band now.
    lane.insertShape (Shape::sine, true);
    expectStatus (lane, "Inserted: Sine (falling), 4 cycles", false);
    EXPECT_EQ (undoDepth(), 2);
}

TEST_F (GridEditorTools, InsertShapeNeedsTimeBetweenTheEnds)
{
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.5f, 10 }, { 0.5f, 90 }, { 1, 0 } }));
    lane.setSlot (0);
    // Two points are selected, but both are at 0.5. The test is thus about the time between the
    // ends and not the number of points.
    lane.select (1, 2);
    EXPECT_FALSE (lane.canInsertShape());
    // The linked shapes take another entry point, which has to refuse with the same text.
    lane.insertLinked (shapes::Linked::adsr);
    expectStatus (lane, "Insert Shape fills a selection that spans some time", false);
}

TEST_F (GridEditorTools, ARampToTheCurveEndsOnTheCurve)
{
    drawnSlot (0, pointsAt ({ { 0, 0 }, { 0.25f, 25 }, { 0.5f, 50 }, { 1, 100 } }));
    lane.setSlot (0);
    processor->undoSessionsLocked().clearHistory();
    lane.select (1, 2);
    lane.insertLinked (shapes::Linked::rampUpTo);
    expectStatus (lane, "Inserted: Ramp Up to the Curve", false);
    EXPECT_NEAR (valueAt (0.25 + 1e-5), 0.0, 0.1);
    // The ramp starts at 0 but ends on the value the curve has at the end of the selection, 50, so
    // it joins up with what follows.
    EXPECT_NEAR (valueAt (0.5), 50.0, 0.01);
    EXPECT_NEAR (valueAt (0.5 + 1e-4), 50.02, 0.05) << "no jump after the selection";
    EXPECT_EQ (undoDepth(), 1);
}

} // namespace

namespace
{
TEST_F (GridEditorTools, AnUprightDragTakesTheRememberedOrDefaultWidth)
{
    lane.setSnap (2, 0, false, false); // 1/8 of the clip
    lane.setStampShape (Shape::line, false);
    // Goes straight up, so the drag gives a height but no width. The width falls back to one step,
    // 0.125, which puts the end at 0.625, while the top is the released value of 90.
    gesture (lane, at (0.5, 20), { at (0.5, 60), at (0.5, 90) });
    expectStatus (lane, "Stamped: Line (rising)", false);
    EXPECT_NEAR (lane.stampEnd, 0.625, 1e-9);
    EXPECT_NEAR (valueAt (0.625 - 1e-5), 90.0, 0.2);
    EXPECT_TRUE (lane.stampSized);
    EXPECT_NEAR (lane.stampWidth, 0.125, 1e-9);

    // Zoomed in with the snap off, the default is a sixteenth of the visible window.
    lane.stampSized = false;
    lane.setSnap (0, 0, false, false);
    lane.setView (0.0, 0.5);
    // planStamp() is called without a press, so the anchor it measures from is set by hand, in
    // clip positions and not in pixels.
    lane.stampAnchorX = lane.pxToX (at (0.5, 90).x);
    const auto plan = lane.planStamp (at (0.5, 90), true, false, false);
    // Half the clip is visible, so a sixteenth of the window is 0.03125 of the clip.
    EXPECT_NEAR (plan.end - plan.start, 0.5 / 16.0, 1e-9);
}
} // namespace
