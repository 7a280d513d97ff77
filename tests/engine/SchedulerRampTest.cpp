// Ramps through the scheduler: the exact sample and value of every step in each time mode.

#include "SchedulerHarness.h"

#include <gtest/gtest.h>

using vlm::test::Heard;
using vlm::test::SchedulerHarness;

namespace
{
// One row of the timing table: what the slot and the host are set to, and the length the ramp must
// then have. The test below copies each field into the harness, so a new time mode or fallback
// needs only a new row.
struct TimingCase
{
    const char* name;
    int timeMode;
    double duration;
    // Both this and the signature are indices, not counts: in the table unit 0 is a half note, 2 a
    // quarter and 3 a dotted quarter, while signature 2 is four-four and 7 is six-eight.
    int beatUnit;
    int signature;
    double slotTempo;
    bool followsHost;
    double hostTempo;
    // Length from the ramp's own start, at 48000 samples per second. The test starts at sample 10,
    // so the last value is due at 10 + expectedSamples.
    double expectedSamples;
};

// GoogleTest finds this overload when it prints a failing parameter; without it the report would
// show the struct's raw bytes.
std::ostream& operator<< (std::ostream& os, const TimingCase& c)
{
    return os << c.name;
}

class RampTiming : public ::testing::TestWithParam<TimingCase>
{
};
} // namespace

// Every whole value once, at the sample nearest to where the line reaches it, whatever unit the
// length is counted in.
TEST_P (RampTiming, ALinearRampSendsEveryValueAtItsNearestSample)
{
    const auto& c = GetParam();
    SchedulerHarness h;
    h.transport.tempo = c.hostTempo;

    auto s = vlm::test::rampSettings (0, 127, c.duration);
    s.timeMode = c.timeMode;
    s.beatUnit = static_cast<uint8_t> (c.beatUnit);
    s.signature = c.signature;
    s.tempo = c.slotTempo;
    s.followsHostTempo = c.followsHost;

    h.openBlock (64);
    ASSERT_EQ (h.startAt (10, 0, s), 0);
    h.finishBlock();
    // The extra 1000 samples carry the run past the late start at 10, so the voice has ended by
    // the time its active flag is checked.
    h.runUntil (static_cast<int64_t> (c.expectedSamples) + 1000, 512);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, c.expectedSamples, 10));
    EXPECT_FALSE (h.s().voice (0).active);
}

