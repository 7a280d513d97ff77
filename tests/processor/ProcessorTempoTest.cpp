/*
 * Checks how a slot's tempo curve is stored, published to the render thread and turned into a
 * length in seconds. A curve holds shares of the slot's tempo and starts at 1; setting one repairs
 * it, fits the displayed range around it and builds a time map that getSlotSeconds uses for
 * lengths in beats and bars. Tests that look for side effects call forgetChanges first, so that
 * isStateChanged reports just the call under test. The last group feeds usable and unusable host
 * tempos through the same length calculation.
 */
#include "SlotFixture.h"

#include "engine/TempoMap.h"

#include <cmath>
#include <limits>

using namespace vlm;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Duration and Tempo go through their parameters' float ranges: lengths agree to float precision.
constexpr double kFloatTolerance = 1.0e-5;

class ProcessorTempo : public test::SlotFixture
{
protected:
    // tempoMapOf is called under the slot lock, and the map is returned by value so that the
    // caller can read it after the lock is released.
    fwk::dsp::ClipTimeMap workingMap (int slot)
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        return processor->tempoMapOf (slot);
    }

    // Mode decides the unit of `duration`: 0 is seconds, 1 beats and 2 bars. The tempo and beat
    // unit matter in the last two.
    void setLength (int slot, int mode, float duration, float bpm, int beatUnit = 2)
    {
        processor->setParam (slot, Field::mode, (float) mode);
        processor->setParam (slot, Field::len, duration);
        processor->setParam (slot, Field::bpm, bpm);
        processor->setParam (slot, Field::beat, (float) beatUnit);
    }
};

TEST_F (ProcessorTempo, ASlotWithoutACurveReadsTheFlatCurve)
{
    const auto curve = processor->getTempo (5);
    ASSERT_EQ (curve.count, 2u);
    EXPECT_EQ (curve.points[0].x, 0.0f);
    EXPECT_EQ (curve.points[0].value, 1.0f);
    EXPECT_EQ (curve.points[1].x, 1.0f);
    EXPECT_EQ (curve.points[1].value, 1.0f);
    EXPECT_FALSE (processor->hasTempoCurve (5));
    EXPECT_FALSE (processor->getTempoEnd (5).has_value());
    EXPECT_TRUE (processor->getTempoRange (5) == (TempoRange { 0.625f, 1.25f }));
    // Reading the curve or its range must not create storage for the slot.
    EXPECT_FALSE (processor->store().hasTempoStore (5));
}

TEST_F (ProcessorTempo, SetTempoStoresARepairedCurveAndPublishesItsMap)
{
    DrawnClip wild;
    // 70 points are more than a tempo curve may have, so the stored count ends at kMaxTempoPoints.
    for (int i = 0; i < 70; ++i)
    {
        DrawnPoint p;
        p.x = (float) (69 - i) / 69.0f; // backwards: sorting must put them in order
        p.value = i == 3 ? kNaN : (i == 5 ? 500.0f : 1.0f + (float) (i % 4));
        wild.add (p);
    }
    wild.points[10].x = kNaN;

    forgetChanges();
    processor->setTempo (9, wild);
    EXPECT_TRUE (processor->isStateChanged());

    const auto curve = processor->getTempo (9);
    ASSERT_EQ (curve.count, kMaxTempoPoints);
    EXPECT_EQ (curve.points[0].x, 0.0f);
    // The point the loop puts at x = 0 is i = 69, with value 1 + 69 % 4 = 2, yet the stored curve
    // starts at 1.
    EXPECT_EQ (curve.points[0].value, 1.0f);
    EXPECT_EQ (curve.points[curve.count - 1].x, 1.0f);
    for (size_t i = 0; i < curve.size(); ++i)
    {
        EXPECT_TRUE (std::isfinite (curve.points[i].value));
        EXPECT_GE (curve.points[i].value, kMinTempoShare);
        EXPECT_LE (curve.points[i].value, kMaxTempoShare);
        if (i > 0)
        {
            // Equal positions are allowed, since two points at one x make a jump.
            EXPECT_LE (curve.points[i - 1].x, curve.points[i].x);
        }
    }

    // The range was fitted to what was stored.
    const auto range = processor->getTempoRange (9);
    for (size_t i = 0; i < curve.size(); ++i)
        EXPECT_TRUE (range.low <= curve.points[i].value && curve.points[i].value <= range.high);

    // The render thread reads the same map the message thread built.
    const auto map = workingMap (9);
    ASSERT_GE (map.count, 2u);
    const auto& published = processor->store().readTempoMapForAudio (9);
    ASSERT_EQ (published.count, map.count);
    EXPECT_EQ (published.totalTime(), map.totalTime());
    EXPECT_TRUE (processor->hasTempoCurve (9));
    EXPECT_EQ (*processor->getTempoEnd (9), curve.points[curve.count - 1].value);
}

