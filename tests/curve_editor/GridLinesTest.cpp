/*
 * Checks the lines and labels of the grid behind the curve. Horizontal lines carry values from 0
 * to 127 for the tempo, console and plain scales. For vertical lines a test fills a frame with a
 * length, a view and a pixel width, then sorts the result by ink. Frames with quarters give bars
 * and beats, those with only seconds a ruler in seconds, and positions are shares of the slot from
 * 0 to 1. Most expected counts follow from how many pixels lie between two lines.
 */
#include "curve_editor/GridLines.h"
#include "consoles/LawTables.h"
#include "curve_editor/SlotTiming.h"
#include "model/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vlm::grid
{
namespace
{
// The original order is kept, so the filtered lines can still be checked by index.
std::vector<TimeLine> ofInk (const std::vector<TimeLine>& lines, LineInk ink)
{
    std::vector<TimeLine> out;
    for (const auto& l : lines)
        if (l.ink == ink)
            out.push_back (l);
    return out;
}

// Lines without a label are skipped, so indexes into the result do not match indexes into the
// lines.
juce::StringArray labelsOf (const std::vector<TimeLine>& lines)
{
    juce::StringArray out;
    for (const auto& l : lines)
        if (l.label.isNotEmpty())
            out.add (l.label);
    return out;
}

/** The full-view frame, 600 px wide, of a slot counting `beats` beats of the unit in a signature,
    its grid beat as the editor takes it. */
TimeFrame beatsFrame (double beats, int numerator, int denominator, int beatUnit)
{
    // The lengths come from the timing code, so the frame agrees with the slot. Four dotted
    // quarters in 6/8, for example, make 6 quarters.
    SlotSettings s;
    s.timeMode = 1;
    s.duration = beats;
    s.tempo = 120;
    s.signature = signatureIndexOf (numerator, denominator);
    s.beatUnit = (uint8_t) beatUnit;
    const auto t = vlm::timing::timingOf (s);
    TimeFrame f;
    f.quarters = t.quarters;
    f.seconds = t.seconds;
    f.barQuarters = t.barQuarters;
    // The grid beat is asked for separately because it can differ from the counting unit, as the
    // 7/8 test shows.
    f.beatQuarters = vlm::timing::gridBeatOf (s, s.signature);
    f.width = 600;
    return f;
}

TEST (GridLines, TempoStepFitsAtMostEightStepsForEachSpan)
{
    // The pairs sit on both sides of each limit: 8 still fits eight steps of 1, while 8.5 needs
    // steps of 2. 200 is the largest step, so a span of 5000 gets 25 of them.
    const std::pair<double, double> cases[] = { { 6, 1 },     { 8, 1 },     { 8.5, 2 },  { 16, 2 },    { 17, 5 },
                                                { 40, 5 },    { 41, 10 },   { 80, 10 },  { 81, 20 },   { 160, 20 },
                                                { 200, 25 },  { 201, 50 },  { 400, 50 }, { 401, 100 }, { 800, 100 },
                                                { 801, 200 }, { 5000, 200 } };
    for (const auto& [span, step] : cases)
        EXPECT_EQ (tempoStep (span), step) << "span " << span;
}

TEST (GridLines, TempoLinesLabelEveryStepInsideTheRangeThenTheEdges)
{
    struct Case
    {
        double low, high, base;
        juce::StringArray labels;
    };
    // Labels are the multiples of the step that lie in the range. The third row runs from 75 to
    // 150, a span that needs steps of 10, so it starts at 80. In the last row 0.8f * 125 comes out
    // slightly above 100, and the line at 100 must still appear.
    const Case cases[] = {
        { 1.0, 1.05, 120, { "120", "121", "122", "123", "124", "125", "126" } },
        { 1.0, 4.0, 100, { "100", "150", "200", "250", "300", "350", "400" } },
        { 0.625, 1.25, 120, { "80", "90", "100", "110", "120", "130", "140", "150" } },
        { 0.8f, 3.2f, 125, { "100", "150", "200", "250", "300", "350", "400" } }, // float-stored shares
    };
    for (const auto& c : cases)
    {
        const auto lines = tempoLines (c.low, c.high, c.base);
        // Two edge lines follow the labelled ones, the bottom at 0 and then the top at 127.
        ASSERT_EQ (lines.size(), (size_t) c.labels.size() + 2) << c.low << ".." << c.high;
        for (int i = 0; i < c.labels.size(); ++i)
        {
            const auto& l = lines[(size_t) i];
            EXPECT_EQ (l.label, c.labels[i]);
            EXPECT_EQ (l.ink, LineInk::stripe);
            const auto bpm = l.label.getDoubleValue();
            // A tempo is turned into a share of the base and then spread over 0..127. In the third
            // row 80 / 120 is 0.0417 above the low end of 0.625, which gives about 8.47.
            EXPECT_NEAR (l.value, (bpm / c.base - c.low) * 127.0 / (c.high - c.low), 1e-9);
        }
        EXPECT_EQ (lines[lines.size() - 2].value, 0.0);
        EXPECT_EQ (lines.back().value, 127.0);
        EXPECT_EQ (lines.back().ink, LineInk::wash);
        EXPECT_TRUE (lines.back().label.isEmpty());
    }
    // An empty range, a base of zero and a NaN bound leave nothing to scale by, so no lines are
    // made.
    EXPECT_TRUE (tempoLines (1.0, 1.0, 120).empty());
    EXPECT_TRUE (tempoLines (1.0, 2.0, 0).empty());
    EXPECT_TRUE (tempoLines (std::nan (""), 2.0, 120).empty());
}

TEST (GridLines, ConsoleLinesFollowEachLawsTicksInTableOrder)
{
    for (int law = 0; law < vlm::desks::kNumScales; ++law)
    {
        const auto scale = (vlm::desks::Scale) law;
        const auto ticks = vlm::desks::ticksOf (scale);
        const auto lines = consoleLines (scale);
        // The two edges come first here, not last as with tempo lines, so tick i is found at line
        // i + 2.
        ASSERT_EQ (lines.size(), ticks.size() + 2) << "law " << law;
        EXPECT_EQ (lines[0].ink, LineInk::wash);
        EXPECT_EQ (lines[1].ink, LineInk::wash);
        EXPECT_TRUE (lines[0].label.isEmpty());
        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const auto& l = lines[i + 2];
            EXPECT_EQ (l.value, ticks[i].value);
            EXPECT_EQ (l.label, juce::String::fromUTF8 (ticks[i].label));
            // A tick's major flag decides both the weight of the line and that of its label.
            EXPECT_EQ (l.ink, ticks[i].major ? LineInk::wash : LineInk::stripe);
            EXPECT_EQ (l.labelInk, ticks[i].major ? LabelInk::secondary : LabelInk::faint);
        }
    }
    // The level law's unity tick is the strong one and its minus sign survives as UTF-8.
    const auto level = consoleLines (vlm::desks::Scale::level);
    // Index 4 is the third tick, after the two edges.
    EXPECT_EQ (level[4].label, "0");
    EXPECT_EQ (level[4].labelInk, LabelInk::secondary);
    // The literal is split because a hex escape takes every hex digit that follows; joined, the 10
    // would become part of the last byte.
    EXPECT_EQ (level[5].label, juce::String::fromUTF8 ("\xe2\x88\x92"
                                                       "10"));
}

TEST (GridLines, PlainLinesAreFiveWithStrongEdges)
{
    const auto lines = plainLines();
    ASSERT_EQ (lines.size(), 5u);
    // The steps are 32 up to 96, then 31, because the scale ends at 127.
    const double values[] = { 0, 32, 64, 96, 127 };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (lines[i].value, values[i]);
        EXPECT_EQ (lines[i].label, juce::String ((int) values[i]));
        EXPECT_EQ (lines[i].ink, (i == 0 || i == 4) ? LineInk::wash : LineInk::stripe);
    }
}

