// Start grids, tempo follow and the host transport as the scheduler reads it.

#include "SchedulerHarness.h"

#include <gtest/gtest.h>

#include <limits>

using vlm::test::Heard;
using vlm::test::SchedulerHarness;

namespace
{
// NaN compares false with everything, so a plain range check such as "below one" lets it through;
// the tests below feed it in beside infinity for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the grid table. Positions and bar starts count quarter notes, while the key and the
// expected start count samples from the block start, which is sample 0 because each case opens
// only the first block.
struct GridCase
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    int grid;
    int beatUnit;
    double quartersPerBar;
    double barStart;
    double position; // of the block start
    int keySample;
    // Negative when the grid line has already passed and the ramp counts as begun before the
    // block.
    int64_t expectedStart;
    bool waits;
};

// Lets a failure print the case's name; without it gtest falls back to dumping the struct's bytes.
std::ostream& operator<< (std::ostream& os, const GridCase& c)
{
    return os << c.name;
}

class StartGrid : public ::testing::TestWithParam<GridCase>
{
};

// A harness whose host is already running. The bar start is rounded down to a multiple of four
// quarters, so it fits only bars of that length: 3.5 gives 0 and 4.1 gives 4.
SchedulerHarness playingAt (double position, double tempo = 120.0)
{
    SchedulerHarness h;
    h.transport.playing = true;
    h.transport.tempo = tempo;
    h.transport.position = position;
    h.transport.barStart = std::floor (position / 4.0) * 4.0;
    return h;
}
} // namespace

// At 120 BPM and 48 kHz a quarter note is 24000 samples.
TEST_P (StartGrid, AKeyStartsOnItsGridLine)
{
    const auto& c = GetParam();
    SchedulerHarness h;
    h.transport.playing = true;
    h.transport.tempo = 120.0;
    h.transport.position = c.position;
    h.transport.barStart = c.barStart;
    h.transport.quartersPerBar = c.quartersPerBar;

    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = c.grid;
    s.beatUnit = static_cast<uint8_t> (c.beatUnit);

    // Opening the block hands the transport to the scheduler, so every transport field must be set
    // before this. The grid is then only asked for; no voice starts.
    h.openBlock (64);
    const auto grid = h.s().gridStartOf (s, c.keySample);
    EXPECT_EQ (grid.startSample, c.expectedStart);
    EXPECT_EQ (grid.waits, c.waits);
}

// Expected starts are the distance to the line times 24000. From 1.3 the next eighth is 1.5, so
// 0.2 quarters or 4800 samples. Dotted beats last 1.5 quarters, so from 1.0 the wait is 12000. In
// a bar of three quarters the half-note line after 2 would be 4, but the bar line at 3 comes
// first. From 4.1 the line at 4 lies 2400 samples back, wherever in the block the key falls.
INSTANTIATE_TEST_SUITE_P (
    Scheduler, StartGrid,
    ::testing::Values (GridCase { "barAtThreeAndAHalfWaitsHalfAQuarter", 4, 2, 4.0, 0.0, 3.5, 0, 12000, true },
                       GridCase { "aTenthAfterTheBarLineStartsOnIt", 4, 2, 4.0, 4.0, 4.1, 0, -2400, false },
                       GridCase { "keyLaterInTheBlock", 4, 2, 4.0, 4.0, 4.1, 48, -2400, false },
                       GridCase { "eighthGrid", 1, 2, 4.0, 0.0, 1.3, 0, 4800, true },
                       GridCase { "dottedQuarterBeats", 2, 3, 4.0, 0.0, 1.0, 0, 12000, true },
                       GridCase { "halfNoteGridMeetsTheBarLineFirst", 3, 2, 3.0, 0.0, 2.5, 0, 12000, true },
                       GridCase { "keyGridIgnoresTheTransport", 0, 2, 4.0, 0.0, 3.5, 7, 7, false },
                       GridCase { "barStartBeyondThePositionStartsAtTheKey", 4, 2, 4.0, 8.0, 3.5, 0, 0, false }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// The wait must not eat into the ramp: it starts at 12000 with its first value and still takes its
// full 96000 samples, ending at 108000.
TEST (SchedulerGrid, AWaitingVoicePlaysItsWholeRampFromTheGridLine)
{
    auto h = playingAt (3.5);
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (64);
    const int v = h.startAt (0, 0, s);
    ASSERT_GE (v, 0);
    EXPECT_TRUE (h.s().voice (v).waiting);
    h.finishBlock();
    // The last block is cut short to end exactly at 12000, so the grid line itself belongs to the
    // next block and nothing may have been sent yet.
    h.runUntil (12000, 64);
    EXPECT_TRUE (h.heard.empty());
    h.runUntil (110000, 64);

    EXPECT_FALSE (h.s().voice (v).waiting);
    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 12000));
}

