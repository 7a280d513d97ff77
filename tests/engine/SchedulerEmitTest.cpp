// What a voice lets through: per-kind filters, switch kinds, the reserved NRPN, pacing, drawn
// curves, tempo curves and voice allocation.

#include "SchedulerHarness.h"
#include "engine/TempoMap.h"

#include <gtest/gtest.h>

using vlm::test::Heard;
using vlm::test::SchedulerHarness;

namespace
{
// Points go in from left to right as position, value and shape; a point's shape applies to the
// segment that leads from it to the next one.
vlm::DrawnClip drawing (std::initializer_list<vlm::DrawnPoint> points)
{
    vlm::DrawnClip clip;
    for (const auto& p : points)
        clip.add (p);
    return clip;
}

// Curve 4 selects the drawing, but the ramp from 0 to 127 stays in the settings and is what plays
// when no drawing is given.
vlm::SlotSettings drawnSettings (double duration)
{
    auto s = vlm::test::rampSettings (0, 127, duration);
    s.curve = 4;
    return s;
}

// Plays one voice in a harness of its own and returns what was heard. The gap has to be set before
// the block opens and the voice starts; with a gap of 0 nothing is held back, so every step shows
// up. The start lies in the first block, which must be finished before runUntil goes on.
std::vector<Heard> playAlone (const vlm::SlotSettings& s, int64_t until, const vlm::DrawnClip* clip = nullptr,
                              int64_t gap = 0, int blockSize = 64)
{
    SchedulerHarness h;
    h.s().context.gap = gap;
    h.openBlock (blockSize);
    h.startAt (0, 0, s, clip);
    h.finishBlock();
    h.runUntil (until, blockSize);
    return h.heard;
}
} // namespace

//==============================================================================
TEST (SchedulerDrawn, ADrawnCurveStepsThroughEverySegment)
{
    // Up to 100 in a quarter of the length, a Hold down to 20 at the half, then flat.
    const auto clip = drawing ({ { 0.0f, 0.0f, 0 }, { 0.25f, 100.0f, 7 }, { 0.5f, 20.0f, 0 }, { 1.0f, 20.0f, 0 } });
    const auto heard = playAlone (drawnSettings (2.0), 100000, &clip);

    std::vector<Heard> expected;
    // Two seconds are 96000 samples, so the first quarter has 24000 for its 100 steps, 240 each.
    // The flat last segment adds no entry because 20 has already been sent.
    for (int v = 0; v <= 100; ++v)
        expected.push_back ({ 240 * v, v, 0 });
    expected.push_back ({ 48000, 20, 0 }); // a Hold jumps in one step at its segment's end

    EXPECT_EQ (heard, expected);
}

TEST (SchedulerDrawn, AnExponentialSegmentStepsAtTheInverseOfItsShape)
{
    const auto clip = drawing ({ { 0.0f, 0.0f, 1 }, { 1.0f, 127.0f, 0 } });
    const auto heard = playAlone (drawnSettings (2.0), 100000, &clip);

    std::vector<Heard> expected;
    // The shape is the square of the position, so value v is reached at the square root of v /
    // 127. Value 32, for example, is due at 48188.6 and therefore at sample 48189.
    for (int v = 0; v <= 127; ++v)
        expected.push_back ({ static_cast<int64_t> (std::floor (96000.0 * std::sqrt (v / 127.0) + 0.5)), v, 0 });

    EXPECT_EQ (heard, expected);
}

TEST (SchedulerDrawn, ADrawnSlotWithoutADrawingPlaysItsRamp)
{
    const vlm::DrawnClip empty;
    // A drawing without points and a null pointer must both fall back to the ramp.
    EXPECT_EQ (playAlone (drawnSettings (1.0), 50000, &empty), vlm::test::linearSteps (0, 127, 48000.0, 0));
    EXPECT_EQ (playAlone (drawnSettings (1.0), 50000, nullptr), vlm::test::linearSteps (0, 127, 48000.0, 0));
}