TEST (GridLines, SecondsStepIsTheFirstAtLeast64PixelsApart)
{
    struct Case
    {
        double seconds, width, step;
    };
    // Ten seconds over 600 px is 60 px a second: a step of 1 s is just too narrow, so 2 s is
    // chosen. Over 300 px a minute has 5 px a second, where 10 s gives 50 px and 15 s gives 75.
    const Case cases[] = { { 10, 600, 2 },      { 1, 600, 0.25 }, { 0.2, 600, 0.025 }, { 0.05, 600, 0.01 },
                           { 0.01, 600, 0.01 }, { 60, 600, 10 },  { 60, 300, 15 },     { 600, 600, 120 },
                           { 3000, 600, 600 },  { 4, 64, 5 },     { 1, 6000, 0.025 } };
    for (const auto& c : cases)
        EXPECT_EQ (secondsStep (c.seconds, c.width), c.step) << c.seconds << " s over " << c.width << " px";
}

TEST (GridLines, SecondsLabelsCarryDecimalsByStep)
{
    // The step sets the number of decimals, not the value, so all labels of one ruler match: 0.05
    // shows as 0.050 when the step is 0.025. Whole steps show none.
    EXPECT_EQ (secondsLabel (0.05, 0.025), "0.050 s");
    EXPECT_EQ (secondsLabel (0.025, 0.025), "0.025 s");
    EXPECT_EQ (secondsLabel (0.5, 0.25), "0.50 s");
    EXPECT_EQ (secondsLabel (0.1, 0.1), "0.10 s");
    EXPECT_EQ (secondsLabel (2, 2), "2 s");
    EXPECT_EQ (secondsLabel (0, 1), "0 s");
    EXPECT_EQ (secondsLabel (120, 60), "120 s");
}

