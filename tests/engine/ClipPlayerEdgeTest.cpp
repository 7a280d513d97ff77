/*
 * Drives a ClipPlayer through boundary inputs and checks the samples, levels and internal state
 * that result. A clip goes to begin or beginPlain with a rate and a start sample, and is then
 * stepped with advance or run over a range with drive. catchUp, rescaleAt and restartAt shift that
 * course, and the steps found afterwards are compared with positions worked out separately. Some
 * tests begin a used player again or catch up after its end, so they rely on those calls replacing
 * the earlier run's state.
 */
#include "PlayerDriver.h"

#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/TempoMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using fwk::dsp::AutomationClip;
using fwk::dsp::ClipPlayer;
using vlm::test::Step;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a clip that moves from v0 to v1. At the default length of 1.0 the rate given to
// beginPlain is also the move's length in samples, so 0 to 10 at a rate of 1000 puts levels 100
// samples apart.
AutomationClip ramp (double v0, double v1, double length = 1.0, int shape = 0)
{
    AutomationClip clip;
    vlm::layOutRamp (v0, v1, shape, length, false, clip);
    return clip;
}
} // namespace

TEST (ClipPlayerEdges, BeginRefusesUnusableRatesAndEmptyClips)
{
    // NaN compares false with every number and infinity passes a plain greater-than-zero test, so
    // each needs its own entry beside zero and a negative rate.
    for (double rate : { 0.0, -48000.0, kNaN, kInf })
    {
        ClipPlayer player;
        player.samplesPerUnit = rate;
        player.begin (ramp (0, 127), 0);
        EXPECT_FALSE (player.active) << rate;
        EXPECT_FALSE (player.playing) << rate;
        EXPECT_EQ (player.count, 0u) << rate;
    }

    ClipPlayer player;
    player.samplesPerUnit = 48000.0;
    player.begin (AutomationClip {}, 0);
    EXPECT_FALSE (player.active);
    EXPECT_EQ (player.count, 0u);

    // A map-timed player looks at its map rate, not the plain one.
    ClipPlayer mapped;
    mapped.usesTimeMap = true;
    mapped.samplesPerUnit = 48000.0;
    mapped.samplesPerMapUnit = 0.0;
    mapped.begin (ramp (0, 127), 0);
    EXPECT_FALSE (mapped.active);
}

TEST (ClipPlayerEdges, BeginRepairsPointData)
{
    AutomationClip clip;
    clip.length = 2.0;
    // Fields run time, value, shape, bend, window start and window end. For this point time,
    // value, shape and bend all come out as zero and the window is dropped.
    clip.add ({ kNaN, kNaN, 12, std::numeric_limits<float>::infinity(), kNaN, 0.5 });
    clip.add ({ 1.5, 1.0e12, 2, 0.0f, 0.5, 0.5 });
    clip.add ({ 0.5, -1.0e12, 1, 0.3f, 0.25, 0.75 });
    clip.add ({ 7.0, 64.0, 7, 0.0f, 0.2, 0.8 });

    ClipPlayer player;
    vlm::test::beginPlain (player, clip, 100.0, 0);
    ASSERT_TRUE (player.active);
    ASSERT_EQ (player.count, 4u);

    const auto& n = player.nodes;
    EXPECT_EQ (n[0].time, 0.0);
    EXPECT_EQ (n[0].value, 0.0);
    EXPECT_EQ (n[0].shape, 0);
    EXPECT_EQ (n[0].bend, 0.0);
    EXPECT_FALSE (n[0].windowed);

    EXPECT_EQ (n[1].time, 150.0);
    EXPECT_EQ (n[1].value, 1.0e9);
    EXPECT_FALSE (n[1].windowed); // from == to is no window

    EXPECT_EQ (n[2].time, 150.0); // never before the previous node
    // The position keeps the point's own place in the clip, 0.5 of 2.0, even though its time was
    // raised to 150.
    EXPECT_EQ (n[2].position, 0.25);
    EXPECT_EQ (n[2].value, -1.0e9);
    EXPECT_TRUE (n[2].windowed);
    // The shape squares its input here: the window start 0.25 gives 0.0625 and its end 0.75 gives
    // 0.5625, which leaves a span of 0.5.
    EXPECT_DOUBLE_EQ (n[2].fromValue, 0.0625);
    EXPECT_DOUBLE_EQ (n[2].span, 0.5);

    EXPECT_EQ (n[3].time, 200.0); // clamped to the length
    EXPECT_EQ (n[3].position, 1.0);
    EXPECT_FALSE (n[3].windowed); // Hold over a window where it does not rise

    EXPECT_EQ (player.lengthSamples, 200);
    EXPECT_EQ (player.sentLevel, ClipPlayer::kNoLevel);
}