// The tempo counts beats of the chosen unit, not quarters: two dotted quarters at 80 last 2 * 60 /
// 80 = 1.5 s, or 72000 samples. Two bars of six-eight hold four dotted quarters, so at 120 they
// last 2 s, or 96000.
INSTANTIATE_TEST_SUITE_P (
    Scheduler, RampTiming,
    ::testing::Values (TimingCase { "seconds", 0, 2.0, 2, 2, 120.0, false, 0.0, 96000.0 },
                       TimingCase { "secondsIgnoreTheHost", 0, 2.0, 2, 2, 60.0, true, 90.0, 96000.0 },
                       TimingCase { "fourQuarterBeatsAt120", 1, 4.0, 2, 2, 120.0, false, 0.0, 96000.0 },
                       TimingCase { "twoDottedQuarterBeatsAt80", 1, 2.0, 3, 2, 80.0, false, 0.0, 72000.0 },
                       TimingCase { "beatsFollowTheHostTempo", 1, 4.0, 2, 2, 120.0, true, 60.0, 192000.0 },
                       TimingCase { "hostTempoBelowOneIsAbsent", 1, 4.0, 2, 2, 120.0, true, 0.5, 96000.0 },
                       TimingCase { "oneBarOfFourFour", 2, 1.0, 2, 2, 120.0, false, 0.0, 96000.0 },
                       TimingCase { "twoBarsOfSixEightInDottedQuarters", 2, 2.0, 3, 7, 120.0, false, 0.0, 96000.0 },
                       TimingCase { "zeroTempoCountsAs120", 1, 4.0, 2, 2, 0.0, false, 0.0, 96000.0 },
                       TimingCase { "halfNoteBeatsAt60", 1, 2.0, 0, 2, 60.0, false, 0.0, 96000.0 }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (SchedulerRamp, AFallingRampSendsTheStartThenEveryValueDown)
{
    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (0, 0, vlm::test::rampSettings (127, 0, 2.0));
    h.finishBlock();
    h.runUntil (100000, 256);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (127, 0, 96000.0, 0));
}

// Half a second is 24000 samples, so a start at 5 puts the end near 24005. The two runs stop on
// either side of it, at 23000 and 25000, to catch a voice that quits after its only message as
// well as one that never ends.
TEST (SchedulerRamp, AFlatRampSendsItsValueOnceAndPlaysOnToItsEnd)
{
    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (5, 0, vlm::test::rampSettings (10, 10, 0.5));
    h.finishBlock();
    h.runUntil (23000, 64);
    EXPECT_TRUE (h.s().voice (0).active); // still running: progress goes on without messages
    h.runUntil (25000, 64);

    EXPECT_EQ (h.heard, (std::vector<Heard> { { 5, 10, 0 } }));
    EXPECT_FALSE (h.s().voice (0).active);
    EXPECT_EQ (h.s().voice (0).slotIndex, -1);
}

// Steps that would land on one sample collapse into one message carrying the furthest value.
TEST (SchedulerRamp, AShortRampSendsOneValuePerSample)
{
    SchedulerHarness h;
    // At 48000 the 10 ms minimum would be 480 samples, room enough for each of the 128 values.
    // Only a low rate makes steps collide.
    h.s().context.sampleRate = 8000.0;
    // The block is longer than the whole 80-sample ramp, so one finishBlock plays it to the end.
    h.openBlock (1024);
    h.startAt (0, 0, vlm::test::rampSettings (0, 127, 0.0)); // raised to the 10 ms minimum: 80 samples
    h.finishBlock();

    std::vector<Heard> expected;

    for (int v = 0; v <= 127; ++v)
    {
        // Rounds to the nearest sample. Value 1 falls at 0.63 and value 2 at 1.26, both giving
        // sample 1, so 2 replaces 1 there; samples 0 to 80 then leave 81 messages.
        const auto at = static_cast<int64_t> (std::floor (80.0 * v / 127.0 + 0.5));

        if (! expected.empty() && expected.back().sample == at)
            expected.back().value = v;
        else
            expected.push_back ({ at, v, 0 });
    }

    EXPECT_EQ (expected.size(), 81u);
    EXPECT_EQ (h.heard, expected);
}

TEST (SchedulerRamp, RampsOfManySlotsInterleaveInSampleOrder)
{
    SchedulerHarness h;
    h.openBlock (128);
    auto a = vlm::test::rampSettings (0, 127, 1.0);
    auto b = vlm::test::rampSettings (127, 0, 0.5);
    // A control other than the default 7 is what lets the two ramps be told apart below.
    b.ccNumber = 8;
    h.startAt (0, 0, a);
    h.startAt (100, 1, b);
    h.finishBlock();
    h.runUntil (50000, 333);

    // Equal samples are allowed, since steps of both ramps may fall on the same one.
    for (size_t i = 1; i < h.heard.size(); ++i)
        ASSERT_LE (h.heard[i - 1].sample, h.heard[i].sample);

    std::vector<Heard> first, second;

    for (size_t i = 0; i < h.heard.size(); ++i)
        (h.events[i].number == 7 ? first : second).push_back (h.heard[i]);

    EXPECT_EQ (first, vlm::test::linearSteps (0, 127, 48000.0, 0));
    EXPECT_EQ (second, vlm::test::linearSteps (127, 0, 24000.0, 100));
}

// One second gives about 2.93 samples per step, so no steps collapse and message v carries value
// v. The coarse part is due at multiples of 128: 127 goes out without it, 128 with it.
TEST (SchedulerRamp, AFourteenBitRampSendsItsCoarsePartOnlyWhenItChanges)
{
    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (0, 0, vlm::test::rampSettings (0, 127, 1.0, 1));
    h.finishBlock();
    h.runUntil (49000, 4096);

    // Fatal on purpose: the loop indexes events and heard up to 16383.
    ASSERT_EQ (h.heard.size(), 16384u);

    for (int v = 0; v < 16384; ++v)
    {
        const auto& e = h.events[static_cast<size_t> (v)];
        ASSERT_EQ (e.value14, v);
        ASSERT_EQ (h.heard[static_cast<size_t> (v)].sample,
                   static_cast<int64_t> (std::floor (48000.0 * v / 16383.0 + 0.5)));
        ASSERT_EQ (e.value, v / 128);
        ASSERT_EQ (e.sendMsb, v % 128 == 0) << v;
    }
}

// The shared 14-bit map: 64 lands on the centre and 127 on the top.
TEST (SchedulerRamp, FourteenBitPointsUseTheSharedMap)
{
    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (0, 0, vlm::test::rampSettings (64, 127, 1.0, 2)); // pitch bend
    h.finishBlock();
    h.runUntil (49000, 4096);

    ASSERT_FALSE (h.heard.empty());
    EXPECT_EQ (h.heard.front().value, 8192);
    EXPECT_EQ (h.heard.back().value, 16383);
    EXPECT_EQ (h.heard.back().sample, 48000);
    EXPECT_EQ (h.heard.size(), 16383u - 8192u + 1u);
}

// The ramp still aims for 16383, but only multiples of 16 are sent. The last, 16 * 1023 = 16368,
// is therefore due at sample 47956, shortly before the ramp's end at 48000.
TEST (SchedulerRamp, YamahaLevelsMoveInStepsOfSixteen)
{
    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (0, 0, vlm::test::rampSettings (0, 127, 1.0, 24));
    h.finishBlock();
    h.runUntil (49000, 4096);

    ASSERT_EQ (h.heard.size(), 1024u);

    for (int k = 0; k < 1024; ++k)
    {
        ASSERT_EQ (h.heard[static_cast<size_t> (k)].value, 16 * k);
        ASSERT_EQ (h.heard[static_cast<size_t> (k)].sample,
                   static_cast<int64_t> (std::floor (48000.0 * 16 * k / 16383.0 + 0.5)));
    }

    EXPECT_EQ (h.heard.back().value, 16368);
}