TEST (GridLines, TenSecondSlotGetsTwoSecondMajorsAndHalfSecondMinors)
{
    TimeFrame f;
    f.seconds = 10;
    f.width = 600;
    const auto lines = timeLines (f);
    const auto majors = ofInk (lines, LineInk::wash);
    ASSERT_EQ (majors.size(), 7u); // 0, 2 … 10 s and the end line
    EXPECT_EQ (labelsOf (majors), juce::StringArray ({ "0 s", "2 s", "4 s", "6 s", "8 s", "10 s" }));
    // Two seconds of ten is a fifth of the slot.
    EXPECT_NEAR (majors[1].x, 0.2, 1e-12);
    const auto minors = ofInk (lines, LineInk::minor);
    // Half seconds from 0.5 to 9.5 make 19 places; the four at 2, 4, 6 and 8 belong to majors,
    // which leaves 15.
    ASSERT_EQ (minors.size(), 15u);
    for (const auto& m : minors)
    {
        const auto t = m.x * 10.0;
        EXPECT_NEAR (std::fmod (t, 0.5), 0.0, 1e-9);
        // The remainder is the signed distance to the nearest multiple of 2, so a line just below
        // a major is caught like one just above it.
        EXPECT_GT (std::abs (std::remainder (t, 2.0)), 1e-9) << "a minor line at a major " << t;
        EXPECT_LT (t, 10.0);
    }
    // The end line is listed last, in addition to the 10 s major at the same place.
    EXPECT_EQ (lines.back().x, 1.0);
    EXPECT_TRUE (ofInk (lines, LineInk::snap).empty());
}

