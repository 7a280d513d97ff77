/*
 * Checks that a clip player turns the segments of an automation clip into whole-number steps, each
 * on the sample nearest to where the curve reaches that value. segment() builds a two-point clip,
 * play() drives a player over a clip in blocks and returns (sample, level) steps, and the tests
 * compare these with tables, formulas or referenceSteps(). Levels that share a sample count as one
 * step carrying the last of them. Some tests call advance() themselves to read the player's state
 * after each step.
 */
#include "PlayerDriver.h"

#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/UnitCurve.h"
#include "model/DrawnClip.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

using fwk::dsp::AutomationClip;
using fwk::dsp::ClipPlayer;
using fwk::dsp::UnitCurve;
using vlm::test::Step;

namespace
{
// Shape, bend and window sit on the first point because a point describes the stretch up to the
// next one. The end point has no stretch after it, so it gets shape 0 and the full window.
AutomationClip segment (double v0, double v1, int shape, float bend = 0.0f, double from = 0.0, double to = 1.0,
                        double length = 1.0)
{
    AutomationClip clip;
    clip.length = length;
    clip.add ({ 0.0, v0, static_cast<std::uint8_t> (shape), bend, from, to });
    clip.add ({ length, v1, 0, 0.0f, 0.0, 1.0 });
    return clip;
}

// start is the sample on which the clip's x = 0 falls, and until has to lie past the last step or
// the list comes back cut short. With 1000 samples per unit, start 5000 and a clip 1.0 long, the
// end point is on sample 6000.
std::vector<Step> play (const AutomationClip& clip, double samplesPerUnit, std::int64_t start, std::int64_t until,
                        std::int64_t blockSize = 256)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, clip, samplesPerUnit, start);
    return vlm::test::drive (player, start, until, blockSize);
}

struct SegmentCase
{
    int shape;
    float bend;
    double from, to;
    std::array<std::int64_t, 10> samples; // of levels 1..10 rising; 9..0 falling
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to share the namespace of
// SegmentCase; a failing case then prints these values instead of raw bytes.
void PrintTo (const SegmentCase& c, std::ostream* os)
{
    *os << "shape=" << c.shape << ",bend=" << c.bend << ",window=" << c.from << ".." << c.to;
}

class SegmentSteps : public ::testing::TestWithParam<SegmentCase>
{
};
} // namespace

// A segment 0 -> 10 over 1000 samples from sample 5000: the first value at the start, then each
// whole value at the sample nearest to where the shape reaches it.
TEST_P (SegmentSteps, RisingSegmentStepsOnTheExactSamples)
{
    const auto& c = GetParam();
    const auto steps = play (segment (0.0, 10.0, c.shape, c.bend, c.from, c.to), 1000.0, 5000, 7000);

    std::vector<Step> expected { { 5000, 0 } };

    // Of a run of levels on one sample only the last is kept, so an entry equal to its successor
    // is dropped. The Hold row, 6000 ten times, leaves just { 6000, 10 } after the start. Testing
    // i == 9 first keeps c.samples from being read at index 10.
    for (int i = 0; i < 10; ++i)
        if (i == 9 || c.samples[static_cast<size_t> (i)] != c.samples[static_cast<size_t> (i + 1)])
            expected.push_back ({ c.samples[static_cast<size_t> (i)], i + 1 });

    EXPECT_EQ (steps, expected);
}

// The falling curve is 10 minus the rising one, so it reaches 10 - k where the rising one reaches
// k: with shape 0, level 9 falls on 5100 just as level 1 does. That lets both tests share one
// table.
TEST_P (SegmentSteps, FallingSegmentStepsOnTheSameSamples)
{
    const auto& c = GetParam();
    const auto steps = play (segment (10.0, 0.0, c.shape, c.bend, c.from, c.to), 1000.0, 5000, 7000);

    std::vector<Step> expected { { 5000, 10 } };

    for (int i = 0; i < 10; ++i)
        if (i == 9 || c.samples[static_cast<size_t> (i)] != c.samples[static_cast<size_t> (i + 1)])
            expected.push_back ({ c.samples[static_cast<size_t> (i)], 9 - i });

    EXPECT_EQ (steps, expected);
}

