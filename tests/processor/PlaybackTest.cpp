// A copy playing through processBlock: trigger notes to exact-sample MIDI down the channel strip.

#include "PlaybackFixture.h"

using vlm::test::cc;
using vlm::test::Midi;
using vlm::test::noteOff;
using vlm::test::noteOn;

namespace
{
// Runs whole ramps through the copy and compares every message, sample by sample, with what
// `rampOf` works out from the ramp's length in samples and its start. At 48000 samples a second,
// value v of a one-second ramp from 0 to 127 is due at 48000 * v / 127, rounded. Other tests read
// the state published for the editor, or break the stream with a reset, a gap, bypass or a new
// `prepareToPlay` and check what is left playing.
class Playback : public vlm::test::PlaybackFixture
{
};
} // namespace

TEST_F (Playback, ATriggerNoteSendsTheRampDownTheStripAtExactSamples)
{
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    block (512, { noteOn (10, 60) });
    // The ramp takes 24000 samples from sample 10. Playing on to 30000 would also catch messages
    // sent after its end.
    playUntil (30000);

    // "All but triggers": the trigger note itself does not pass.
    EXPECT_EQ (heard, rampOf (7, 0, 127, 24000.0, 10));
}

TEST_F (Playback, EveryBlockSizeGivesTheSameSamples)
{
    for (int size : { 1, 7, 64, 1000, 8192 })
    {
        SetUp();
        // All sizes share one fixture object, so the output and the sample count of the previous
        // size have to be cleared by hand.
        heard.clear();
        position = 0;
        rampSlot (0, 60, 7, 127, 0, 0.25f);
        block (size, { noteOn (0, 60) });
        playUntil (14000, size);
        EXPECT_EQ (heard, rampOf (7, 127, 0, 12000.0, 0)) << size;
        TearDown();
    }
}

TEST_F (Playback, OutputToThePortOnlyLeavesTheStripToMidiThru)
{
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setOutput (vlm::Output::velmoraPort);
    block (512, { noteOn (10, 60), noteOn (20, 50) });
    playUntil (30000);

    // 50 is no trigger note and passes; 60 is held back as usual, and its ramp goes to the port
    // alone.
    EXPECT_EQ (heard, (std::vector<Midi> { noteOn (20, 50) }));
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
}

TEST_F (Playback, BothOutputsWriteTheStrip)
{
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setOutput (vlm::Output::both);
    block (512, { noteOn (10, 60) });
    playUntil (30000);
    EXPECT_EQ (heard, rampOf (7, 0, 127, 24000.0, 10));
}

// Message 6, CC 127, Start 5, End 3, NRPN 130: program 69 with bank MSB 1 and no bank LSB,
// sent once, when the ramp underneath reaches 64.
TEST_F (Playback, AProgramChangeSlotSendsItsBankAndProgramOnce)
{
    rampSlot (0, 60, 127, 5, 3, 1.0f);
    copy->setParam (0, vlm::Field::msg, 6.0f);
    copy->setParam (0, vlm::Field::nrpn, 130.0f);
    copy->setParam (0, vlm::Field::ch, 3.0f);

    block (512, { noteOn (0, 60) });
    playUntil (60000);

    // 48000 * 64 / 127 is 24188.98, which rounds to sample 24189. Both messages share it, with the
    // bank first because a bank select only acts on the program change that follows. The low digit
    // 2 in 0xB2 and 0xC2 is channel 3, counted from zero.
    const int64_t at = (int64_t) std::floor (48000.0 * 64.0 / 127.0 + 0.5);
    EXPECT_EQ (heard, (std::vector<Midi> { { at, { 0xB2, 0x00, 0x01 } }, { at, { 0xC2, 69 } } }));
}

TEST_F (Playback, A14BitCcSendsCoarseAndFineParts)
{
    rampSlot (0, 60, 100, 0, 127, 1.0f);
    copy->setParam (0, vlm::Field::msg, 1.0f);
    block (64, { noteOn (0, 60) });
    playUntil (50000, 64);

    // Each value sends its fine part on controller (100 + 32) & 127 = 4; the coarse part only
    // when it changes.
    EXPECT_EQ (ccsOf (4).size(), 16384u);
    // The 16384 values are 128 coarse steps of 128 fine ones, so the coarse part changes only once
    // in 128 values.
    EXPECT_EQ (ccsOf (100).size(), 128u);
    // At the start both parts are due on the same sample and the coarse one goes first.
    EXPECT_EQ (heard.front(), cc (0, 1, 100, 0));
    EXPECT_EQ (heard.back(), cc (48000, 1, 4, 127));
}

TEST_F (Playback, TheEditorSeesProgressValueAndTheNewestStart)
{
    rampSlot (3, 60, 7, 0, 127, 1.0f);
    // -1 means that no voice plays the slot, for progress and value alike.
    EXPECT_EQ (copy->getSlotProgress (3), -1.0f);
    EXPECT_EQ (copy->getSlotValue (3), -1);

    block (480, { noteOn (0, 60) });
    const auto started = copy->getLastStarted();
    // The low 32 bits name the slot by its token, and the high 32 bits are 1 after this first
    // start.
    EXPECT_EQ ((uint32_t) started, copy->getSlotToken (3));
    EXPECT_EQ (started >> 32, 1u);

    playUntil (24000, 480);
    EXPECT_NEAR (copy->getSlotProgress (3), 0.5f, 0.02f);
    // Blocks of 480 end exactly on 24000. Value 64 is due only at 24189, so 63 is still the last
    // one sent.
    EXPECT_EQ (copy->getSlotValue (3), 63);
    EXPECT_FALSE (copy->getSlotWaiting (3));
    EXPECT_EQ (copy->getSlotProgress (4), -1.0f);

    playUntil (49000, 480);
    EXPECT_EQ (copy->getSlotProgress (3), -1.0f); // the voice ended
    // The newest start stays readable after its voice has ended.
    EXPECT_EQ (copy->getLastStarted(), started);
}

