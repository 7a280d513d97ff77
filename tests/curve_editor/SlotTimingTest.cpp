/*
 * Checks the arithmetic that places a slot's clip in musical time or in seconds. timingOf turns
 * the settings into a length in quarters and seconds plus the length of a bar and a beat; the snap
 * step, the minimum span, the paste scale and the position texts are all derived from that result.
 * Snap steps, windows and positions are fractions of the clip from 0 to 1, so the same grid gives
 * a smaller step in a longer clip. Most tests are tables of hand-computed results, with bad input
 * such as NaN or an index out of range mixed in.
 */
#include "curve_editor/SlotTiming.h"
#include "model/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vlm::timing
{
namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Mode 0 measures the duration in seconds, 1 in beats and 2 in bars. Beat unit 0 is a half note, 2
// a quarter and 3 a dotted quarter. The signature is stored as an index, so it has to be looked up
// from its two numbers.
SlotSettings slotOf (int mode, double duration, double tempo, int numerator, int denominator, int beatUnit = 2)
{
    SlotSettings s;
    s.timeMode = mode;
    s.duration = duration;
    s.tempo = tempo;
    s.signature = signatureIndexOf (numerator, denominator);
    s.beatUnit = (uint8_t) beatUnit;
    return s;
}

TEST (SlotTiming, MeasuresEachTimeModeAndItsBeat)
{
    // The expected numbers are quarters, seconds, quarters per bar and quarters per beat. The
    // tempo counts beat units: three dotted quarters at 120 last 3 * 0.5 = 1.5 s but span 4.5
    // quarters. A quarter doesn't divide the 5/8 bar of 2.5 quarters evenly, and the beat there is
    // an eighth, 0.5. In seconds mode the quarters are 0. When a musical slot is raised to 0.01 s
    // its quarters rise with it, to 0.02 at 120, so both lengths still agree with the tempo.
    struct Case
    {
        const char* what;
        SlotSettings settings;
        Timing expected;
    };
    const Case cases[] = {
        { "2 bars of 4/4 at 120", slotOf (2, 2, 120, 4, 4), { 8, 4, 4, 1 } },
        { "4 beats of 4/4 at 60", slotOf (1, 4, 60, 4, 4), { 4, 4, 4, 1 } },
        { "2 s in seconds", slotOf (0, 2, 120, 4, 4), { 0, 2, 4, 1 } },
        { "3 dotted-quarter beats of 6/8", slotOf (1, 3, 120, 6, 8, 3), { 4.5, 1.5, 3, 1.5 } },
        { "beats of 5/8 counted in eighths", slotOf (1, 5, 120, 5, 8), { 5, 2.5, 2.5, 0.5 } },
        { "bars of 6/8 count eighths", slotOf (2, 1, 120, 6, 8, 3), { 3, 1, 3, 0.5 } },
        { "half-note beats at 60", slotOf (1, 2, 60, 4, 4, 0), { 4, 2, 4, 2 } },
        { "a tempo of 0 counts as 120", slotOf (1, 4, 0, 4, 4), { 4, 2, 4, 1 } },
        { "a beat unit above the last is a quarter", slotOf (1, 4, 120, 4, 4, 9), { 4, 2, 4, 1 } },
        { "seconds below the floor", slotOf (0, 0.001, 120, 4, 4), { 0, 0.01, 4, 1 } },
        { "an empty musical slot lasts 0.01 s", slotOf (1, 0, 120, 4, 4), { 0.02, 0.01, 4, 1 } },
        { "a short musical slot is stretched to 0.01 s", slotOf (1, 0.01, 120, 4, 4), { 0.02, 0.01, 4, 1 } },
    };

    for (const auto& c : cases)
    {
        const auto t = timingOf (c.settings);
        EXPECT_NEAR (t.quarters, c.expected.quarters, 1e-12) << c.what;
        EXPECT_NEAR (t.seconds, c.expected.seconds, 1e-12) << c.what;
        EXPECT_DOUBLE_EQ (t.barQuarters, c.expected.barQuarters) << c.what;
        EXPECT_DOUBLE_EQ (t.beatQuarters, c.expected.beatQuarters) << c.what;
    }

    auto wild = slotOf (2, 1, 120, 4, 4);
    // An index past the table is held to its last entry. A bar has numerator * 4 / denominator
    // quarters.
    wild.signature = 5000;
    EXPECT_DOUBLE_EQ (timingOf (wild).barQuarters, kSignatures.back().numerator * 4.0 / kSignatures.back().denominator);
}

TEST (SlotTiming, BaseTempoFollowsTheHostInTheSlotsBeatUnit)
{
    auto s = slotOf (1, 4, 90, 4, 4, 3);
    s.followsHostTempo = true;
    // The host counts quarters per minute, so 120 becomes 120 / 1.5 = 80 dotted quarters.
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 120.0), 80.0);
    // A host tempo of 0, 10000 or NaN is not usable and the slot's own 90 is taken instead, while
    // 9999 is still accepted.
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 0.0), 90.0);
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 10000.0), 90.0);
    EXPECT_DOUBLE_EQ (baseBpmOf (s, kNaN), 90.0);
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 9999.0), 9999.0 / 1.5);
    s.followsHostTempo = false;
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 120.0), 90.0);
    // Once the slot doesn't follow the host, its own tempo counts, and one of 0 or below gives
    // 120.
    s.tempo = 0.0;
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 120.0), 120.0);
    s.tempo = -5.0;
    EXPECT_DOUBLE_EQ (baseBpmOf (s, 120.0), 120.0);
}