// Each number is 5000 plus 1000 times the position where the shape reaches that tenth, rounded.
// Shape 1 reaches 0.1 at 0.3162, whose square is 0.1, giving 5316; shape 2 reaches it at 0.01,
// whose root is 0.1, giving 5010.
INSTANTIATE_TEST_SUITE_P (
    EveryShape, SegmentSteps,
    ::testing::Values (SegmentCase { 0, 0.0f, 0, 1, { 5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800, 5900, 6000 } },
                       SegmentCase { 1, 0.0f, 0, 1, { 5316, 5447, 5548, 5632, 5707, 5775, 5837, 5894, 5949, 6000 } },
                       SegmentCase { 2, 0.0f, 0, 1, { 5010, 5040, 5090, 5160, 5250, 5360, 5490, 5640, 5810, 6000 } },
                       SegmentCase { 3, 0.0f, 0, 1, { 5205, 5295, 5369, 5436, 5500, 5564, 5631, 5705, 5795, 6000 } },
                       SegmentCase { 4, 0.4f, 0, 1, { 5045, 5097, 5155, 5222, 5300, 5391, 5500, 5632, 5794, 6000 } },
                       SegmentCase { 4, -0.45f, 0, 1, { 5227, 5397, 5530, 5637, 5725, 5798, 5860, 5913, 5960, 6000 } },
                       SegmentCase { 5, 0.0f, 0, 1, { 5051, 5106, 5163, 5225, 5293, 5368, 5452, 5553, 5684, 6000 } },
                       SegmentCase { 6, 0.0f, 0, 1, { 5190, 5360, 5510, 5640, 5750, 5840, 5910, 5960, 5990, 6000 } },
                       // Hold: every level on the end point's sample, collapsed into one step.
                       SegmentCase { 7, 0.0f, 0, 1, { 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000 } }));

INSTANTIATE_TEST_SUITE_P (
    Windowed, SegmentSteps,
    ::testing::Values (
        SegmentCase { 1, 0.0f, 0.5, 1.0, { 5140, 5265, 5378, 5483, 5581, 5673, 5761, 5844, 5924, 6000 } },
        SegmentCase { 2, 0.0f, 0.0, 0.25, { 5010, 5040, 5090, 5160, 5250, 5360, 5490, 5640, 5810, 6000 } },
        SegmentCase { 3, 0.0f, 0.25, 0.75, { 5117, 5221, 5317, 5410, 5500, 5590, 5683, 5779, 5883, 6000 } },
        SegmentCase { 4, 0.7f, 0.1, 0.9, { 5030, 5066, 5108, 5158, 5220, 5297, 5397, 5530, 5717, 6000 } },
        SegmentCase { 5, 0.0f, 0.2, 0.6, { 5076, 5156, 5239, 5327, 5419, 5517, 5622, 5735, 5860, 6000 } },
        SegmentCase { 6, 0.0f, 0.3, 0.9, { 5141, 5272, 5395, 5508, 5613, 5708, 5795, 5872, 5941, 6000 } },
        // A window 0..1 is no window; Hold with a window still holds.
        SegmentCase { 1, 0.0f, 0.0, 1.0, { 5316, 5447, 5548, 5632, 5707, 5775, 5837, 5894, 5949, 6000 } },
        SegmentCase { 7, 0.0f, 0.2, 0.8, { 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000 } },
        SegmentCase { 7, 0.0f, 0.2, 1.0, { 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000 } }));