TEST_F (Playback, ASlotOnItsStartGridShowsThatItWaits)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setParam (0, vlm::Field::grid, 4.0f);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (120.0);
    // From 3.5 the next beat and the next bar line both fall at 4.0. Half a beat at 120 BPM is
    // 12000 samples, far beyond this block of 480, so the slot is still waiting when the block
    // ends.
    info.setPpqPosition (3.5);
    info.setPpqPositionOfLastBarStart (0.0);
    info.setIsPlaying (true);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });

    struct Head : juce::AudioPlayHead
    {
        juce::AudioPlayHead::PositionInfo at;
        juce::Optional<PositionInfo> getPosition() const override { return at; }
    } head;

    head.at = info;
    copy->setPlayHead (&head);
    block (480, { noteOn (0, 60) });
    EXPECT_TRUE (copy->getSlotWaiting (0));
    EXPECT_EQ (copy->getSlotValue (0), -1);
    EXPECT_TRUE (heard.empty());
    // `head` lives only in this test, so the copy must let go of it before it is destroyed.
    copy->setPlayHead (nullptr);
}

TEST_F (Playback, ARemovedSlotsVoicesStopAtTheNextBlock)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    rampSlot (1, 61, 8, 0, 127, 1.0f);
    block (512, { noteOn (0, 60), noteOn (0, 61) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 2);

    const uint32_t token = copy->getSlotToken (0);
    copy->queueRemovedTokens (&token, 1);
    block (512);
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    // The remaining voice keeps its index 1 and does not move down to 0 when the first one stops.
    EXPECT_EQ (copy->getScheduler().voice (1).slotIndex, 1);
}

TEST_F (Playback, AResetStopsEveryVoiceAtTheNextBlock)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    block (512, { noteOn (0, 60) });
    copy->reset();
    // Value 2 would be due at about sample 756, in the very next block, so an unchanged count
    // shows that the voice stopped at once and sent nothing on its way out.
    const auto before = heard.size();
    block (512);
    playUntil (5000);
    EXPECT_EQ (heard.size(), before);
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
}

TEST_F (Playback, AGapOfMoreThanASecondStopsEverythingAndTheNextNoteStartsFresh)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    block (512, { noteOn (0, 60) });
    playUntil (4800);
    const auto before = heard.size();

    vlm::platform::advanceManualClockNs (1200000000);
    // `position` counts played samples only, so the 1.2 s pause adds nothing and the key lands at
    // 4800 + 100.
    block (512, { noteOn (100, 60) });

    const std::vector<Midi> restarted (heard.begin() + (long) before, heard.end());
    ASSERT_FALSE (restarted.empty());
    EXPECT_EQ (restarted.front(), cc (4800 + 100, 1, 7, 0));
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);

    // A gap just under a second is no stop.
    vlm::platform::advanceManualClockNs (980000000);
    // Even with the 10.7 ms of a 512-sample block added, 980 ms stays below the limit.
    block (512);
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
}

TEST_F (Playback, BypassStopsOnceAndPassesTheHostMidiUntouched)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    block (512, { noteOn (0, 60) });

    juce::MidiBuffer midi;
    const uint8_t on[] { 0x90, 60, 90 };
    midi.addEvent (on, 3, 5);
    juce::AudioBuffer<float> audio (0, 512);
    copy->processBlockBypassed (audio, midi);
    advance (512);

    // 60 is a trigger note that Thru would hold back in a normal block; in bypass it stays in the
    // buffer.
    EXPECT_EQ (midi.getNumEvents(), 1);
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    EXPECT_EQ (copy->getSlotProgress (0), -1.0f);

    // Coming back from bypass is no gap: the next note plays at once.
    vlm::platform::advanceManualClockNs (2000000000);
    // The bypassed block after the two-second pause is the latest call the copy has seen, so the
    // normal block that follows it does not count as coming after a gap.
    copy->processBlockBypassed (audio, midi);
    advance (512);
    const auto before = heard.size();
    block (512, { noteOn (7, 60) });
    ASSERT_GT (heard.size(), before);
    // One played and two bypassed blocks make 1536 samples, so the key at offset 7 starts its ramp
    // at 1543.
    EXPECT_EQ (heard[before], cc (1536 + 7, 1, 7, 0));
}

TEST_F (Playback, ASampleRateOfZeroPlaysAt48k)
{
    copy->prepareToPlay (0.0, 512);
    // The host's own figure is still reported as 0; only the timing falls back, so half a second
    // takes 24000 samples.
    EXPECT_EQ (copy->getPreparedSampleRate(), 0.0);
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    block (512, { noteOn (0, 60) });
    playUntil (30000);
    EXPECT_EQ (heard, rampOf (7, 0, 127, 24000.0, 0));
}

TEST_F (Playback, PrepareToPlayStopsVoicesAndRestartsTheSampleCount)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    block (512, { noteOn (0, 60) });
    copy->prepareToPlay (44100.0, 256);
    // No block runs in between: unlike a reset, which waits for the next block, `prepareToPlay`
    // has stopped the voices by the time it returns.
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    EXPECT_EQ (copy->getScheduler().context.runningCount, 0);
    EXPECT_EQ (copy->getScheduler().context.sampleRate, 44100.0);
}