TEST (SchedulerDrawn, TheCurveFieldShapesAPlainRamp)
{
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    s.curve = 1; // Exponential
    const auto heard = playAlone (s, 100000);

    // The loop below indexes 128 entries, so a shorter result has to end the test here.
    ASSERT_EQ (heard.size(), 128u);
    for (int v = 0; v <= 127; ++v)
        EXPECT_EQ (heard[static_cast<size_t> (v)].sample,
                   static_cast<int64_t> (std::floor (96000.0 * std::sqrt (v / 127.0) + 0.5)));
}

// A tempo curve from the slot's tempo to twice it: the move is shorter and every step lies where
// the curve's time map puts it.
TEST (SchedulerDrawn, ATempoCurveMovesEveryStepToItsMapTime)
{
    // The values are factors of the slot's tempo, not beats per minute: from 1 to 2 in a straight
    // line.
    const auto tempo = drawing ({ { 0.0f, 1.0f, 0 }, { 1.0f, 2.0f, 0 } });
    fwk::dsp::ClipTimeMap map;
    ASSERT_TRUE (vlm::buildTempoMap (tempo, map));

    auto s = vlm::test::rampSettings (0, 127, 4.0);
    s.timeMode = 1; // 4 beats at 120: 1600 samples per unit of map time

    SchedulerHarness h;
    h.openBlock (64);
    h.startAt (0, 0, s, nullptr, &map);
    h.finishBlock();
    h.runUntil (100000, 1024);

    std::vector<Heard> expected;
    // The ramp is linear in position, so value v sits at v / 127, and the map turns that position
    // into time.
    for (int v = 0; v <= 127; ++v)
        expected.push_back ({ static_cast<int64_t> (std::floor (1600.0 * map.timeAt (v / 127.0) + 0.5)), v, 0 });

    EXPECT_EQ (h.heard, expected);
    // The steps above are computed with the map itself and would agree with a wrong one. This end
    // is worked out separately: the integral of 1 / (1 + x) from 0 to 1 is ln 2, which gives about
    // 66542 samples instead of 96000.
    EXPECT_NEAR (static_cast<double> (h.heard.back().sample), 1600.0 * 60.0 * std::log (2.0), 2.0);
}

TEST (SchedulerDrawn, ATempoMapThatCannotBeFinishedPlaysNothing)
{
    fwk::dsp::ClipTimeMap broken;
    broken.count = 2;
    broken.knots[0] = { 0.000001, 60.0, 60.0, 60.0, 0.0 };
    broken.knots[1] = { 1.0, 1.0, 1.0, 1.0, 0.0 };

    auto s = vlm::test::rampSettings (0, 127, 4.0);
    s.timeMode = 1;

    SchedulerHarness h;
    h.openBlock (64);
    // A start that is refused returns -1 and takes no voice, which is why nothing is heard or
    // active afterwards.
    EXPECT_EQ (h.startAt (0, 0, s, nullptr, &broken), -1);
    h.finishBlock();
    h.runUntil (100000, 1024);
    EXPECT_TRUE (h.heard.empty());
    EXPECT_FALSE (h.s().anyActive());

    // In seconds mode the tempo curve does not apply at all.
    s.timeMode = 0;
    s.duration = 1.0;
    EXPECT_EQ (playAlone (s, 50000), vlm::test::linearSteps (0, 127, 48000.0, 0));
}

//==============================================================================
namespace
{
// One ramp of a given kind and the messages it should produce. The name becomes the test's suffix,
// so it must be unique and free of spaces and punctuation.
struct KindCase
{
    const char* name;
    int kind;
    double start, end;
    std::vector<Heard> expected; // over 96000 samples
};

std::ostream& operator<< (std::ostream& os, const KindCase& c)
{
    return os << c.name;
}

class KindFilters : public ::testing::TestWithParam<KindCase>
{
};
} // namespace

TEST_P (KindFilters, SwitchesAndCapsSendOnlyWhatChanges)
{
    const auto& c = GetParam();
    auto s = vlm::test::rampSettings (c.start, c.end, 2.0, c.kind);
    EXPECT_EQ (playAlone (s, 100000, nullptr, 0, 512), c.expected);
}