// A falling move starts on the whole level above its value, a rising or flat one on the level
// below. Going down from 12.5 the player begins on 13 and still has 12 ahead of it as a step.
TEST (ClipPlayerEdges, FirstLevelRoundsTowardsTheCurve)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (12.5, 3.0), 100.0, 0);
    EXPECT_EQ (player.level, 13);
    vlm::test::beginPlain (player, ramp (12.5, 30.0), 100.0, 0);
    EXPECT_EQ (player.level, 12);
    vlm::test::beginPlain (player, ramp (12.5, 12.5), 100.0, 0);
    EXPECT_EQ (player.level, 12);
}

TEST (ClipPlayerEdges, CatchUpBeforeTheFirstNodeChangesOnlyTheStep)
{
    AutomationClip clip;
    clip.length = 1.0;
    clip.add ({ 0.5, 10.0, 0, 0.0f, 0.0, 1.0 });
    clip.add ({ 1.0, 20.0, 0, 0.0f, 0.0, 1.0 });

    ClipPlayer player;
    // The first node lands on 100 + 500 = 600, so catching up to 400 falls after the clip's start
    // but before its curve begins.
    vlm::test::beginPlain (player, clip, 1000.0, 100);
    player.advance();
    const auto level = player.level, next = player.nextLevel, last = player.lastLevel;
    const auto segment = player.segment;
    const auto direction = player.direction;

    player.catchUp (400);
    EXPECT_EQ (player.stepSample, 400);
    EXPECT_FALSE (player.stepReady);
    EXPECT_EQ (player.level, level);
    EXPECT_EQ (player.nextLevel, next);
    EXPECT_EQ (player.lastLevel, last);
    EXPECT_EQ (player.segment, segment);
    EXPECT_EQ (player.direction, direction);
}

TEST (ClipPlayerEdges, CatchUpAfterTheEndGivesTheEndValue)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (20.0, 10.4), 100.0, 0);
    player.catchUp (5000);
    EXPECT_EQ (player.level, 11); // arriving from above: rounded up

    // Rising to 10.4 stops at 10 because 11 is never crossed, just as the falling move above never
    // gets down to 10.
    vlm::test::beginPlain (player, ramp (3.0, 10.4), 100.0, 0);
    player.catchUp (5000);
    EXPECT_EQ (player.level, 10);
    player.advance();
    EXPECT_FALSE (player.playing);

    AutomationClip single;
    single.length = 1.0;
    single.add ({ 0.0, 42.7, 0, 0.0f, 0.0, 1.0 });
    vlm::test::beginPlain (player, single, 100.0, 0);
    player.catchUp (50);
    EXPECT_EQ (player.level, 42);
}

