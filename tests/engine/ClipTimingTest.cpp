/*
 * Checks how a move's length and tempo settings become seconds, quarters and samples per clip
 * unit, and how ramps and drawings are laid out as clips. playedBeatTempo() picks the tempo,
 * clipTimingOf() turns it into a timing, and the layout functions take that timing's length so
 * that a player using its samplesPerUnit lasts the right number of samples. With a tempo map,
 * samplesPerMapUnitOf() takes the place of samplesPerUnit.
 */
#include "engine/ClipTiming.h"
#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/TempoMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vlm::TimeMode;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// A host tempo that is not finite or below 1 BPM counts as absent: the slot's own tempo plays.
TEST (ClipTiming, UnusableHostTemposFallBackToTheSlotTempo)
{
    // The upper limit is exclusive: 10000 falls back, while 9999 below is still used, as is 1 at
    // the lower end.
    for (double host : { kNaN, kInf, -kInf, 0.0, -120.0, 1e-300, 0.5, 0.999, 10000.0, 1e9 })
        EXPECT_EQ (vlm::playedBeatTempo (host, true, 96.0, 1.0), 96.0) << host;

    EXPECT_EQ (vlm::playedBeatTempo (1.0, true, 96.0, 1.0), 1.0);
    EXPECT_EQ (vlm::playedBeatTempo (9999.0, true, 96.0, 1.0), 9999.0);
    // The host counts quarters and the beat here is 1.5 quarters long, so 120 / 1.5 = 80 beats per
    // minute. The slot's 96 is already in beats and is returned unconverted.
    EXPECT_EQ (vlm::playedBeatTempo (120.0, true, 96.0, 1.5), 80.0); // dotted quarter beats
    EXPECT_EQ (vlm::playedBeatTempo (120.0, false, 96.0, 1.5), 96.0);
}

TEST (ClipTiming, NoHostTempoMakesAMoveHugeOrInfinite)
{
    for (double host : { kNaN, kInf, 0.0, 1e-300, 0.01 })
    {
        const auto beat = vlm::playedBeatTempo (host, true, 120.0, 1.0);
        // Four bars of 4 quarters at the fallback tempo of 120 are 16 * 0.5 = 8 seconds, or 384000
        // samples at 48000, whichever unusable host tempo came in.
        const auto t = vlm::clipTimingOf (TimeMode::bars, 4.0, 1.0, 4.0, beat, 48000.0);
        EXPECT_DOUBLE_EQ (t.lengthSeconds, 8.0) << host;

        fwk::dsp::AutomationClip clip;
        vlm::layOutRamp (0.0, 127.0, 0, t.length, true, clip);
        fwk::dsp::ClipPlayer player;
        // samplesPerUnit has to be set before begin(), after which lengthSamples is read.
        player.samplesPerUnit = t.samplesPerUnit;
        player.begin (clip, 0);
        EXPECT_EQ (player.lengthSamples, 384000) << host;
    }
}

TEST (ClipTiming, LengthsFollowTheTimeMode)
{
    // In seconds mode the tempo of 33 has no influence, a unit is one second and the length in
    // quarters stays 0.
    const auto seconds = vlm::clipTimingOf (TimeMode::seconds, 2.5, 1.0, 4.0, 33.0, 48000.0);
    EXPECT_FALSE (seconds.musical);
    EXPECT_EQ (seconds.length, 2.5);
    EXPECT_EQ (seconds.lengthSeconds, 2.5);
    EXPECT_EQ (seconds.lengthQuarters, 0.0);
    EXPECT_EQ (seconds.samplesPerUnit, 48000.0);

    const auto beats = vlm::clipTimingOf (TimeMode::beats, 4.0, 1.0, 4.0, 120.0, 48000.0);
    EXPECT_TRUE (beats.musical);
    EXPECT_EQ (beats.lengthSeconds, 2.0);
    EXPECT_EQ (beats.lengthQuarters, 4.0);
    EXPECT_EQ (beats.samplesPerUnit, 24000.0);

    // Two bars of 6/8 at 120 dotted quarters per minute.
    const auto bars = vlm::clipTimingOf (TimeMode::bars, 2.0, 1.5, 3.0, 120.0, 48000.0);
    EXPECT_EQ (bars.baseTempo, 180.0);
    EXPECT_EQ (bars.lengthSeconds, 2.0);
    EXPECT_EQ (bars.lengthQuarters, 6.0);
}