//==============================================================================
namespace
{
// The reference a step must meet, found by evaluating the shape forwards only: the level is
// reached at the first sample n whose span [n - 0.5, n + 0.5) holds the crossing.
std::vector<Step> referenceSteps (double v0, double v1, UnitCurve shape, double bend, std::int64_t samples)
{
    const auto valueAt = [&] (double t)
    { return v0 + (v1 - v0) * fwk::dsp::unitCurve (shape, t / static_cast<double> (samples), bend); };

    std::vector<Step> raw;
    const auto rising = v1 > v0;
    // The start step already covers v0, so the search begins at the first whole number strictly
    // beyond it: 3.25 rising begins at 4, 127 falling at 126.
    auto level =
        rising ? static_cast<std::int64_t> (std::floor (v0)) + 1 : static_cast<std::int64_t> (std::ceil (v0)) - 1;
    // Whole numbers past v1 are not reached, so a rise to 90.5 ends at 90.
    const auto last = rising ? static_cast<std::int64_t> (std::floor (v1)) : static_cast<std::int64_t> (std::ceil (v1));

    for (; rising ? level <= last : level >= last; level += rising ? 1 : -1)
    {
        std::int64_t lo = 0, hi = samples; // smallest n with the value at n + 0.5 reaching the level

        // The bisection relies on the curve never turning back. The value for hi = samples is not
        // evaluated, so a level still missing at samples - 0.5 lands on samples, which is how
        // Hold's levels end up on the end point.
        while (lo < hi)
        {
            const auto mid = lo + (hi - lo) / 2;
            const auto v = valueAt (static_cast<double> (mid) + 0.5);

            if (rising ? v >= static_cast<double> (level) : v <= static_cast<double> (level))
                hi = mid;
            else
                lo = mid + 1;
        }

        raw.push_back ({ lo, level });
    }

    // The start value is rounded back against the direction of travel: 3.25 rising starts at 3,
    // since 4 is yet to be reached.
    std::vector<Step> out { { 0, rising ? static_cast<std::int64_t> (std::floor (v0))
                                        : static_cast<std::int64_t> (std::ceil (v0)) } };

    for (const auto& s : raw)
    {
        // Raw steps come in order of sample, so comparing with the last entry is enough to merge a
        // run. A level on sample 0 replaces the start step as well.
        if (out.back().sample == s.sample)
            out.back() = s;
        else
            out.push_back (s);
    }

    return out;
}
} // namespace

TEST (ClipPlayer, EveryLevelOfEveryShapeFallsOnItsExactSample)
{
    const std::int64_t samples = 96000;

    for (int shape = 0; shape < fwk::dsp::kUnitCurveCount; ++shape)
        for (double bend : { 0.0, 0.8, -0.6 })
        {
            // Only shape 4 runs with all three bends; the others run once, with bend 0.
            if (shape != 4 && bend != 0.0)
                continue;

            for (auto [v0, v1] : { std::pair { 0.0, 127.0 }, std::pair { 127.0, 0.0 }, std::pair { 3.25, 90.5 } })
            {
                // One unit at 96000 samples per unit, started at 0, puts the clip on the same
                // sample numbers as the reference. The extra sample carries the run past 96000,
                // where the end point lies.
                const auto steps = play (segment (v0, v1, shape, static_cast<float> (bend)), 96000.0, 0, samples + 1);
                EXPECT_EQ (steps, referenceSteps (v0, v1, static_cast<UnitCurve> (shape), bend, samples))
                    << "shape " << shape << " bend " << bend << " from " << v0 << " to " << v1;
            }
        }
}

