/*
 * Checks what the curve editor holds and works out by itself: pixel mapping, view window,
 * snapping, tempo conversion, texts, status line and repaints. The usual path is to write
 * parameters or curves to the processor, let setSlot or refresh carry them into the editor, and
 * then read the editor's members. The lane and tempo layers share one axis of 0 to 127; the tempo
 * layer spreads the slot's tempo range over it and stores shares of the base tempo.
 */
#include "EditorFixture.h"
#include "consoles/ConsoleTestSupport.h"
#include "consoles/ValueLaws.h"

#include <cmath>
#include <limits>

using namespace vlm;
using Layer = ui::GridEditor::Layer;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GridEditorModel : public test::EditorFixture
{
protected:
    /** A slot whose tempo curve spans 0.5..2.0 of its Tempo. */
    void wideTempo (int slot, float bpm)
    {
        processor->setParam (slot, Field::bpm, bpm);
        // With this range lane value v stands for the share 0.5 + v * 1.5 / 127, so 0 is half the
        // tempo and 127 twice it.
        processor->setTempoRange (slot, { 0.5f, 2.0f });
        tempo.setSlot (slot);
    }
};

TEST_F (GridEditorModel, StartsWithTheInitialState)
{
    ui::GridEditor fresh (*processor, Layer::lane);
    EXPECT_EQ (fresh.slot, 0);
    EXPECT_EQ (fresh.snapMusical, 2);
    EXPECT_EQ (fresh.snapSeconds, 3);
    EXPECT_EQ (fresh.settings.timeMode, 2);
    EXPECT_EQ (fresh.settings.duration, 2.0);
    EXPECT_EQ (fresh.settings.tempo, 120.0);
    EXPECT_EQ (fresh.settings.endValue, 127.0);
    EXPECT_EQ (fresh.stored.count, 0u);
    EXPECT_EQ (fresh.playProgress, -2.0f);
    EXPECT_EQ (fresh.playValue, -2);
    EXPECT_EQ (fresh.viewStart, 0.0);
    EXPECT_EQ (fresh.viewEnd, 1.0);
    EXPECT_EQ (fresh.hover, (ui::GridEditor::Hit { ui::GridEditor::HitKind::none, -1 }));
    EXPECT_FALSE (fresh.gestureOpen);
    EXPECT_TRUE (fresh.getWantsKeyboardFocus());
    EXPECT_EQ (ui::GridEditor (*processor, 1).layer, Layer::tempo);
}

TEST_F (GridEditorModel, CoordinatesMapThePlotBothWays)
{
    lane.setSlot (0);
    EXPECT_EQ (lane.plot(), juce::Rectangle<float> (36, 32, 548, 224));
    EXPECT_EQ (lane.overview(), juce::Rectangle<float> (36, 278, 548, 12));

    // The pixel is 36 + (x - start) / (end - start) * 548. In the view 0.25 to 0.75, x = 0 gives
    // 36 - 274 = -238: places outside the view are not clamped.
    const std::tuple<double, double, double, float> xs[] = {
        // view start, end, x, pixel
        { 0, 1, 0, 36 },          { 0, 1, 1, 584 },          { 0, 1, 0.5, 310 },      { 0.25, 0.75, 0.5, 310 },
        { 0.25, 0.75, 0.25, 36 }, { 0.25, 0.75, 0.75, 584 }, { 0.25, 0.75, 0, -238 },
    };
    for (const auto& [start, end, x, px] : xs)
    {
        lane.setView (start, end);
        EXPECT_FLOAT_EQ (lane.xToPx (x), px) << x;
        if (px >= 36 && px <= 584)
        {
            EXPECT_NEAR (lane.pxToX (px), x, 1e-9) << px;
        }
    }
    lane.setView (0.25, 0.75);
    // Pixel 0 lies left of the plot and gives about 0.217, outside the view but inside the clip.
    EXPECT_NEAR (lane.pxToX (0), 0.25 - 0.5 * 36 / 548, 1e-12) << "held to the clip, not to the view";
    EXPECT_EQ (lane.pxToX (-10000), 0.0);
    EXPECT_EQ (lane.pxToX (10000), 1.0);
    EXPECT_EQ (lane.overviewToX (310), 0.5);
    EXPECT_EQ (lane.overviewToX (-50), 0.0);
    EXPECT_EQ (lane.overviewToX (9999), 1.0);

    // Values grow upwards while pixels grow downwards: 63.5 is half of 127 and lands at 256 - 112
    // = 144.
    const std::tuple<double, float> vs[] = { { 0, 256 }, { 127, 32 }, { 63.5, 144 } };
    for (const auto& [v, py] : vs)
    {
        EXPECT_FLOAT_EQ (lane.vToPx (v), py);
        EXPECT_NEAR (lane.pxToV (py), v, 1e-9);
    }
    EXPECT_EQ (lane.pxToV (400), 0.0);
    EXPECT_EQ (lane.pxToV (-400), 127.0);
}