TEST (GridLines, SecondsGridLeavesOutNarrowMinorsAndLinesOutsideTheView)
{
    TimeFrame f;
    f.seconds = 1;
    f.width = 600;
    f.viewStart = 0.3;
    f.viewEnd = 0.6;
    // 0.3 s over 600 px: major 0.05 s (100 px), minors 25 px apart.
    const auto lines = timeLines (f);
    // The small margin admits lines that fall on the edges of the view but are rounded to just
    // outside.
    for (const auto& l : lines)
        EXPECT_TRUE (l.x >= 0.3 - 1e-9 && l.x <= 0.6 + 1e-9) << l.x;
    EXPECT_EQ (labelsOf (lines),
               juce::StringArray ({ "0.300 s", "0.350 s", "0.400 s", "0.450 s", "0.500 s", "0.550 s", "0.600 s" }));
    // Six gaps between the seven labels hold three minor lines each.
    EXPECT_EQ (ofInk (lines, LineInk::minor).size(), 18u);

    f.viewStart = 0;
    f.viewEnd = 1;
    f.width = 100; // major 1 s is 100 px; its quarter, 25 px, still shows
    EXPECT_EQ (ofInk (timeLines (f), LineInk::minor).size(), 3u);
    // Minors come every 1.25 s. Of the nine before 12 s, those at 5 and 10 are majors, which
    // leaves seven.
    f.seconds = 12;
    f.width = 160; // major 5 s at 66.7 px; minors 16.7 px, none at or past the end
    EXPECT_EQ (ofInk (timeLines (f), LineInk::minor).size(), 7u);
    f.seconds = 3000;
    f.width = 100; // no step reaches 64 px: 600 s, whose minors are 5 px apart and left out
    EXPECT_TRUE (ofInk (timeLines (f), LineInk::minor).empty());
}

TEST (GridLines, BeatsAndBarsOfFourFourWithoutBeatLabels)
{
    TimeFrame f;
    f.quarters = 16;
    f.seconds = 8;
    f.width = 600; // 37.5 px a quarter
    const auto lines = timeLines (f);
    const auto beats = ofInk (lines, LineInk::stripe);
    // All 15 quarters inside the slot are counted, including 4, 8 and 12, where a bar line is
    // drawn as well.
    EXPECT_EQ (beats.size(), 15u);
    // At 37.5 px a beat is too narrow for a label, though its line still shows.
    EXPECT_TRUE (labelsOf (beats).isEmpty());
    const auto bars = ofInk (lines, LineInk::wash);
    ASSERT_EQ (bars.size(), 6u); // bars 1..4, the bar line at the end and the end line
    EXPECT_EQ (labelsOf (bars), juce::StringArray ({ "1", "2", "3", "4" }));
    EXPECT_EQ (lines.back().x, 1.0);
}

TEST (GridLines, WideBeatsAreLabelledBarDotBeat)
{
    TimeFrame f;
    f.quarters = 8;
    f.width = 600; // 75 px a quarter
    // The first beat of a bar gets no label of its own, since the bar line there already carries
    // the number.
    EXPECT_EQ (labelsOf (ofInk (timeLines (f), LineInk::stripe)),
               juce::StringArray ({ "1.2", "1.3", "1.4", "2.2", "2.3", "2.4" }));

    // 6/8 counted in dotted quarters: lines every dotted quarter, two beats a bar.
    f = beatsFrame (4, 6, 8, 3);
    const auto beats = ofInk (timeLines (f), LineInk::stripe);
    // The lines fall at 1.5, 3 and 4.5 quarters. The one at 3 starts the second bar, so only the
    // other two are labelled.
    ASSERT_EQ (beats.size(), 3u);
    for (size_t i = 0; i < beats.size(); ++i)
        EXPECT_NEAR (beats[i].x * 6.0, 1.5 * (double) (i + 1), 1e-9);
    EXPECT_EQ (labelsOf (beats), juce::StringArray ({ "1.2", "2.2" }));
}

TEST (GridLines, SevenEightInQuarterUnitsFallsBackToEighthBeats)
{
    // A 7/8 bar is 3.5 quarters long, which whole quarters cannot fill, so the grid counts eighths
    // of 0.5 quarters and the beats meet every bar line.
    const auto f = beatsFrame (7, 7, 8, 2);
    const auto beats = ofInk (timeLines (f), LineInk::stripe);
    ASSERT_FALSE (beats.empty());
    EXPECT_NEAR (beats[0].x * f.quarters, 0.5, 1e-9);
    // The two ends of the slot are not beats of their own, hence one less than the number of
    // eighths.
    EXPECT_EQ (beats.size(), (size_t) std::llround (f.quarters / 0.5) - 1);
}