// Two units at 48000 samples each make 96000 samples, so value v is due at v / 127 * 96000: value
// 1 at 755.9, rounded to 756, or sample 1756 with the start at 1000.
TEST (ClipPlayer, TwoSecondRampSendsEachValueOnceAtTheNearestSample)
{
    const auto steps = play (segment (0.0, 127.0, 0, 0.0f, 0.0, 1.0, 2.0), 48000.0, 1000, 200000);
    // Asserted, not just expected, because the loop below indexes steps up to 127.
    ASSERT_EQ (steps.size(), 128u);

    for (std::int64_t v = 0; v <= 127; ++v)
    {
        EXPECT_EQ (steps[static_cast<size_t> (v)].level, v);
        EXPECT_EQ (steps[static_cast<size_t> (v)].sample,
                   1000 + std::llround (static_cast<double> (v) / 127.0 * 96000.0));
    }

    const auto down = play (segment (127.0, 0.0, 0, 0.0f, 0.0, 1.0, 2.0), 48000.0, 0, 200000);
    ASSERT_EQ (down.size(), 128u);
    EXPECT_EQ (down.front(), (Step { 0, 127 }));
    EXPECT_EQ (down.back(), (Step { 96000, 0 }));
}

TEST (ClipPlayer, ResultDoesNotDependOnTheBlockSize)
{
    AutomationClip clip;
    clip.length = 1.0;
    clip.add ({ 0.0, 5.0, 3, 0.0f, 0.0, 1.0 });
    clip.add ({ 0.4, 127.0, 1, 0.0f, 0.2, 0.9 });
    clip.add ({ 0.7, 0.0, 4, 0.5f, 0.0, 1.0 });
    clip.add ({ 1.0, 64.0, 0, 0.0f, 0.0, 1.0 });

    const auto whole = play (clip, 10000.0, 77, 20000, 20000);
    // An empty or cut-off run would match itself at every block size, so the length is checked
    // first. The clip passes 1 + 122 + 127 + 64 = 314 levels, with fewer steps if some share a
    // sample.
    EXPECT_GT (whole.size(), 250u);

    for (std::int64_t block : { 1, 7, 64, 512, 4096 })
        EXPECT_EQ (play (clip, 10000.0, 77, 20000, block), whole) << block;
}

//==============================================================================
TEST (ClipPlayer, SlowSegmentYieldsOnlyTheLevelsItReaches)
{
    // The start level is in the player before the first advance(), which therefore moves on to the
    // second value. Level 11 lies halfway along 100 samples, hence 50. An advance() after the last
    // step clears playing.
    ClipPlayer player;
    vlm::test::beginPlain (player, segment (10.0, 12.0, 0, 0.0f, 0.0, 1.0, 100.0), 1.0, 0);
    EXPECT_EQ (player.level, 10);

    player.advance();
    EXPECT_EQ (player.level, 11);
    EXPECT_EQ (player.stepSample, 50);
    player.advance();
    EXPECT_EQ (player.level, 12);
    EXPECT_EQ (player.stepSample, 100);
    player.advance();
    EXPECT_FALSE (player.playing);
}

TEST (ClipPlayer, SteepSegmentCollapsesIntoOneStep)
{
    ClipPlayer player;
    // The segment lasts 0.4 samples, so each crossing is nearest to sample 300 and one advance()
    // takes in all 127 levels. soughtLevel still reads 1, the first level beyond the start, while
    // level holds the last one on that sample.
    vlm::test::beginPlain (player, segment (0.0, 127.0, 0, 0.0f, 0.0, 1.0, 0.4), 1.0, 300);
    player.advance();
    EXPECT_EQ (player.level, 127);
    EXPECT_EQ (player.stepSample, 300);
    EXPECT_EQ (player.soughtLevel, 1);
    player.advance();
    EXPECT_FALSE (player.playing);

    EXPECT_EQ (play (segment (0.0, 127.0, 0, 0.0f, 0.0, 1.0, 0.4), 1.0, 300, 400),
               (std::vector<Step> { { 300, 127 } }));
}