TEST_F (GridEditorModel, APlotWithoutAreaGivesFiniteValues)
{
    // Sizes too small to leave the plot an area, where dividing by its width or height could give
    // infinity or NaN.
    for (const auto& [w, h] : { std::pair { 40, 50 }, std::pair { 0, 0 }, std::pair { 600, 60 } })
    {
        lane.setSize (w, h);
        EXPECT_GE (lane.plot().getWidth(), 0.0f);
        EXPECT_GE (lane.plot().getHeight(), 0.0f);
        // A NaN pixel needs care of its own, since comparisons with NaN are false and a plain
        // clamp lets it through.
        for (const auto px : { 0.0f, 36.0f, 100.0f, std::numeric_limits<float>::quiet_NaN() })
        {
            EXPECT_TRUE (std::isfinite (lane.pxToX (px))) << w << "x" << h;
            EXPECT_TRUE (std::isfinite (lane.pxToV (px))) << w << "x" << h;
            EXPECT_TRUE (std::isfinite (lane.overviewToX (px))) << w << "x" << h;
        }
    }
}

TEST_F (GridEditorModel, SetViewClampsToTheSlotsMinimumSpanAndTellsTheOwner)
{
    drawnSlot (0, test::clipOf ({ 0, 127 }), 4.0f);
    lane.setSlot (0);
    int told = 0;
    lane.onViewChanged = [&] { ++told; };

    // The end lies before the start, so the start is kept and the end moves to the minimum span.
    // Four bars hold 16 quarter notes and the minimum is one of them: 0.2 + 1 / 16 = 0.2625.
    lane.setView (0.2, 0.1);
    // Durations are stored as floats: the spans follow the stored length.
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.2);
    EXPECT_NEAR (lane.viewEnd, 0.2 + 1.0 / 16, 1e-6);
    EXPECT_EQ (told, 1);
    lane.setView (0.2, 0.1);
    EXPECT_EQ (told, 1) << "an unchanged window is not told";
    // The asked span of 0.25 is kept and the window is pushed back to end at 1.0.
    lane.setView (0.95, 1.2);
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.75);
    EXPECT_DOUBLE_EQ (lane.viewEnd, 1.0);
    EXPECT_EQ (told, 2);

    // Shorter slot: the poll re-clamps the window to the new minimum span of one quarter note.
    processor->setParam (0, Field::len, 1.0f);
    // The editor has not polled yet, so it still allows the span of the four-bar slot. After
    // refresh one quarter note is a quarter of the clip, and the end moves to 0.2 + 0.25 = 0.45.
    lane.setView (0.2, 0.2 + 1.0 / 16);
    told = 0;
    lane.refresh();
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.2);
    EXPECT_NEAR (lane.viewEnd, 0.45, 1e-6);
    EXPECT_EQ (told, 1);
}

TEST_F (GridEditorModel, ZoomKeepsThePointersPlaceAndIgnoresBadFactors)
{
    drawnSlot (0, test::clipOf ({ 0, 127 }), 4.0f);
    lane.setSlot (0);
    int told = 0;
    lane.onViewChanged = [&] { ++told; };

    // Both distances from the pointer are halved: 0.2 - 0.2 / 2 = 0.1 and 0.2 + 0.8 / 2 = 0.6.
    lane.zoomBy (2.0, 0.2);
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.1);
    EXPECT_DOUBLE_EQ (lane.viewEnd, 0.6);
    // A zero, negative, infinite or NaN factor leaves the window alone and the owner untold, so
    // the count stays at 1.
    for (const auto bad : { 0.0, -2.0, kInf, kNaN })
        lane.zoomBy (bad, 0.3);
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.1);
    EXPECT_EQ (told, 1);
    lane.zoomBy (1000.0, 0.6);
    EXPECT_NEAR (lane.viewEnd - lane.viewStart, 1.0 / 16, 1e-6);
    lane.zoomBy (0.001, 0.6);
    EXPECT_DOUBLE_EQ (lane.viewStart, 0.0);
    EXPECT_DOUBLE_EQ (lane.viewEnd, 1.0);
}