// The position alone would put the next bar 12000 samples away, but `playing` is left unset, so
// the key's own sample 30 counts.
TEST (SchedulerGrid, WithTheHostStoppedAGridSlotStartsAtOnce)
{
    SchedulerHarness h;
    h.transport.tempo = 120.0;
    h.transport.position = 3.5;
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (64);
    h.startAt (30, 0, s);
    h.finishBlock();
    h.runUntil (100000, 512);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 30));
}

// A key a little after the bar line plays as if it had been on it: the first value is the one
// the ramp has reached by now.
TEST (SchedulerGrid, ALateKeyJoinsTheRampWhereTheGridLineWouldHaveIt)
{
    auto h = playingAt (4.1);
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (64);
    h.startAt (0, 0, s);
    h.finishBlock();
    h.runUntil (100000, 512);

    // Value 3 is due at 2268 and value 4 at 3024 samples into the ramp. With the start at -2400
    // that is -132 and 624, so the key at 0 sends 3 first and 4 follows on time.
    auto expected = vlm::test::linearSteps (0, 127, 96000.0, -2400);
    expected.erase (expected.begin(), expected.begin() + 4); // 0 to 3 lie before the key
    expected.insert (expected.begin(), Heard { 0, 3, 0 });
    EXPECT_EQ (h.heard, expected);
}

// At 6000 samples 0.25 quarters remain. At 60 BPM a quarter is 48000 samples, so the wait lasts
// 12000 more and ends at 18000. The ramp itself is set in seconds and keeps its length.
TEST (SchedulerGrid, AWaitingVoiceKeepsItsGridLineInTheMusicWhenTheTempoChanges)
{
    auto h = playingAt (3.5);
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (500);
    h.startAt (0, 0, s);
    h.finishBlock();
    h.runUntil (6000, 500); // a quarter of a quarter note is left
    h.transport.tempo = 60.0;
    h.runUntil (120000, 500);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 18000));
}

// With the transport stopped the line at 12000 would never come, so the voice starts with the
// first block that reports the stop, at 640.
TEST (SchedulerGrid, AWaitingVoiceStartsWhenTheHostStops)
{
    auto h = playingAt (3.5);
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (64);
    h.startAt (0, 0, s);
    h.finishBlock();
    h.runUntil (640, 64);
    h.transport.playing = false;
    h.runUntil (100000, 640);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 640));
}

// Two slots on one control: a waiting voice leaves the playing one alone until its grid line.
TEST (SchedulerGrid, AWaitingVoiceTakesOverItsControlAtTheGridLine)
{
    auto h = playingAt (3.5);
    auto first = vlm::test::rampSettings (0, 127, 2.0);
    auto second = vlm::test::rampSettings (127, 0, 1.0);
    second.startGrid = 4;

    h.openBlock (64);
    const int a = h.startAt (0, 0, first);
    const int b = h.startAt (10, 1, second);
    ASSERT_NE (a, b);
    h.finishBlock();
    // 11968 is the last block edge before the grid line; the next block holds sample 12000, so the
    // takeover happens inside a block.
    h.runUntil (11968, 64);
    EXPECT_TRUE (h.s().voice (a).active);
    EXPECT_TRUE (h.s().voice (b).waiting);
    h.runUntil (61000, 64);

    EXPECT_FALSE (h.s().voice (a).active);
    // Comparing two `Heard` ignores the voice, so the messages are split by voice first.
    std::vector<Heard> fromA, fromB;

    for (const auto& heard : h.heard)
        (heard.voice == a ? fromA : fromB).push_back (heard);

    // The first voice keeps every step due before 12000 and loses the rest, including any at that
    // sample.
    auto expectedA = vlm::test::linearSteps (0, 127, 96000.0, 0);
    expectedA.erase (
        std::remove_if (expectedA.begin(), expectedA.end(), [] (const Heard& x) { return x.sample >= 12000; }),
        expectedA.end());
    EXPECT_EQ (fromA, expectedA);
    EXPECT_EQ (fromB, vlm::test::linearSteps (127, 0, 48000.0, 12000));
}