TEST (GridLines, BarLabelsGroupByPowersOfTwoOnLongSlots)
{
    TimeFrame f;
    f.quarters = 256; // 64 bars at 9.4 px a bar: every fourth bar labelled
    f.width = 600;
    const auto lines = timeLines (f);
    EXPECT_TRUE (ofInk (lines, LineInk::stripe).empty()) << "beats under 5 px are left out";
    // Two bars take 18.75 px and four take 37.5, which is the first group wide enough. The 64 bars
    // then give 16 labels, from 1 to 61.
    const auto labels = labelsOf (lines);
    ASSERT_EQ (labels.size(), 16);
    EXPECT_EQ (labels[0], "1");
    EXPECT_EQ (labels[1], "5");
    EXPECT_EQ (labels[15], "61");

    // A group of 4096 bars is only about 6 px wide here, yet it does not grow further. Labels run
    // in steps of 4096 up to 36865, as the next would pass 40000.
    f.quarters = 4.0 * 40000; // the group stops at 4096 bars
    f.width = 60;
    EXPECT_EQ (labelsOf (timeLines (f)), juce::StringArray ({ "1", "4097", "8193", "12289", "16385", "20481", "24577",
                                                              "28673", "32769", "36865" }));
}

TEST (GridLines, SnapLinesShowOnlyBetweenBeatsAndWhenWideEnough)
{
    TimeFrame f;
    f.quarters = 4;
    f.width = 600; // 150 px a quarter
    struct Case
    {
        double stepQuarters;
        size_t lines;
    };
    // A step of 0.25 gives 16 places in four quarters, four of them on beats, so 12 remain. With
    // 0.75 the one at 3 falls on a beat and four remain. At 0.03125 the lines would be 4.7 px
    // apart, too close to show, and 0 means no snapping.
    const Case cases[] = { { 0.25, 12 }, { 1.0 / 3.0, 8 }, { 1.0, 0 },     { 2.0, 0 },
                           { 0.75, 4 },  { 1.5, 1 },       { 0.03125, 0 }, { 0.0, 0 } };
    for (const auto& c : cases)
    {
        // The frame takes the step as a share of the slot: 0.25 of 4 quarters is 0.0625.
        f.snapStep = c.stepQuarters / f.quarters;
        const auto snaps = ofInk (timeLines (f), LineInk::snap);
        // Snap lines that fall on beats are listed too; count those between beats.
        size_t between = 0;
        for (const auto& s : snaps)
            if (std::abs (std::remainder (s.x * f.quarters, 1.0)) > 1e-9)
                ++between;
        EXPECT_EQ (between, c.lines) << "step " << c.stepQuarters;
        // The end of the slot has its own line, so no snap line may fall there.
        for (const auto& s : snaps)
            EXPECT_LT (s.x, 1.0 - 1e-9);
    }
}

TEST (GridLines, ZoomedViewListsOnlyItsLinesAndNoEndLine)
{
    TimeFrame f;
    f.quarters = 16;
    f.width = 600;
    f.viewStart = 0.5;
    f.viewEnd = 0.75; // quarters 8..12 at 150 px each
    const auto lines = timeLines (f);
    for (const auto& l : lines)
        EXPECT_TRUE (l.x >= 0.5 - 1e-9 && l.x <= 0.75 + 1e-9) << l.x;
    // The end of the slot lies outside this view, so its line is absent.
    EXPECT_NE (lines.back().x, 1.0);
    // Beats are listed before bars, which puts 3.2 to 3.4 ahead of 3. Bar 4 starts exactly at the
    // right edge of the view and is still included.
    EXPECT_EQ (labelsOf (lines), juce::StringArray ({ "3.2", "3.3", "3.4", "3", "4" }));
}

TEST (GridLines, UnusableFramesGiveNoLines)
{
    // Each frame starts from the defaults and spoils one thing: a view without length, a width of
    // zero, or a length that is not a number. None of them gives a usable distance between lines.
    TimeFrame f;
    f.viewEnd = f.viewStart;
    EXPECT_TRUE (timeLines (f).empty());
    f = {};
    f.width = 0;
    EXPECT_TRUE (timeLines (f).empty());
    f = {};
    f.quarters = std::nan ("");
    EXPECT_TRUE (timeLines (f).empty());
}

} // namespace
} // namespace vlm::grid