TEST (ClipPlayer, FallingSegmentsRoundTowardsTheirStart)
{
    ClipPlayer player;
    vlm::test::beginPlain (player, segment (12.0, 10.0, 0), 100.0, 0);
    EXPECT_EQ (player.level, 12);
    player.advance();
    EXPECT_EQ (player.level, 11);
    player.advance();
    EXPECT_EQ (player.level, 10);
    player.advance();
    EXPECT_FALSE (player.playing);

    // An end between whole numbers stops short of the next one: from 12 to 10.3, level 11 falls at
    // 1 / 1.7 * 100 = 58.8, so sample 59, and 10 never comes. From 11.7 upwards the start counts
    // as 11, and 12 follows at 0.3 / 1.5 * 100 = 20.
    EXPECT_EQ (play (segment (12.0, 10.3, 0), 100.0, 0, 1000), (std::vector<Step> { { 0, 12 }, { 59, 11 } }));
    EXPECT_EQ (play (segment (11.7, 13.2, 0), 100.0, 0, 1000),
               (std::vector<Step> { { 0, 11 }, { 20, 12 }, { 87, 13 } }));
}

TEST (ClipPlayer, HoldStepsOnTheEndPointsSample)
{
    AutomationClip clip;
    clip.length = 3.0;
    clip.add ({ 0.0, 20.0, 7, 0.0f, 0.0, 1.0 });
    clip.add ({ 1.0, 40.0, 7, 0.0f, 0.0, 1.0 });
    clip.add ({ 2.0, 10.0, 0, 0.0f, 0.0, 1.0 });
    clip.add ({ 3.0, 10.0, 0, 0.0f, 0.0, 1.0 });

    // Hold keeps 20 until x = 1, which is sample 500, then jumps to 40 with no values between. The
    // last segment runs from 10 to 10, crosses no level and adds no step.
    EXPECT_EQ (play (clip, 500.0, 0, 5000), (std::vector<Step> { { 0, 20 }, { 500, 40 }, { 1000, 10 } }));
}

namespace
{
struct DrawnCase
{
    const char* name;
    std::vector<vlm::DrawnPoint> points;
    double length, samplesPerUnit;
    std::int64_t start;
    // An empty list means that the case is checked by its count and three excerpts instead.
    std::vector<Step> expected;
};
} // namespace