// Four beats at 120 BPM are 96000 samples. Half are played when the tempo halves, so the other
// 48000 stretch to 96000 and the move ends at 144000.
TEST (SchedulerTempo, HalvingTheTempoHalfwayDoublesTheRestOfTheMove)
{
    SchedulerHarness h;
    h.transport.tempo = 120.0;
    auto s = vlm::test::rampSettings (0, 127, 4.0);
    s.timeMode = 1;
    s.followsHostTempo = true;

    h.openBlock (480);
    const int v = h.startAt (0, 0, s);
    h.finishBlock();
    h.runUntil (48000, 480);
    h.transport.tempo = 60.0;
    h.runUntil (150000, 480);

    std::vector<Heard> expected;

    for (int level = 0; level <= 127; ++level)
    {
        const auto t = 96000.0 * level / 127.0;
        // Only the part after the change is stretched: level 63 stays at 47622, while level 64,
        // due at 48378, moves to 48756.
        const auto at = t < 48000.0 ? std::floor (t + 0.5) : 48000.0 + std::floor ((t - 48000.0) * 2.0 + 0.5);
        expected.push_back ({ static_cast<int64_t> (at), level, 0 });
    }

    EXPECT_EQ (h.heard, expected);
    EXPECT_FALSE (h.s().voice (v).active);
}

// The length is in beats here too, but without `followsHostTempo` the beats are measured by the
// settings' own 120 BPM.
TEST (SchedulerTempo, AVoiceOnItsOwnTempoIgnoresTheHost)
{
    SchedulerHarness h;
    h.transport.tempo = 120.0;
    auto s = vlm::test::rampSettings (0, 127, 4.0);
    s.timeMode = 1;

    h.openBlock (480);
    h.startAt (0, 0, s);
    h.finishBlock();
    h.runUntil (48000, 480);
    h.transport.tempo = 60.0;
    h.runUntil (150000, 480);

    EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 0));
}

// A host that reports nonsense must not stretch a move: the tempo counts as absent.
TEST (SchedulerTempo, UnusableHostTemposLeaveAFollowingVoiceAlone)
{
    // Each value arrives halfway through the move, and the ramp must still end at 96000 as under
    // the last usable tempo.
    for (double bad : { kNaN, kInf, 0.5, 0.0, -60.0 })
    {
        SchedulerHarness h;
        h.transport.tempo = 120.0;
        auto s = vlm::test::rampSettings (0, 127, 4.0);
        s.timeMode = 1;
        s.followsHostTempo = true;

        h.openBlock (480);
        h.startAt (0, 0, s);
        h.finishBlock();
        h.runUntil (48000, 480);
        h.transport.tempo = bad;
        h.runUntil (100000, 480);

        EXPECT_EQ (h.heard, vlm::test::linearSteps (0, 127, 96000.0, 0)) << bad;
    }
}

//==============================================================================
namespace
{
// Fills in every field the transport reader uses, so that a test can spoil one and keep the others
// valid.
juce::AudioPlayHead::PositionInfo positionInfo (double bpm, double ppq, double barStart, bool playing, int num = 4,
                                                int den = 4)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (barStart);
    info.setIsPlaying (playing);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { num, den });
    return info;
}
} // namespace

// A tempo of 0 stands for "none", while the bar length stays at four quarters.
TEST (HostTransport, AMissingPlayHeadGivesTheDefaults)
{
    const auto t = vlm::hostTransportOf ({});
    EXPECT_EQ (t.tempo, 0.0);
    EXPECT_FALSE (t.playing);
    EXPECT_EQ (t.position, 0.0);
    EXPECT_EQ (t.barStart, 0.0);
    EXPECT_EQ (t.quartersPerBar, 4.0);
}