TEST_F (ProcessorTempo, ACurveOfOnesIsNoCurveAndPublishesAnEmptyMap)
{
    // A real curve goes first, so that the second call has a published map to replace; otherwise
    // the empty map could simply be the initial one.
    processor->setTempo (4, test::SlotFixture::clipOf ({ 1.0f, 2.0f, 1.0f }));
    ASSERT_GE (processor->store().readTempoMapForAudio (4).count, 2u);

    processor->setTempo (4, test::SlotFixture::clipOf ({ 1.0f, 1.0f, 1.0f }));
    // The storage stays once made, so whether a slot has a tempo curve depends on the values and
    // not on the storage.
    EXPECT_TRUE (processor->store().hasTempoStore (4));
    EXPECT_FALSE (processor->hasTempoCurve (4));
    EXPECT_FALSE (processor->getTempoEnd (4).has_value());
    EXPECT_EQ (processor->store().readTempoMapForAudio (4).count, 0u);

    // Fewer than 2 points store the flat curve.
    processor->setTempo (6, {});
    EXPECT_TRUE (processor->store().hasTempoStore (6));
    EXPECT_EQ (processor->getTempo (6).count, 2u);
}

TEST_F (ProcessorTempo, SetTempoRangeFitsWithoutTouchingMapOrState)
{
    processor->setTempo (2, test::SlotFixture::clipOf ({ 1.0f, 3.0f }));
    const auto revisionMap = workingMap (2).totalTime();
    forgetChanges();

    processor->setTempoRange (2, { 0.5f, 2.0f });
    // The curve reaches 3, so the requested upper end of 2 is widened to keep all points in range.
    EXPECT_TRUE (processor->getTempoRange (2) == (TempoRange { 0.5f, 3.0f }));
    processor->setTempoRange (3, { kNaN, kNaN });
    // Ends that are not numbers give the default range.
    EXPECT_TRUE (processor->getTempoRange (3) == (TempoRange { 0.625f, 1.25f }));
    processor->setTempoRange (3, { 0.001f, 100.0f });
    EXPECT_TRUE (processor->getTempoRange (3) == (TempoRange { 1.0f, 60.0f }));

    // The range belongs to the display: setting it neither marks the state as changed nor rebuilds
    // the map nor creates storage.
    EXPECT_FALSE (processor->isStateChanged());
    EXPECT_EQ (workingMap (2).totalTime(), revisionMap);
    EXPECT_FALSE (processor->store().hasTempoStore (3));
}

TEST_F (ProcessorTempo, SettersRefuseSlotsOutsideTheCopy)
{
    forgetChanges();
    // The nearest indexes outside 0 to 255. Slots 0 and 255 are checked below because clamping
    // would have written there.
    for (int slot : { -1, 256 })
    {
        processor->setTempo (slot, test::SlotFixture::clipOf ({ 1.0f, 2.0f }));
        processor->setTempoRange (slot, { 0.1f, 5.0f });
        processor->setTempoFrom (slot, test::SlotFixture::clipOf ({ 1.5f, 2.0f }), 120.0, {}, true);
    }
    EXPECT_FALSE (processor->isStateChanged());
    EXPECT_FALSE (processor->store().hasTempoStore (0));
    EXPECT_FALSE (processor->store().hasTempoStore (255));
    EXPECT_TRUE (processor->getTempoRange (0) == TempoRange {});
    EXPECT_TRUE (processor->getTempoRange (255) == TempoRange {});
}

TEST_F (ProcessorTempo, SetTempoFromRebasesIntoTheTempoField)
{
    processor->setParam (7, Field::bpm, 120.0f);
    forgetChanges();
    // The curve starts at 1.5, so the tempo becomes 120 * 1.5 = 180 and the rest is divided by
    // 1.5: the end 1 becomes 2/3, and the range 0.6 to 1.5 becomes 0.4 to 1.
    processor->setTempoFrom (7, test::SlotFixture::clipOf ({ 1.5f, 1.0f }), 120.0, { 0.6f, 1.5f }, true);

    EXPECT_FLOAT_EQ (processor->rawValue (7, Field::bpm), 180.0f);
    const auto curve = processor->getTempo (7);
    ASSERT_EQ (curve.count, 2u);
    EXPECT_EQ (curve.points[0].value, 1.0f);
    EXPECT_NEAR (curve.points[1].value, 2.0 / 3.0, 1.0e-6);
    const auto range = processor->getTempoRange (7);
    EXPECT_FLOAT_EQ (range.low, 0.4f);
    EXPECT_FLOAT_EQ (range.high, 1.0f);
    EXPECT_TRUE (processor->isStateChanged());
}

TEST_F (ProcessorTempo, SetTempoFromKeepsTheFieldWhenNothingCanBeRebased)
{
    processor->setParam (7, Field::bpm, 130.0f);
    // With a zero, negative or undefined base tempo there is nothing to scale, so the field stays
    // at 130 and the range is taken undivided.
    for (double base : { 0.0, -20.0, (double) kNaN })
    {
        processor->setTempoFrom (7, test::SlotFixture::clipOf ({ 1.5f, 1.0f }), base, { 0.5f, 2.0f }, true);
        EXPECT_FLOAT_EQ (processor->rawValue (7, Field::bpm), 130.0f) << base;
        EXPECT_TRUE (processor->getTempoRange (7) == (TempoRange { 0.5f, 2.0f })) << base;
    }
}