TEST (ClipTiming, ShortMovesLastTenMilliseconds)
{
    const auto zero = vlm::clipTimingOf (TimeMode::seconds, 0.0, 1.0, 4.0, 120.0, 48000.0);
    EXPECT_EQ (zero.lengthSeconds, 0.01);

    const auto nothing = vlm::clipTimingOf (TimeMode::beats, 0.0, 1.0, 4.0, 120.0, 48000.0);
    EXPECT_EQ (nothing.lengthSeconds, 0.01);
    EXPECT_DOUBLE_EQ (nothing.lengthQuarters, 0.02);

    // 0.001 beats at 120 would last 0.0005 s, so the floor of 0.01 s applies. The quarters are
    // raised with it, to 0.01 * 120 / 60 = 0.02, which keeps both lengths in step.
    const auto tiny = vlm::clipTimingOf (TimeMode::beats, 0.001, 1.0, 4.0, 120.0, 48000.0);
    EXPECT_EQ (tiny.lengthSeconds, 0.01);
    EXPECT_DOUBLE_EQ (tiny.lengthQuarters, 0.02);

    // A tempo of 0 is replaced by 120, while a sample rate that is not a number gives 0 samples
    // per unit.
    const auto noTempo = vlm::clipTimingOf (TimeMode::beats, 4.0, 1.0, 4.0, 0.0, 48000.0);
    EXPECT_EQ (noTempo.baseTempo, 120.0);
    EXPECT_EQ (noTempo.lengthSeconds, 2.0);

    const auto noRate = vlm::clipTimingOf (TimeMode::beats, 4.0, 1.0, 4.0, 120.0, kNaN);
    EXPECT_EQ (noRate.samplesPerUnit, 0.0);
}

TEST (ClipTiming, MapTimingMakesTheMapsTotalTheMovesLength)
{
    vlm::DrawnClip tempo;
    tempo.add ({ 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f });
    tempo.add ({ 1.0f, 2.0f, 0, 0.0f, 0.0f, 1.0f });
    fwk::dsp::ClipTimeMap map;
    ASSERT_TRUE (vlm::buildTempoMap (tempo, map));

    const auto t = vlm::clipTimingOf (TimeMode::beats, 8.0, 1.0, 4.0, 120.0, 48000.0);
    const auto perMapUnit = vlm::samplesPerMapUnitOf (t, map, 48000.0);
    EXPECT_DOUBLE_EQ (perMapUnit, 48000.0 * 8.0 / 120.0);
    // A share of 1 throughout would take 60 map units: the plain length of 4 s.
    EXPECT_DOUBLE_EQ (60.0 * perMapUnit, 4.0 * 48000.0);

    // 0.01 beats would last 0.005 s, so the 10 ms floor applies here too: the map's total time is
    // stretched to 0.01 * 48000 = 480 samples.
    const auto shortMove = vlm::clipTimingOf (TimeMode::beats, 0.01, 1.0, 4.0, 120.0, 48000.0);
    const auto stretched = vlm::samplesPerMapUnitOf (shortMove, map, 48000.0);
    EXPECT_NEAR (map.totalTime() * stretched, 480.0, 1e-9);

    EXPECT_EQ (vlm::samplesPerMapUnitOf (t, map, 0.0), 0.0);
}

TEST (FourteenBit, MapsTheEndsExactly)
{
    EXPECT_EQ (vlm::fourteenBitOf (0.0), 0.0);
    EXPECT_EQ (vlm::fourteenBitOf (1.0), 128.0);
    EXPECT_EQ (vlm::fourteenBitOf (64.0), 8192.0);
    EXPECT_EQ (vlm::fourteenBitOf (127.0), 16383.0);
    // Up to 64 each step is worth 128. Above it the remaining 16383 - 8192 = 8191 are spread over
    // 63 steps, 130.0159 each, so that 127 lands on full scale.
    EXPECT_NEAR (vlm::fourteenBitOf (100.0), 8192.0 + 36.0 * 130.015873015873, 1e-9);
}

TEST (LayOut, RampTakesTheCurveKindAsItsShape)
{
    fwk::dsp::AutomationClip clip;

    // Kinds 1 to 3 pass through as shapes and the rest become 0. The same clip is laid out again
    // each round, so a count of 2 also shows that the old points are gone.
    for (int kind : { 0, 1, 2, 3, 4, 7, -1 })
    {
        vlm::layOutRamp (10.0, 90.0, kind, 3.0, true, clip);
        ASSERT_EQ (clip.count, 2u);
        EXPECT_TRUE (clip.musical);
        EXPECT_EQ (clip.points[0].shape, kind >= 1 && kind <= 3 ? kind : 0) << kind;
        EXPECT_EQ (clip.points[1].x, 3.0);
        EXPECT_EQ (clip.points[1].y, 90.0);
    }
}

TEST (LayOut, DrawingPointsScaleToTheLength)
{
    vlm::DrawnClip drawing;
    drawing.add ({ 0.0f, 5.0f, 2, 0.0f, 0.1f, 0.9f });
    drawing.add ({ 0.25f, 100.0f, 4, -0.5f, 0.0f, 1.0f });
    drawing.add ({ 1.0f, 50.0f, 0, 0.0f, 0.0f, 1.0f });

    fwk::dsp::AutomationClip clip;
    vlm::layOutDrawing (drawing, 8.0, false, clip);
    ASSERT_EQ (clip.count, 3u);
    EXPECT_EQ (clip.points[1].x, 2.0);
    EXPECT_EQ (clip.points[1].y, 100.0);
    EXPECT_EQ (clip.points[1].shape, 4);
    EXPECT_EQ (clip.points[1].bend, -0.5f);
    // The drawing stores floats and the clip doubles, so the expected value is 0.1f widened, which
    // differs from the double 0.1.
    EXPECT_EQ (clip.points[0].from, static_cast<double> (0.1f));
    EXPECT_EQ (clip.points[0].to, static_cast<double> (0.9f));
    EXPECT_EQ (clip.points[2].x, 8.0);
}