TEST (HostTransport, TemposThatAreNotFiniteOrBelowOneCountAsAbsent)
{
    for (double bpm : { kNaN, kInf, -kInf, 0.0, 0.999, -120.0 })
        EXPECT_EQ (vlm::hostTransportOf (positionInfo (bpm, 1.0, 0.0, true)).tempo, 0.0) << bpm;

    // The limit is inclusive: exactly 1 is accepted, and usable tempos pass through unrounded.
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (1.0, 1.0, 0.0, true)).tempo, 1.0);
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (133.5, 1.0, 0.0, true)).tempo, 133.5);
}

// The host says it is playing, but without a usable position there is no place on the grid, so the
// flag is overruled.
TEST (HostTransport, APositionThatIsNotFiniteMeansStopped)
{
    for (double ppq : { kNaN, kInf, -kInf })
    {
        const auto t = vlm::hostTransportOf (positionInfo (120.0, ppq, 0.0, true));
        EXPECT_FALSE (t.playing) << ppq;
        EXPECT_EQ (t.position, 0.0) << ppq;
        EXPECT_EQ (t.barStart, 0.0) << ppq;
    }

    // A position that was never set is treated like one that is not finite.
    juce::AudioPlayHead::PositionInfo noPosition;
    noPosition.setIsPlaying (true);
    EXPECT_FALSE (vlm::hostTransportOf (noPosition).playing);
}

// 6/8 makes bars of 6 * 4 / 8 = 3 quarters. Position 13.5 is 4.5 such bars in, so the bar began at
// 4 * 3 = 12.
TEST (HostTransport, ABarStartThatIsNotFiniteIsFoundFromThePosition)
{
    for (double bar : { kNaN, kInf, -kInf })
    {
        const auto t = vlm::hostTransportOf (positionInfo (120.0, 13.5, bar, true, 6, 8));
        EXPECT_TRUE (t.playing);
        EXPECT_EQ (t.quartersPerBar, 3.0);
        EXPECT_EQ (t.barStart, 12.0) << bar;
    }

    // A finite bar start is taken as given, even off the multiples of the bar length, since
    // signatures may change during a song.
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (120.0, 13.5, 10.5, true, 6, 8)).barStart, 10.5);
}

// A zero in either part falls back to 4 quarters; a zero bar length would leave the grid nothing
// to divide by. 7/8 shows that fractional lengths are kept.
TEST (HostTransport, ASignatureWithAZeroPartIsFourFour)
{
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (120.0, 1.0, 0.0, true, 0, 4)).quartersPerBar, 4.0);
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (120.0, 1.0, 0.0, true, 3, 0)).quartersPerBar, 4.0);
    EXPECT_EQ (vlm::hostTransportOf (positionInfo (120.0, 1.0, 0.0, true, 7, 8)).quartersPerBar, 3.5);
}

// The grid still works when the host gives a position but a broken bar start.
TEST (SchedulerGrid, ABrokenBarStartStillGivesTheBarGrid)
{
    SchedulerHarness h;
    // The bar start is worked out as 4, so the next bar line is 8, half a quarter or 12000 samples
    // ahead of 7.5.
    h.transport = vlm::hostTransportOf (positionInfo (120.0, 7.5, kNaN, true));
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.startGrid = 4;

    h.openBlock (64);
    const auto grid = h.s().gridStartOf (s, 0);
    EXPECT_TRUE (grid.waits);
    EXPECT_EQ (grid.startSample, 12000);
}

// Skips `hostTransportOf`, so the scheduler itself has to cope with the values. Turning a NaN or
// infinite distance into a sample number would be undefined behaviour; the key's sample 5 comes
// back instead.
TEST (SchedulerGrid, ABrokenPositionPassedStraightToTheSchedulerStartsAtTheKey)
{
    for (double bad : { kNaN, kInf })
    {
        SchedulerHarness h;
        h.transport.playing = true;
        h.transport.tempo = 120.0;
        h.transport.position = bad;
        h.transport.barStart = bad;
        auto s = vlm::test::rampSettings (0, 127, 2.0);
        s.startGrid = 4;

        h.openBlock (64);
        const auto grid = h.s().gridStartOf (s, 5);
        EXPECT_FALSE (grid.waits);
        EXPECT_EQ (grid.startSample, 5);
    }
}