TEST_F (GridEditorModel, SnapsPositionsByTheChosenGrid)
{
    processor->setParam (0, Field::mode, 1.0f);
    processor->setParam (0, Field::len, 4.0f);
    lane.setSlot (0);
    // In this mode the length of 4 counts quarter notes, so a quarter is 0.25 of the clip; a
    // triplet is 2/3 of that and a dotted step 3/2. A bar fills the clip and ignores the triplet
    // flag, and index 0 means no grid.
    const std::tuple<int, bool, bool, double> cases[] = {
        { 2, false, false, 0.25 }, { 2, true, false, 1.0 / 6 }, { 2, false, true, 0.375 },
        { 1, true, false, 1.0 },   { 0, false, false, 0.0 },    { 4, false, false, 0.0625 },
    };
    for (const auto& [index, trip, dot, step] : cases)
    {
        lane.setSnap (index, 0, trip, dot);
        EXPECT_NEAR (lane.snapStepX(), step, 1e-6) << index << trip << dot;
    }
    lane.setSnap (2, 0, false, true);
    lane.setSnap (2, 0, true, false);
    EXPECT_TRUE (lane.dotted) << "a triplet leaves the dotted flag as it was";
    // Turning both flags off does clear the dotted one; with it the step would be 0.375 and not
    // 0.25.
    lane.setSnap (2, 0, false, false);
    EXPECT_NEAR (lane.snapX (0.3, false), 0.25, 1e-6);
    // Passing true skips the grid but still holds the result within the clip, as 1.3 shows.
    EXPECT_DOUBLE_EQ (lane.snapX (0.3, true), 0.3);
    EXPECT_DOUBLE_EQ (lane.snapX (1.3, true), 1.0);

    processor->setParam (0, Field::mode, 0.0f);
    processor->setParam (0, Field::len, 2.0f);
    lane.refresh();
    // In seconds mode the second index counts: 4 is a tenth of a second, 0.1 / 2 = 0.05 of the
    // clip. The minimum span is a quarter of a second, 0.25 / 2 = 0.125.
    lane.setSnap (2, 4, false, false);
    EXPECT_NEAR (lane.snapStepX(), 0.05, 1e-6);
    EXPECT_NEAR (lane.minSpan(), 0.125, 1e-6);
    EXPECT_EQ (ui::GridEditor::snapNames (true).joinIntoString (","), "OFF,BAR,1/4,1/8,1/16,1/32,1/64");
    EXPECT_EQ (ui::GridEditor::snapNames (false).joinIntoString (","), "OFF,1 S,1/2 S,1/4 S,1/10 S");
}

TEST_F (GridEditorModel, SnapValueRoundsLaneUnitsOrWholeBpm)
{
    lane.setSlot (0);
    // The half rounds up, values outside 0 to 127 are clamped, and NaN becomes 0 instead of
    // spreading into the drawing.
    const std::tuple<double, double> laneCases[] = { { 63.4, 63 }, { 63.5, 64 }, { -3, 0 }, { 200, 127 }, { kNaN, 0 } };
    for (const auto& [v, snapped] : laneCases)
        EXPECT_EQ (lane.snapValue (v), snapped) << v;
    EXPECT_EQ (lane.valueStep(), 1.0);

    wideTempo (0, 120.8f);
    const auto b = tempo.baseBpm();
    const auto laneOfBpm = [b] (double bpm) { return (bpm / b - 0.5) * 127.0 / 1.5; };
    EXPECT_NEAR (tempo.bpmOf (0), 0.5 * b, 1e-9);
    EXPECT_NEAR (tempo.laneOf (b), laneOfBpm (b), 1e-9);
    // 126.8 is a share of about 1.998, or 241.3 BPM, which rounds to 241. The top of the range is
    // 241.6 and would round to 242, which the range cannot hold.
    EXPECT_NEAR (tempo.snapValue (126.8), laneOfBpm (241), 1e-9);
    EXPECT_NEAR (tempo.snapValue (10), laneOfBpm (std::round (tempo.bpmOf (10))), 1e-9);
    EXPECT_EQ (tempo.snapValue (127), 127.0) << "242 BPM lies above the range: the value stays";
    EXPECT_NEAR (tempo.valueStep(), laneOfBpm (b + 1) - laneOfBpm (b), 1e-9);
}