// Drawings as the slot stores them, laid out over a length and played; every step given exactly.
TEST (ClipPlayer, DrawnClipsStepOnTheExactSamples)
{
    // The first case lasts 1.5 * 1000 = 1500 samples, so its inner points fall on 450, 900 and
    // 1200. The stretch from 5 to 5 is silent, and the two points at 0.8 jump from 5 to 30 on
    // sample 1200. The end value 12.5 is approached from above, so 13 is the last step.
    const DrawnCase cases[] = {
        { "mixed shapes, a vertical jump, a flat stretch",
          { { 0.0f, 0.0f, 1, 0.0f, 0.0f, 1.0f },
            { 0.3f, 20.0f, 3, 0.0f, 0.0f, 1.0f },
            { 0.6f, 5.0f, 4, 0.6f, 0.0f, 1.0f },
            { 0.8f, 5.0f, 0, 0.0f, 0.0f, 1.0f },
            { 0.8f, 30.0f, 2, 0.0f, 0.1f, 0.7f },
            { 1.0f, 12.5f, 0, 0.0f, 0.0f, 1.0f } },
          1.5,
          1000.0,
          0,
          { { 0, 0 },     { 101, 1 },   { 142, 2 },   { 174, 3 },   { 201, 4 },   { 225, 5 },   { 246, 6 },
            { 266, 7 },   { 285, 8 },   { 302, 9 },   { 318, 10 },  { 334, 11 },  { 349, 12 },  { 363, 13 },
            { 376, 14 },  { 390, 15 },  { 402, 16 },  { 415, 17 },  { 427, 18 },  { 439, 19 },  { 450, 20 },
            { 525, 19 },  { 557, 18 },  { 583, 17 },  { 605, 16 },  { 626, 15 },  { 646, 14 },  { 665, 13 },
            { 685, 12 },  { 704, 11 },  { 724, 10 },  { 745, 9 },   { 767, 8 },   { 793, 7 },   { 825, 6 },
            { 900, 5 },   { 1200, 30 }, { 1210, 29 }, { 1221, 28 }, { 1232, 27 }, { 1245, 26 }, { 1258, 25 },
            { 1272, 24 }, { 1287, 23 }, { 1304, 22 }, { 1320, 21 }, { 1338, 20 }, { 1357, 19 }, { 1377, 18 },
            { 1397, 17 }, { 1418, 16 }, { 1441, 15 }, { 1464, 14 }, { 1488, 13 } } },
        { "falling exponential, a hold, a windowed reversed logarithm",
          { { 0.0f, 127.0f, 5, 0.0f, 0.0f, 1.0f },
            { 0.5f, 64.5f, 7, 0.0f, 0.0f, 1.0f },
            { 0.75f, 0.0f, 6, 0.0f, 0.25f, 1.0f },
            { 1.0f, 100.0f, 0, 0.0f, 0.0f, 1.0f } },
          2.0,
          48000.0,
          1000000,
          {} },
    };

    // The second case's 164 steps: its first and last few, and the count.
    const std::vector<Step> secondHead { { 1000000, 127 }, { 1000386, 126 }, { 1000774, 125 }, { 1001166, 124 } };
    // The fall from 127 to 64.5 stops at 65 and fills indices 0 to 62, so index 61 holds level 66.
    // The hold then stays silent up to 1000000 + 0.75 * 96000 = 1072000, where index 63 drops to
    // 0.
    const std::vector<Step> secondTurn { { 1040564, 66 }, { 1043707, 65 }, { 1072000, 0 }, { 1072478, 1 } };
    const std::vector<Step> secondTail { { 1095978, 97 }, { 1095990, 98 }, { 1095998, 99 }, { 1096000, 100 } };

    for (const auto& c : cases)
    {
        vlm::DrawnClip drawing;

        for (const auto& p : c.points)
            drawing.add (p);

        AutomationClip clip;
        vlm::layOutDrawing (drawing, c.length, false, clip);
        const auto steps = play (clip, c.samplesPerUnit, c.start, c.start + 200000);

        if (! c.expected.empty())
        {
            EXPECT_EQ (steps, c.expected) << c.name;
            continue;
        }

        // 63 falling steps and the 101 levels from 0 to 100 make 164. The iterator offsets below
        // need that many.
        ASSERT_EQ (steps.size(), 164u) << c.name;
        EXPECT_EQ (std::vector<Step> (steps.begin(), steps.begin() + 4), secondHead);
        EXPECT_EQ (std::vector<Step> (steps.begin() + 61, steps.begin() + 65), secondTurn);
        EXPECT_EQ (std::vector<Step> (steps.end() - 4, steps.end()), secondTail);
    }
}

TEST (ClipPlayer, FourteenBitRampReachesFullScale)
{
    AutomationClip clip = segment (0.0, 127.0, 0, 0.0f, 0.0, 1.0, 1.0);
    vlm::rescaleToFourteenBit (clip);
    EXPECT_EQ (clip.points[1].y, 16383.0);

    const auto steps = play (clip, 48000.0, 0, 100000, 4096);
    ASSERT_FALSE (steps.empty());
    EXPECT_EQ (steps.back(), (Step { 48000, 16383 }));

    // 16384 levels over 48000 samples: never two steps on one sample, never a level skipped back.
    for (size_t i = 1; i < steps.size(); ++i)
    {
        // Neighbouring levels are on average 48000 / 16383 = 2.93 samples apart, so none should
        // have to merge; the strict comparison also catches a repeated step.
        EXPECT_GT (steps[i].sample, steps[i - 1].sample);
        EXPECT_GT (steps[i].level, steps[i - 1].level);
    }
}