TEST (SlotTiming, SnapStepsInSecondsBeatsAndBars)
{
    const auto fourBeats = timingOf (slotOf (1, 4, 120, 4, 4));
    const auto twoSeconds = timingOf (slotOf (0, 2, 120, 4, 4));
    const auto twoBars = timingOf (slotOf (2, 2, 120, 4, 4));
    // The snap holds an index for musical time, one for seconds, and the triplet and dotted flags;
    // the mode decides which index counts. Musical index 2 is a quarter, 1/4 of a clip of four: a
    // triplet takes 2/3 of that, a dotted note 3/2, and the triplet wins when both are set. Index
    // 1 is a whole bar and ignores both flags. A step of 0 means no grid, which is also the result
    // for a musical index out of range. A seconds index that is too high is held to the finest
    // step, 0.1 s or 0.05 of this clip.
    struct Case
    {
        Timing timing;
        int mode;
        Snap snap;
        double step;
    };
    const Case cases[] = {
        { fourBeats, 1, { 2, 3, false, false }, 0.25 },  { fourBeats, 1, { 2, 3, true, false }, 1.0 / 6.0 },
        { fourBeats, 1, { 2, 3, false, true }, 0.375 },  { fourBeats, 1, { 2, 3, true, true }, 1.0 / 6.0 },
        { fourBeats, 1, { 1, 3, true, false }, 1.0 },    { fourBeats, 1, { 1, 3, false, true }, 1.0 },
        { fourBeats, 1, { 0, 3, false, false }, 0.0 },   { fourBeats, 1, { 7, 3, false, false }, 0.0 },
        { fourBeats, 1, { -1, 3, false, false }, 0.0 },  { fourBeats, 1, { 6, 0, false, false }, 0.0625 / 4 },
        { twoBars, 2, { 3, 0, false, false }, 0.5 / 8 }, { twoBars, 2, { 1, 0, false, false }, 0.5 },
        { twoSeconds, 0, { 2, 4, false, false }, 0.05 }, { twoSeconds, 0, { 2, 1, true, false }, 0.5 },
        { twoSeconds, 0, { 2, 0, false, false }, 0.0 },  { twoSeconds, 0, { 2, 9, false, false }, 0.05 },
        { twoSeconds, 0, { 2, -3, false, false }, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (snapStepOf (c.timing, c.mode, c.snap), c.step, 1e-15)
            << c.mode << " " << c.snap.musical << "/" << c.snap.seconds << " " << c.snap.triplet << c.snap.dotted;
}

TEST (SlotTiming, SnapRoundsToTheStepAndHoldsTheClip)
{
    // 1.1 is 3.67 steps of 0.3 and rounds to 1.2, which is then held to 1. Holding it first would
    // give 3.33 steps and end at 0.9. A bypass or an unusable step leaves the position off the
    // grid but still inside the clip, and NaN becomes 0.
    const std::tuple<double, double, bool, double> cases[] = {
        { 0.3, 0.25, false, 0.25 }, { 0.375, 0.25, false, 0.5 }, { 0.3, 0.25, true, 0.3 },  { 0.3, 0.0, false, 0.3 },
        { 1.2, 0.0, false, 1.0 },   { -0.2, 0.25, false, 0.0 },  { 0.99, 0.3, false, 0.9 }, { 1.1, 0.3, false, 1.0 },
        { kNaN, 0.25, false, 0.0 }, { 0.3, kInf, false, 0.3 },
    };
    for (const auto& [x, step, bypass, expected] : cases)
        EXPECT_NEAR (snapTo (x, step, bypass), expected, 1e-15) << x << " by " << step;
}

TEST (SlotTiming, MinimumSpanIsAQuarterNoteOrAQuarterSecond)
{
    // Four bars are 16 quarters, so one quarter is 1/16; in a clip of 2 s a quarter second is
    // 0.125. A clip shorter than the minimum, or without any length, can just be shown whole,
    // hence 1. The floor of 1e-6 keeps the span above zero for a huge clip.
    EXPECT_DOUBLE_EQ (minSpanOf (timingOf (slotOf (2, 4, 120, 4, 4)), 2), 1.0 / 16);
    EXPECT_DOUBLE_EQ (minSpanOf (timingOf (slotOf (0, 2, 120, 4, 4)), 0), 0.125);
    EXPECT_DOUBLE_EQ (minSpanOf (timingOf (slotOf (0, 0.1, 120, 4, 4)), 0), 1.0);
    EXPECT_DOUBLE_EQ (minSpanOf ({ 0, 0, 4, 1 }, 1), 1.0);
    EXPECT_DOUBLE_EQ (minSpanOf ({ 1e9, 1, 4, 1 }, 1), 1e-6);
}

TEST (SlotTiming, WindowsKeepTheirSpanInsideTheClip)
{
    // A window that is too narrow, or reversed, first grows from its start to the minimum span.
    // One that sticks out is then moved back inside with its span kept: 0.95..1.2 becomes 0.75..1.
    // That order matters for 0.99..0.995, which grows past the end before it is moved.
    const auto sixteenth = 1.0 / 16;
    const std::tuple<double, double, Window> cases[] = {
        { 0.2, 0.1, { 0.2, 0.2 + sixteenth } },
        { 0.95, 1.2, { 0.75, 1.0 } },
        { -0.5, 0.25, { 0.0, 0.75 } },
        { 0.0, 3.0, { 0.0, 1.0 } },
        { 0.99, 0.995, { 1.0 - sixteenth, 1.0 } },
        { kNaN, 0.5, { 0.0, 1.0 } },
    };
    for (const auto& [start, end, expected] : cases)
    {
        const auto w = clampWindow (start, end, sixteenth);
        EXPECT_NEAR (w.start, expected.start, 1e-15) << start << ".." << end;
        EXPECT_NEAR (w.end, expected.end, 1e-15) << start << ".." << end;
    }
}

TEST (SlotTiming, ZoomKeepsTheCentresPlace)
{
    // The new span is the old one divided by the factor, and the centre keeps its relative place.
    // Zooming 0..1 by 4 about 0.2 gives a span of 0.25 that starts at 0.2 - 0.2 * 0.25 = 0.15. A
    // factor of 1000 stops at the minimum span of 0.05, and a factor that is not positive and
    // finite leaves the window as it was.
    const Window half { 0.25, 0.75 };
    const std::tuple<Window, double, double, Window> cases[] = {
        { { 0, 1 }, 2.0, 0.5, { 0.25, 0.75 } },
        { { 0, 1 }, 2.0, 0.0, { 0.0, 0.5 } },
        { { 0, 1 }, 4.0, 0.2, { 0.15, 0.4 } },
        { half, 0.5, 0.5, { 0.0, 1.0 } },
        { half, 2.0, 0.35, { 0.3, 0.55 } },
        { half, 2.0, 0.9, { 0.575, 0.825 } }, // outside the window: its relative place kept
        { half, 2.0, 1.5, { 0.75, 1.0 } },    // and then clamped into the clip
        { half, 1000.0, 0.5, { 0.5 - 0.05 / 2, 0.5 + 0.05 / 2 } },
        { half, 0.0, 0.5, half },
        { half, -2.0, 0.5, half },
        { half, kInf, 0.5, half },
        { half, kNaN, 0.5, half },
    };
    for (const auto& [window, factor, centre, expected] : cases)
    {
        const auto w = zoomWindow (window, factor, centre, 0.05);
        EXPECT_NEAR (w.start, expected.start, 1e-12) << factor << " about " << centre;
        EXPECT_NEAR (w.end, expected.end, 1e-12) << factor << " about " << centre;
    }
}

TEST (SlotTiming, PasteScaleComparesQuartersThenSeconds)
{
    // The last two arguments are the length of the copied material in quarters and in seconds.
    // Quarters are compared when both sides have them, here 4 / 8. Otherwise the seconds decide, 8
    // / 4 for the second case, and without either length the scale stays at 1.
    const auto twoBars = timingOf (slotOf (2, 2, 120, 4, 4));
    const auto twoSeconds = timingOf (slotOf (0, 2, 120, 4, 4));
    EXPECT_DOUBLE_EQ (pasteScaleOf (twoBars, 4.0, 2.0), 0.5);
    EXPECT_DOUBLE_EQ (pasteScaleOf (twoBars, 0.0, 8.0), 2.0);
    EXPECT_DOUBLE_EQ (pasteScaleOf (twoSeconds, 4.0, 1.0), 0.5);
    EXPECT_DOUBLE_EQ (pasteScaleOf (twoSeconds, 0.0, 0.0), 1.0);
}

TEST (SlotTiming, PositionTextsNameSecondsOrBarAndBeat)
{
    // Bar and beat are rounded down and count from one. In the 5/8 slot, 0.9 of 5 quarters is 4.5:
    // one bar of 2.5 is complete and the remaining 2 quarters are four eighths, so the text names
    // beat 5 of bar 2.
    struct Case
    {
        SlotSettings settings;
        double x;
        const char* text;
    };
    const Case cases[] = {
        { slotOf (0, 2, 120, 4, 4), 0.5, "1.00 s" },           { slotOf (0, 3, 120, 4, 4), 0.5, "1.50 s" },
        { slotOf (0, 2, 120, 4, 4), 0.0, "0.00 s" },           { slotOf (2, 2, 120, 4, 4), 0.5, "Bar 2  Beat 1" },
        { slotOf (2, 2, 120, 4, 4), 0.0, "Bar 1  Beat 1" },    { slotOf (2, 2, 120, 4, 4), 0.99, "Bar 2  Beat 4" },
        { slotOf (1, 3, 120, 6, 8, 3), 0.5, "Bar 1  Beat 2" }, { slotOf (1, 5, 120, 5, 8), 0.3, "Bar 1  Beat 4" },
        { slotOf (1, 5, 120, 5, 8), 0.9, "Bar 2  Beat 5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (positionTextOf (c.x, timingOf (c.settings), c.settings.timeMode), c.text) << c.x;
}

} // namespace
} // namespace vlm::timing