TEST_F (GridEditorModel, BaseTempoFollowsTheHostInTheSlotsBeatUnit)
{
    processor->setParam (3, Field::bpm, 90.0f);
    processor->setParam (3, Field::beat, 3.0f);
    processor->setParam (3, Field::tsrc, 1.0f);
    tempo.setSlot (3);
    // The host counts quarter notes and beat 3 is a dotted quarter, so 120 becomes 120 / 1.5 = 80
    // and 60 becomes 40. For a host tempo of 0, -4 or 10000 the slot's own 90 is used.
    const std::tuple<double, double> cases[] = { { 120, 80 }, { 0, 90 }, { 10000, 90 }, { -4, 90 }, { 60, 40 } };
    for (const auto& [host, base] : cases)
    {
        processor->setHostTempo (host);
        EXPECT_DOUBLE_EQ (tempo.baseBpm(), base) << host;
    }
    processor->setParam (3, Field::tsrc, 0.0f);
    processor->setHostTempo (120);
    EXPECT_DOUBLE_EQ (tempo.baseBpm(), 90.0);
    lane.setSlot (3);
    EXPECT_DOUBLE_EQ (lane.settings.tempo, 90.0);
}

TEST_F (GridEditorModel, UntouchedTempoPointsKeepTheirStoredShareExactly)
{
    // Such shares need not survive the way to lane values and back in float. An exactly equal
    // result shows that unmoved points keep their stored share instead of being computed anew.
    DrawnClip curve = pointsAt ({ { 0.0f, 1.037f }, { 0.3f, 0.713f }, { 1.0f, 1.2345f } });
    processor->setTempo (2, curve);
    tempo.setSlot (2);
    const auto stored = processor->getTempo (2);
    auto shown = tempo.displayed();
    ASSERT_EQ (shown.count, 3u);

    auto back = tempo.toShares (shown, tempo.tempoFrame());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ (back.points[i].value, stored.points[i].value) << i;

    const auto range = processor->getTempoRange (2);
    // 63.5 is the middle of the axis, so this point alone gets a new share, the middle of the
    // range.
    shown.points[1].value = 63.5f;
    back = tempo.toShares (shown, tempo.tempoFrame());
    EXPECT_EQ (back.points[0].value, stored.points[0].value);
    EXPECT_FLOAT_EQ (back.points[1].value, (float) (63.5 * (range.high - range.low) / 127.0 + range.low));
    EXPECT_EQ (back.points[2].value, stored.points[2].value);
}

TEST_F (GridEditorModel, TheFirstTempoPointIsPinnedOnlyWhileTheSlotFollowsTheHost)
{
    processor->setTempo (1, pointsAt ({ { 0, 1 }, { 0.5f, 1.1f }, { 1, 1 } }));
    tempo.setSlot (1);
    lane.setSlot (1);
    EXPECT_FALSE (tempo.pinned (0));
    EXPECT_EQ (tempo.scope().count(), 0u);

    processor->setParam (1, Field::tsrc, 1.0f);
    tempo.refresh();
    EXPECT_TRUE (tempo.pinned (0));
    EXPECT_FALSE (tempo.pinned (1));
    EXPECT_FALSE (lane.pinned (0));
    // Bit i stands for point i: with nothing selected the scope is every point but the pinned one,
    // here 1 and 2.
    EXPECT_EQ (tempo.scope().to_ulong(), 0b110u);
    tempo.selectAll();
    EXPECT_EQ (tempo.selection.to_ulong(), 0b110u);
    tempo.select (0, 0);
    EXPECT_EQ (tempo.scope().to_ulong(), 0b1u) << "a selection is the scope as it is";
}