// A sample stands for the clip times that round to it: catching up at sample n takes the value
// reached half a sample before, so a level crossed within [n - 0.5, n + 0.5) is still a step at n.
TEST (ClipPlayerEdges, CatchUpLeavesTheStepOfItsOwnSampleToCome)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (0.0, 10.0), 1000.0, 0); // level L at sample 100 L

    // The value is read at 299.5, where the ramp stands at 2.995, so level 3 is still to come and
    // the advance lands it on 300.
    player.catchUp (300);
    EXPECT_EQ (player.level, 2);
    EXPECT_EQ (player.nextLevel, 3);
    player.advance();
    EXPECT_EQ (player.level, 3);
    EXPECT_EQ (player.stepSample, 300);

    player.catchUp (351);
    EXPECT_EQ (player.level, 3);
    player.advance();
    EXPECT_EQ (player.stepSample, 400);

    // Under a time scale the half sample is a half host sample.
    player.rescaleAt (0, 2.0);
    // Level 3 now lands on 600, and 599.5 in host samples is 299.75 on the clip, a value of
    // 2.9975. The player had already stepped to level 4, so catchUp also has to go back.
    player.catchUp (600);
    EXPECT_EQ (player.level, 2);
    player.advance();
    EXPECT_EQ (player.stepSample, 600);
}

TEST (ClipPlayerEdges, CatchUpMidwayResumesWhereTheFullRunWould)
{
    AutomationClip clip;
    clip.length = 1.0;
    clip.add ({ 0.0, 0.0, 3, 0.0f, 0.0, 1.0 });
    clip.add ({ 0.5, 100.0, 5, 0.0f, 0.1, 0.7 });
    clip.add ({ 1.0, 20.0, 0, 0.0f, 0.0, 1.0 });

    ClipPlayer full;
    vlm::test::beginPlain (full, clip, 10000.0, 0);
    const auto all = vlm::test::drive (full, 0, 12000, 12000);

    // The inner node is at sample 5000 and the end at 10000, so the jumps cover both sides of the
    // node and the last sample before the end.
    for (std::int64_t jump : { 1, 2500, 4999, 5000, 5001, 7777, 9999 })
    {
        ClipPlayer player;
        vlm::test::beginPlain (player, clip, 10000.0, 0);
        const auto tail = vlm::test::drive (player, jump, 12000, 300);
        ASSERT_FALSE (tail.empty()) << jump;

        std::vector<Step> expected;

        for (const auto& s : all)
            if (s.sample >= jump)
                expected.push_back (s);

        // The first value sent is the one in force at the jump; from then on the same steps.
        EXPECT_EQ (tail.front().sample, jump);

        // If the full run steps exactly on the jump, that step is the first value sent and the
        // lists match whole. Otherwise the tail opens with one extra entry for the level in force,
        // which is left out.
        if (! expected.empty() && expected.front().sample == jump)
            EXPECT_EQ (tail, expected) << jump;
        else
            EXPECT_EQ (std::vector<Step> (tail.begin() + 1, tail.end()), expected) << jump;
    }
}