// A switch turns on when the ramp reaches 64: 96000 * 64 / 127 is 48377.95, hence sample 48378.
// Falling from 127, the ramp gets to 63 after the same 64 steps. The capped kinds keep the ramp's
// own timing, with colour 1 at 755.9, and go silent once past their limit, so the pan that starts
// at 74 sends just one message.
INSTANTIATE_TEST_SUITE_P (
    Scheduler, KindFilters,
    ::testing::Values (KindCase { "sceneRecallUpFiresAtTheMiddle", 6, 0, 127, { { 48378, 1, 0 } } },
                       KindCase { "sceneRecallDownFiresAtItsStart", 6, 127, 0, { { 0, 1, 0 } } },
                       KindCase { "programChangeFiresOnce", 31, 0, 127, { { 48378, 1, 0 } } },
                       KindCase { "muteSendsOffThenOn", 5, 0, 127, { { 0, 0, 0 }, { 48378, 1, 0 } } },
                       KindCase { "ccSwitchOnThenOff", 21, 127, 0, { { 0, 1, 0 }, { 48378, 0, 0 } } },
                       KindCase { "colourStopsAtSeven",
                                  14,
                                  0,
                                  127,
                                  { { 0, 0, 0 },
                                    { 756, 1, 0 },
                                    { 1512, 2, 0 },
                                    { 2268, 3, 0 },
                                    { 3024, 4, 0 },
                                    { 3780, 5, 0 },
                                    { 4535, 6, 0 },
                                    { 5291, 7, 0 } } },
                       KindCase { "quPanStopsAt74", 28, 74, 127, { { 0, 74, 0 } } },
                       KindCase { "yamahaValueStopsAt126", 25, 125, 127, { { 0, 125, 0 }, { 48000, 126, 0 } } }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

namespace
{
class VoiceReuse : public ::testing::TestWithParam<int>
{
};
} // namespace

// A reused voice starts with no memory of the values its previous owner sent: a switch that the
// old move left on must not swallow the new move's first switch, scene or program message.
TEST_P (VoiceReuse, AReusedVoiceSendsItsFirstSwitchMessage)
{
    const int kind = GetParam();
    SchedulerHarness h;

    auto first = vlm::test::rampSettings (0, 127, 0.1, kind);
    // This move is on from its first sample, the same state in which the first one ended. A
    // remembered last value would make its message look like a repeat and suppress it. The other
    // numbers give it a control of its own.
    auto second = vlm::test::rampSettings (127, 127, 0.1, kind);
    second.nrpnNumber = 5;
    second.ccNumber = 9;

    h.openBlock (64);
    ASSERT_EQ (h.startAt (0, 0, first), 0);
    h.finishBlock();
    // The first move lasts 4800 samples, so its voice is free by 6400. The next block then starts
    // at 6400, which puts the start at offset 16 on sample 6416.
    h.runUntil (6400, 64);
    ASSERT_FALSE (h.s().voice (0).active);
    const bool oneShot = kind == 6 || kind == 17 || kind == 31;
    ASSERT_EQ (h.heard.size(), oneShot ? 1u : 2u); // one-shot kinds send no "off"

    h.openBlock (64);
    ASSERT_EQ (h.startAt (16, 1, second), 0); // the same voice again
    h.finishBlock();

    ASSERT_FALSE (h.heard.empty());
    EXPECT_EQ (h.heard.back(), (Heard { 6400 + 16, 1, 0 }));
    // The number 9 belongs to the second move alone and shows that the last message is not a late
    // one from the first.
    EXPECT_EQ (h.events.back().number, 9);
}

INSTANTIATE_TEST_SUITE_P (Scheduler, VoiceReuse, ::testing::Values (5, 6, 9, 17, 21, 26, 29, 31));

//==============================================================================
TEST (SchedulerEmit, TheConsolesReservedNrpnIsNeverSent)
{
    SchedulerHarness h;
    h.s().context.reservedNrpn = 95;
    auto reserved = vlm::test::rampSettings (0, 127, 0.1, 3);
    reserved.nrpnNumber = 95;
    auto other = reserved;
    other.nrpnNumber = 96;
    // A plain CC may have the reserved number in its NRPN field, since its kind does not use that
    // field; it must send all of its 128 values.
    auto plainCc = vlm::test::rampSettings (0, 127, 0.1, 0);
    plainCc.nrpnNumber = 95;

    h.openBlock (64);
    const int a = h.startAt (0, 0, reserved);
    const int b = h.startAt (0, 1, other);
    const int c = h.startAt (0, 2, plainCc);
    h.finishBlock();
    h.runUntil (6000, 64);

    int fromA = 0, fromB = 0, fromC = 0;
    // Whatever comes from neither a nor b is counted for the third voice, so a stray message would
    // push that count above 128.
    for (const auto& heard : h.heard)
        (heard.voice == a ? fromA : heard.voice == b ? fromB : fromC)++;

    EXPECT_EQ (fromA, 0);
    EXPECT_EQ (fromB, 128);
    EXPECT_EQ (fromC, 128);
    (void) c;
}

TEST (SchedulerPacing, AHeldValueGoesOutWhenItsGapHasPassed)
{
    // Up to 10 in the first 960 samples, then a Hold to 11 at the end of the 2 seconds.
    const auto clip = drawing ({ { 0.0f, 0.0f, 0 }, { 0.01f, 10.0f, 7 }, { 1.0f, 11.0f, 0 } });
    // The steps come every 96 samples. At 500 the newest one reached is 5, due at 480, and at 1000
    // it is 10, due at 960. The value 11 comes long after the gap has passed and goes out at once.
    EXPECT_EQ (playAlone (drawnSettings (2.0), 100000, &clip, 500),
               (std::vector<Heard> { { 0, 0, 0 }, { 500, 5, 0 }, { 1000, 10, 0 }, { 96000, 11, 0 } }));
}

TEST (SchedulerPacing, AFastRampSendsAtMostOneValuePerGapAndAlwaysItsLast)
{
    // The outcome must not depend on the block size. With blocks of 64, 333 or 4096 samples, held
    // values come due in the middle of a block.
    for (int blockSize : { 1, 64, 333, 4096 })
    {
        const auto heard = playAlone (vlm::test::rampSettings (0, 127, 0.1), 10000, nullptr, 480, blockSize);
        const auto steps = vlm::test::linearSteps (0, 127, 4800.0, 0);

        ASSERT_GE (heard.size(), 10u);
        EXPECT_EQ (heard.back(), (Heard { 4800, 127, 0 }));
        EXPECT_EQ (heard.front(), (Heard { 0, 0, 0 }));

        // The first and last values are checked above, so the loop covers those between. Steps are
        // about 37.8 samples apart, so at 480 the newest value reached is 12, due at 454.
        for (size_t i = 1; i + 1 < heard.size(); ++i)
        {
            EXPECT_EQ (heard[i].sample, static_cast<int64_t> (480 * i)) << blockSize;
            EXPECT_GT (heard[i].value, heard[i - 1].value);
            // The value sent is the newest one reached by then.
            const auto reached = std::find_if (steps.rbegin(), steps.rend(),
                                               [&] (const Heard& st) { return st.sample <= heard[i].sample; });
            EXPECT_EQ (heard[i].value, reached->value) << blockSize << " " << i;
        }
    }
}

TEST (SchedulerPacing, SwitchKindsAreNeverHeld)
{
    // The move lasts 480 samples and switches on at 242, well inside the gap that began with the
    // "off" at 0. A held switch would arrive late.
    const auto heard = playAlone (vlm::test::rampSettings (0, 127, 0.01, 5), 1000, nullptr, 480);
    EXPECT_EQ (heard, (std::vector<Heard> { { 0, 0, 0 }, { 242, 1, 0 } }));
}

//==============================================================================
TEST (SchedulerVoices, ASecondStartOnTheSameControlStopsTheFirst)
{
    SchedulerHarness h;
    h.openBlock (64);
    const int a = h.startAt (0, 0, vlm::test::rampSettings (0, 127, 2.0));
    // Both ramps use the same default controller and channel, which makes them one control. The
    // second starts 32 samples in, before the first has made its second step at 756.
    const int b = h.startAt (32, 1, vlm::test::rampSettings (127, 0, 2.0));
    h.finishBlock();

    // The first voice stopped and, being free, took the second start.
    EXPECT_EQ (a, b);
    EXPECT_EQ (h.s().activeCount(), 1);
    EXPECT_EQ (h.s().voice (b).slotIndex, 1);
    EXPECT_EQ (h.heard, (std::vector<Heard> { { 0, 0, 0 }, { 32, 127, 0 } }));
}

TEST (SchedulerVoices, ProgramChangesOfDifferentSlotsDoNotStopEachOther)
{
    SchedulerHarness h;
    h.openBlock (64);
    // For this kind the slot is part of what counts as the same control, so equal settings in
    // slots 0 and 1 can run side by side.
    const int a = h.startAt (0, 0, vlm::test::rampSettings (0, 127, 2.0, 31));
    const int b = h.startAt (1, 1, vlm::test::rampSettings (0, 127, 2.0, 31));
    EXPECT_TRUE (h.s().voice (a).active);
    EXPECT_TRUE (h.s().voice (b).active);

    // The same slot again: its older program change gives way (and its voice is the free one).
    const int again = h.startAt (2, 0, vlm::test::rampSettings (0, 127, 2.0, 31));
    h.finishBlock();
    EXPECT_EQ (again, a);
    EXPECT_EQ (h.s().voice (again).startStamp, 2);
    EXPECT_TRUE (h.s().voice (b).active);
    EXPECT_EQ (h.s().activeCount(), 2);
}

TEST (SchedulerVoices, WithEveryVoiceBusyTheOldestPressGivesWay)
{
    SchedulerHarness h;
    h.openBlock (64);

    // Separate controller numbers keep the starts from stopping one another, so the voices fill in
    // index order. Voices 0 to 63 get stamp 10 and the later ones stamp 5, so the oldest stamp is
    // not at the lowest index.
    for (int i = 0; i < 128; ++i)
    {
        auto s = vlm::test::rampSettings (0, 127, 10.0);
        s.ccNumber = i;
        ASSERT_EQ (h.startAt (i < 64 ? 10 : 5, i, s), i);
    }

    EXPECT_EQ (h.s().activeCount(), 128);

    auto late = vlm::test::rampSettings (0, 127, 10.0);
    // On channel 2 this matches no running control, so a voice gives way only because none is
    // free.
    late.midiChannel = 2;
    EXPECT_EQ (h.startAt (20, 200, late), 64); // stamps 5 are the oldest; the lowest index of them
    h.finishBlock();

    EXPECT_EQ (h.s().activeCount(), 128);
    EXPECT_EQ (h.s().voice (64).slotIndex, 200);
    EXPECT_EQ (h.s().voice (64).channel, 2);
    EXPECT_EQ (h.s().voice (63).slotIndex, 63);
}

TEST (SchedulerVoices, StopTokenAndStopAllEndVoicesWithoutAMessage)
{
    SchedulerHarness h;
    h.openBlock (64);
    auto s = vlm::test::rampSettings (0, 127, 2.0);
    const int a = h.startAt (0, 0, s);
    // Another controller number keeps the second start from stopping the first voice.
    s.ccNumber = 8;
    const int b = h.startAt (0, 1, s);
    h.finishBlock();

    const auto before = h.heard.size();
    h.s().stopToken (1); // slot 0
    EXPECT_FALSE (h.s().voice (a).active);
    EXPECT_TRUE (h.s().voice (b).active);
    h.s().stopAll();
    EXPECT_FALSE (h.s().anyActive());
    // Both ramps would take further steps at 756 and 1512 in this stretch, so an unchanged count
    // shows that the stopped voices stay silent.
    h.runUntil (2000, 64);
    EXPECT_EQ (h.heard.size(), before);
}