TEST_F (GridEditorModel, DisplaysTheRampOrTheFlatTempoWhenThereIsNoCurve)
{
    processor->setParam (4, Field::start, 20.0f);
    processor->setParam (4, Field::end, 90.0f);
    processor->setParam (4, Field::curve, 1.0f);
    lane.setSlot (4);
    // Slot 4 has no drawing, so two points are made from the start, end and curve parameters. They
    // are for show only: the lane is not editable, while the flat tempo line below is.
    const auto ramp = lane.displayed();
    ASSERT_EQ (ramp.count, 2u);
    EXPECT_EQ (ramp.points[0].value, 20.0f);
    EXPECT_EQ (ramp.points[1].value, 90.0f);
    EXPECT_EQ (ramp.points[0].shape, 1);
    EXPECT_FALSE (lane.editable());

    tempo.setSlot (4);
    const auto flat = tempo.displayed();
    const auto range = processor->getTempoRange (4);
    ASSERT_EQ (flat.count, 2u);
    EXPECT_FLOAT_EQ (flat.points[0].value, (1.0f - range.low) * 127.0f / (range.high - range.low));
    EXPECT_TRUE (tempo.editable());

    const auto empty = lane.engineClip ({});
    ASSERT_EQ (empty.count, 2u);
    EXPECT_EQ (empty.points[0].y, 20.0);
    EXPECT_EQ (empty.points[1].x, 1.0);
    EXPECT_EQ (empty.points[1].y, 90.0);
}

TEST_F (GridEditorModel, TextsOfValuesAndPositions)
{
    processor->setParam (0, Field::mode, 0.0f);
    processor->setParam (0, Field::len, 2.0f);
    lane.setSlot (0);
    EXPECT_EQ (lane.valueText (63.456), "63.46");
    EXPECT_EQ (lane.valueText (64.0), "64");
    EXPECT_EQ (lane.valueText (107.0, desks::Scale::level), "0 dB");
    EXPECT_FALSE (lane.deskScale().has_value());
    EXPECT_EQ (lane.positionText (0.5), "1.00 s");
    // The typed form is one that positionFromText reads back: 0.5 of 2 seconds is 1 s, and 1 s is
    // 0.5 again. A position before the clip is held to its start.
    EXPECT_EQ (lane.typedPosition (0.5), "1 s");
    EXPECT_EQ (lane.typedPosition (-0.5), "0 s");
    EXPECT_EQ (lane.positionFromText ("1 s"), 0.5);
    EXPECT_FALSE (lane.positionFromText ("soon").has_value());
    EXPECT_EQ (lane.fullText(), "a drawing holds 256 points at most");
    EXPECT_EQ (tempo.fullText(), "a tempo curve holds 64 points at most");

    drawnSlot (1, test::clipOf ({ 0, 127 }), 2.0f);
    lane.setSlot (1);
    EXPECT_EQ (lane.positionText (0.5), "Bar 2  Beat 1");
    EXPECT_EQ (lane.typedPosition (0.5), "2 1 1");
    ASSERT_TRUE (lane.positionFromText ("2 1 1").has_value());
    EXPECT_DOUBLE_EQ (*lane.positionFromText ("2 1 1"), 0.5);

    processor->setParam (1, Field::bpm, 120.0f);
    tempo.setSlot (1);
    EXPECT_EQ (tempo.valueText (tempo.laneOf (120)), "120 BPM");
    processor->setParam (1, Field::beat, 3.0f);
    processor->setParam (1, Field::bpm, 80.0f);
    tempo.refresh();
    EXPECT_EQ (tempo.valueText (tempo.laneOf (80)), "dotted quarter = 80");
    EXPECT_FALSE (tempo.deskScale().has_value());
}

TEST_F (GridEditorModel, AConsoleControlWordsTheLanesValues)
{
    const auto& sq = desks::test::deskById ("ah-sq");
    const auto pick = desks::test::pickByName (sq, "Inputs", 3, "Fader");
    const auto law =
        desks::controlsOf (desks::stripsOf (sq)[(std::size_t) pick.strip])[(std::size_t) pick.control].scale;
    lane.setSlot (0);
    processor->pickDeskControl (0, pick);
    EXPECT_FALSE (lane.deskScale().has_value()) << "no console followed";

    // The same pick gains a scale once a console is followed; the control alone is not enough.
    processor->setDesk (desks::deskIndexOf ("ah-sq"));
    processor->pickDeskControl (0, pick);
    ASSERT_TRUE (lane.deskScale().has_value());
    EXPECT_EQ (*lane.deskScale(), law);
    EXPECT_EQ (lane.valueText (100.0), juce::String::fromUTF8 (desks::valueText (law, 100.0).c_str()));
    EXPECT_TRUE (lane.valueText (100.0).endsWith ("dB")) << lane.valueText (100.0);
    tempo.setSlot (0);
    EXPECT_FALSE (tempo.deskScale().has_value()) << "the tempo layer words tempos";
    processor->setDesk (-1);
}