//==============================================================================
TEST (ClipPlayerEdges, SlotRunningForMillionsOfSecondsStepsOnExactSixtyFourBitSamples)
{
    const std::int64_t start = 5'000'000'000'000;
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (0.0, 127.0, 2'000'000.0), 48000.0, start);

    EXPECT_EQ (player.lengthSamples, 96'000'000'000);
    EXPECT_EQ (player.endSample(), start + 96'000'000'000);

    for (std::int64_t level = 1; level <= 127; ++level)
    {
        player.advance();
        ASSERT_TRUE (player.playing);
        EXPECT_EQ (player.level, level);
        // Level L is crossed at 96'000'000'000 * L / 127, and the integer form adds half before
        // dividing to round to the nearest sample. Level 1 is crossed at 755905511.81 and lands on
        // 755905512.
        EXPECT_EQ (player.stepSample, start + (192'000'000'000 * level + 127) / 254) << level;
    }

    player.advance();
    EXPECT_FALSE (player.playing);

    // The player has ended, and catching up brings it back. The ramp stands at 50 / 96 * 127 =
    // 66.1 here.
    player.catchUp (start + 50'000'000'000);
    EXPECT_EQ (player.level, 66);
    player.advance();
    EXPECT_EQ (player.level, 67);
    EXPECT_EQ (player.stepSample, start + (192'000'000'000 * 67 + 127) / 254);
}

TEST (ClipPlayerEdges, AbsurdRatesSaturateInsteadOfOverflowing)
{
    ClipPlayer player;
    // 1.0e10 * 1.0e300 is beyond the range of a double and becomes infinite, yet the length must
    // come out as a finite count, 2 to the power of 52.
    vlm::test::beginPlain (player, ramp (0.0, 127.0, 1.0e10), 1.0e300, 1000);
    ASSERT_TRUE (player.active);
    EXPECT_EQ (player.lengthSamples, 4503599627370496);
    EXPECT_EQ (player.endSample(), 1000 + 4503599627370496);

    player.advance();
    EXPECT_GE (player.stepSample, 1000);
    EXPECT_LE (player.stepSample, 1000 + 4503599627370496);

    player.rescaleAt (2000, 1.0e300);
    EXPECT_LE (player.endSample(), 2000 + 4503599627370496);
    EXPECT_GE (player.stepSample, 2000);
}

TEST (ClipPlayerEdges, AnEndBeyondTheSampleCountSaturates)
{
    // Unscaled and scaled alike: the end of a clip started late in the running count.
    constexpr auto latest = std::numeric_limits<std::int64_t>::max();
    ClipPlayer player;
    // Start plus 48000 would pass the largest 64-bit value, and signed overflow is undefined in
    // C++, so the end has to be limited without forming that sum.
    vlm::test::beginPlain (player, ramp (0.0, 127.0, 1.0), 48000.0, latest - 100);
    ASSERT_TRUE (player.active);
    EXPECT_EQ (player.endSample(), latest);

    vlm::test::beginPlain (player, ramp (0.0, 127.0, 1.0), 48000.0, latest - 100'000);
    EXPECT_EQ (player.endSample(), latest - 100'000 + 48000);
    // 10000 of the 48000 samples have gone by, and the other 38000 grow to 38 million, far more
    // than the 90000 left below the maximum.
    player.rescaleAt (latest - 90'000, 1000.0);
    EXPECT_EQ (player.endSample(), latest);
}

//==============================================================================
// A tempo halved halfway through the move: the second half takes twice as long.
TEST (ClipPlayerEdges, RescalingHalfwayStretchesTheRest)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (0.0, 127.0, 2.0), 48000.0, 0);
    auto steps = vlm::test::drive (player, 0, 48000, 512);

    player.rescaleAt (48000, 2.0);
    EXPECT_EQ (player.anchorSample, 48000);
    EXPECT_EQ (player.anchorPosition, 48000.0);
    EXPECT_EQ (player.endSample(), 144000);

    const auto rest = vlm::test::drive (player, 48000, 200000, 512);
    steps.insert (steps.end(), rest.begin(), rest.end());
    ASSERT_EQ (steps.size(), 128u);

    for (std::int64_t level = 0; level <= 127; ++level)
    {
        // Level 63 lands on 47622, before the anchor. Level 64 would be crossed at 48377.95, and
        // doubling its 377.95 samples beyond the anchor puts it on 48756.
        const auto expected =
            level < 64 ? (192000 * level + 127) / 254 : 48000 + (2 * (192000 * level - 96000 * 127) + 127) / 254;
        EXPECT_EQ (steps[static_cast<size_t> (level)], (Step { expected, level }));
    }
}

TEST (ClipPlayerEdges, RescalingBeforeTheStartAnchorsAtTheStart)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (0.0, 10.0), 1000.0, 5000);
    // Nothing has played yet, so the anchor goes to the start with position 0. The 1000 samples
    // shrink to 500, and levels land 50 apart.
    player.rescaleAt (4000, 0.5);
    EXPECT_EQ (player.anchorSample, 5000);
    EXPECT_EQ (player.anchorPosition, 0.0);
    EXPECT_EQ (player.endSample(), 5500);

    const auto steps = vlm::test::drive (player, 4000, 8000, 64);
    ASSERT_EQ (steps.size(), 11u);
    EXPECT_EQ (steps[1], (Step { 5050, 1 }));
    EXPECT_EQ (steps.back(), (Step { 5500, 10 }));

    const auto scale = player.scale;
    player.rescaleAt (6000, kNaN); // ignored
    EXPECT_EQ (player.scale, scale);
}

// A pending step whose crossing lies just before the anchor would round to a sample before it
// under a steeper scale; it is sent at the anchor instead of in the past.
TEST (ClipPlayerEdges, RescaledPendingStepNeverFallsBeforeTheAnchor)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (0.0, 10.0, 1.003), 1000.0, 0); // level 3 at 300.9
    const auto sent = vlm::test::drive (player, 0, 301, 64);
    ASSERT_EQ (sent.back(), (Step { 201, 2 }));
    ASSERT_TRUE (player.stepReady);
    ASSERT_EQ (player.stepSample, 301);

    // Stretched by 8, the crossing 0.1 before the anchor would move to 300.2 and round to 300, one
    // sample too early.
    player.rescaleAt (301, 8.0);
    EXPECT_EQ (player.level, 3);
    EXPECT_EQ (player.stepSample, 301);
    player.advance();
    EXPECT_EQ (player.stepSample, 301 + 802); // level 4 at 401.2: (401.2 - 301) * 8 = 801.6 after the anchor
}

TEST (ClipPlayerEdges, RestartMovesTheWholeMove)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, ramp (127.0, 0.0), 1000.0, 0);
    const auto original = vlm::test::drive (player, 0, 2000, 100);

    player.restartAt (10000);
    // With kNoLevel, the value a fresh begin leaves, nothing counts as sent, and the second run
    // opens as the first did.
    player.sentLevel = ClipPlayer::kNoLevel;
    const auto moved = vlm::test::drive (player, 10000, 12000, 100);

    ASSERT_EQ (moved.size(), original.size());

    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ (moved[i], (Step { original[i].sample + 10000, original[i].level }));
}

//==============================================================================
// A tempo curve from share 1 to 2 (linear): map time at position p is 60 ln (1 + p).
TEST (ClipPlayerEdges, TempoCurveTimingStepsOnTheMapsSamples)
{
    vlm::DrawnClip tempo;
    tempo.add ({ 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f });
    tempo.add ({ 1.0f, 2.0f, 0, 0.0f, 0.0f, 1.0f });

    ClipPlayer player;
    ASSERT_TRUE (vlm::buildTempoMap (tempo, player.timeMap));
    player.usesTimeMap = true;
    player.samplesPerMapUnit = 1000.0;
    // The ramp's length of 4.0 leaves no trace in the timing: the map alone gives 60 * ln 2 * 1000
    // = 41588.8, rounded to 41589.
    player.begin (ramp (0.0, 127.0, 4.0), 0);
    ASSERT_TRUE (player.active);
    EXPECT_EQ (player.lengthSamples, 41589);

    // A level is reached at position level / 127, and adding 0.5 before the floor rounds to the
    // nearest sample. Level 1 falls at 470.6, so on 471.
    const auto sampleOf = [] (double level)
    { return static_cast<std::int64_t> (std::floor (60000.0 * std::log1p (level / 127.0) + 0.5)); };

    const auto steps = vlm::test::drive (player, 0, 50000, 480);
    ASSERT_EQ (steps.size(), 128u);

    for (std::int64_t level = 0; level <= 127; ++level)
        EXPECT_EQ (steps[static_cast<size_t> (level)], (Step { sampleOf (static_cast<double> (level)), level }));

    // Each pair holds a sample and the level in force there. Just before 20000 the curve stands at
    // 50.2, and just before 41588 at 126.99, so level 127 is still to come on 41589.
    const std::pair<std::int64_t, std::int64_t> catchUps[] = {
        { 1, 0 }, { 100, 0 }, { 20000, 50 }, { 41000, 124 }, { 41588, 126 }
    };

    for (auto [sample, level] : catchUps)
    {
        player.catchUp (sample);
        EXPECT_EQ (player.level, level) << sample;
        player.advance();
        EXPECT_EQ (player.stepSample, sampleOf (static_cast<double> (level + 1))) << sample;
    }
}