TEST_F (ProcessorTempo, SetTempoFromWithoutRebaseIsSetTempo)
{
    processor->setParam (7, Field::bpm, 120.0f);
    processor->setTempoFrom (7, test::SlotFixture::clipOf ({ 1.5f, 3.0f }), 120.0, { 0.02f, 50.0f }, false);
    EXPECT_FLOAT_EQ (processor->rawValue (7, Field::bpm), 120.0f);
    EXPECT_TRUE (processor->getTempoRange (7) == (TempoRange { 0.625f, 3.0f })); // the given range is ignored
    // Without rebasing, the end stays 3 rather than becoming 3 / 1.5 = 2.
    EXPECT_EQ (processor->getTempo (7).points[1].value, 3.0f);
}

//==============================================================================
TEST_F (ProcessorTempo, SlotSecondsInEveryMode)
{
    setLength (3, 0, 2.5f, 120.0f);
    EXPECT_NEAR (processor->getSlotSeconds (3), 2.5, kFloatTolerance);

    setLength (3, 1, 4.0f, 120.0f);
    // 4 beats at 120 BPM are 4 * 0.5 s = 2 s.
    EXPECT_NEAR (processor->getSlotSeconds (3), 2.0, kFloatTolerance);

    setLength (3, 2, 2.0f, 120.0f, 3);
    processor->setParam (3, Field::sig, 7.0f); // 6/8
    // Two bars of 6/8 are 12 eighths. Beat unit 3 counts dotted quarters, so that is 4 beats of
    // 0.5 s, or 2 s.
    EXPECT_NEAR (processor->getSlotSeconds (3), 2.0, kFloatTolerance);

    // Slot indexes are clamped.
    setLength (0, 0, 3.0f, 120.0f);
    // Slot -4 reads slot 0, unlike the setters, which ignore such an index.
    EXPECT_NEAR (processor->getSlotSeconds (-4), 3.0, kFloatTolerance);
}

TEST_F (ProcessorTempo, SlotSecondsFollowTheCurveInBeatsAndBarsOnly)
{
    processor->setTempo (3, test::SlotFixture::clipOf ({ 1.0f, 2.0f, 2.0f }));
    const auto total = workingMap (3).totalTime();
    // A flat curve would total 60. Shares between 1 and 2 play up to twice as fast, so the total
    // falls between 30 and 60.
    ASSERT_GT (total, 30.0);
    ASSERT_LT (total, 60.0);

    setLength (3, 1, 4.0f, 120.0f);
    // total / 120 is the average length of a beat under the curve; a flat curve would give 60 /
    // 120 = 0.5 s.
    EXPECT_NEAR (processor->getSlotSeconds (3), 4.0 * total / 120.0, kFloatTolerance);

    setLength (3, 0, 4.0f, 120.0f);
    EXPECT_NEAR (processor->getSlotSeconds (3), 4.0, kFloatTolerance);
}

struct HostCase
{
    const char* what;
    double host;
    double expect;
};

class HostTempoLength : public ProcessorTempo, public ::testing::WithParamInterface<HostCase>
{
};

TEST_P (HostTempoLength, UnusableHostTempoCountsAsAbsent)
{
    const auto& c = GetParam();
    setLength (11, 1, 4.0f, 120.0f);
    // Tempo source 1 makes the slot follow the host, with its own 120 BPM as the fallback.
    processor->setParam (11, Field::tsrc, 1.0f);
    processor->setHostTempo (c.host);

    const auto seconds = processor->getSlotSeconds (11);
    EXPECT_TRUE (std::isfinite (seconds));
    // The tolerance grows with the length, since a float's error is relative: 240 s allows 0.0024
    // s.
    EXPECT_NEAR (seconds, c.expect, kFloatTolerance * c.expect);
}

// Four beats last 2 s at the fallback of 120 BPM, 4 s at 60 and 240 s at 1. A host tempo of 1 is
// still used while 0.5 is not. The names become test names, which GoogleTest limits to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P (ProcessorTempo, HostTempoLength,
                          ::testing::Values (HostCase { "absent", 0.0, 2.0 },
                                             HostCase { "notANumber", std::numeric_limits<double>::quiet_NaN(), 2.0 },
                                             HostCase { "halfBpm", 0.5, 2.0 }, HostCase { "tiny", 1.0e-300, 2.0 },
                                             HostCase { "infinite", std::numeric_limits<double>::infinity(), 2.0 },
                                             HostCase { "negative", -120.0, 2.0 }, HostCase { "sixty", 60.0, 4.0 },
                                             HostCase { "oneBpm", 1.0, 240.0 }),
                          [] (const auto& p) { return std::string (p.param.what); });

} // namespace