TEST_F (GridEditorModel, TheStatusLineLivesFourSecondsByItsClock)
{
    lane.setSlot (0);
    lane.say ("Hello", true);
    EXPECT_EQ (lane.statusText(), "Hello");
    EXPECT_TRUE (lane.statusIsWarning());
    // now is the test's clock in milliseconds. After 3999 the text still stands; at exactly 4000
    // the next refresh clears it.
    EXPECT_EQ (lane.statusUntil, now + 4000);
    now += 3999;
    lane.refresh();
    EXPECT_EQ (lane.statusText(), "Hello");
    now += 1;
    lane.refresh();
    EXPECT_TRUE (lane.statusText().isEmpty());
    EXPECT_EQ (lane.statusUntil, 0.0);

    lane.say ("Again", false);
    lane.setSlot (1);
    EXPECT_TRUE (lane.statusText().isEmpty()) << "a new slot starts without a status";
}

TEST_F (GridEditorModel, AnIdlePollRepaintsNothing)
{
    drawnSlot (0, test::clipOf ({ 0, 64, 127 }));
    lane.setSlot (0);
    lane.refresh();
    // Counted after one more refresh, so that anything left over from setSlot is not charged to
    // the idle polls.
    const auto before = lane.getRepaints();
    for (int i = 0; i < 5; ++i)
        lane.refresh();
    EXPECT_EQ (lane.getRepaints(), before);

    lane.select (1, 1);
    const auto selected = lane.getRepaints();
    processor->setDrawn (0, test::clipOf ({ 0, 30, 127 }));
    lane.refresh();
    EXPECT_EQ (lane.getRepaints(), selected + 1);
    EXPECT_EQ (lane.selection.count(), 0u) << "a curve changed from outside drops the selection";
    EXPECT_EQ (lane.stored.points[1].value, 30.0f);

    // refresh polls the key state, so a change is noticed and costs one repaint; setting the same
    // state again costs none.
    optionDown = true;
    lane.refresh();
    EXPECT_TRUE (lane.optionHeld);
    EXPECT_EQ (lane.getRepaints(), selected + 2);
    lane.setOptionHeld (true);
    EXPECT_EQ (lane.getRepaints(), selected + 2);
    lane.setOptionHeld (false);
    EXPECT_EQ (lane.getRepaints(), selected + 3);

    processor->setParam (0, Field::cc, 30.0f);
    lane.refresh();
    EXPECT_EQ (lane.settings.ccNumber, 30);
}

TEST_F (GridEditorModel, FollowKeepsSelectionAndViewWhileSetSlotResets)
{
    drawnSlot (0, test::clipOf ({ 0, 64, 127 }));
    drawnSlot (1, test::clipOf ({ 0, 64, 127 }));
    lane.setSlot (0);
    lane.select (0, 1);
    lane.setView (0.25, 0.5);
    lane.marker = 0.4;
    // followSlot leaves selection and view as they are, whereas setSlot clears the selection, the
    // marker and the view. Both hold the slot within 0 to 255, so 300 becomes 255 and -3 becomes
    // 0.
    lane.followSlot (1);
    EXPECT_EQ (lane.slot, 1);
    EXPECT_EQ (lane.selection.count(), 2u);
    EXPECT_EQ (lane.viewStart, 0.25);
    const auto resets = lane.getViewResets();
    lane.setSlot (300);
    EXPECT_EQ (lane.slot, 255);
    EXPECT_EQ (lane.selection.count(), 0u);
    EXPECT_EQ (lane.marker, 0.0);
    EXPECT_EQ (lane.viewStart, 0.0);
    EXPECT_EQ (lane.viewEnd, 1.0);
    EXPECT_EQ (lane.getViewResets(), resets + 1);
    lane.followSlot (-3);
    EXPECT_EQ (lane.slot, 0);
}

} // namespace
