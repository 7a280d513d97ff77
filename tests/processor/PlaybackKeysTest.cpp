// Keys through processBlock: chords, the key rules, MIDI Thru, note learning, all notes off and
// keys that arrive while slots are being written.

#include "PlaybackFixture.h"

using vlm::test::cc;
using vlm::test::Midi;
using vlm::test::noteOff;
using vlm::test::noteOn;

namespace
{
// Plays keys into slots that run ramps and checks two sides: the messages that come out, gathered
// in `heard`, and the voices, presses and held notes the copy keeps inside. Event offsets given to
// `block` count from that block's start, while samples in `heard` count from the start of the run,
// so a key at 3 in the second block of 512 is heard at 515. Voices, presses and passed notes carry
// over from block to block, so the order of the `block` calls is part of each test.
class PlaybackKeys : public vlm::test::PlaybackFixture
{
protected:
    // Counts starts by counting how often the ramp's start value was sent. This works for ramps
    // such as 0 to 127, which pass their start value once per run; a ramp that came back to it
    // would be counted too often.
    int startsOf (int number, int value) const
    {
        int n = 0;
        for (const auto& m : ccsOf (number))
            n += m.bytes[2] == value ? 1 : 0;
        return n;
    }

    vlm::NoteSet chord (std::initializer_list<int> notes)
    {
        vlm::NoteSet set;
        for (int n : notes)
            set.add (n);
        return set;
    }
};
} // namespace

TEST_F (PlaybackKeys, AChordWithin40msStartsOneVoice)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setTriggerNotes (0, chord ({ 60, 64, 67 }));

    // At 48 samples per ms the notes fall at 0, 20 and 55 ms. The third is more than 40 ms after
    // the first but only 35 ms after the second, so the window has to run from the latest note of
    // the chord.
    block (4096, { noteOn (0, 60), noteOn (960, 64), noteOn (960 + 1680, 67) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    EXPECT_EQ (startsOf (7, 0), 1);

    // 50 ms after the last note of the chord: a new press, which restarts the slot.
    block (4096, { noteOn (2640 + 2400 - 4096, 64) });
    // The key at offset 944 of the second block is sample 5040 of the run, 2400 after the chord's
    // last note at 2640 and so beyond the 1920 samples that make 40 ms.
    EXPECT_EQ (startsOf (7, 0), 2);
}

TEST_F (PlaybackKeys, ATriggerNoteSetCountsOnlyWhileItsLowestNoteIsTheTriggerNote)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setTriggerNotes (0, chord ({ 60, 64, 67 }));
    block (512, { noteOn (0, 64) });
    EXPECT_EQ (startsOf (7, 0), 1);

    // The set still holds 60, 64 and 67, but its lowest note no longer equals the trigger note, so
    // only 62 itself starts the slot from here on.
    copy->setParam (0, vlm::Field::note, 62.0f);
    // 64 is released before it is pressed again, so the unchanged count comes from the ignored set
    // and not from a key that was still down.
    block (512, { noteOff (0, 64), noteOn (10, 64) });
    EXPECT_EQ (startsOf (7, 0), 1);
    block (512, { noteOn (10, 62) });
    EXPECT_EQ (startsOf (7, 0), 2);
}

TEST_F (PlaybackKeys, KeyPressedAgainStopsThenStartsAgain)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setPressAgainAction (vlm::PressAgainAction::stops);

    // The release at 100 leaves the voice running, so in the next block it is the second press
    // that stops it, not a key-up.
    block (512, { noteOn (0, 60), noteOff (100, 60) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    block (512, { noteOn (0, 60), noteOff (100, 60) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    block (512, { noteOn (0, 60), noteOff (100, 60) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    // Of the three presses only the first and third start the ramp; the second one just stops it
    // and sends no start value.
    EXPECT_EQ (startsOf (7, 0), 2);
}

TEST_F (PlaybackKeys, KeyReleasedStopsAndResetsSendsTheStartValueAtTheRelease)
{
    // The ramp starts at 20 rather than 0 so that the value sent at the release is clearly the
    // slot's own start value.
    rampSlot (0, 60, 7, 20, 127, 1.0f);
    copy->setNoteOffAction (vlm::NoteOffAction::stopsAndResets);

    block (512, { noteOn (0, 60) });
    playUntil (4096);
    block (512, { noteOff (300, 60) });
    playUntil (10000);

    auto expected = rampOf (7, 20, 127, 48000.0, 0);
    // Keeps the part of the full ramp that is due before the release at 4096 + 300 = 4396. A ramp
    // message at that very sample is cut as well, because the reset value takes its place.
    expected.erase (
        std::remove_if (expected.begin(), expected.end(), [] (const Midi& m) { return m.sample >= 4096 + 300; }),
        expected.end());
    expected.push_back (cc (4096 + 300, 1, 7, 20));
    EXPECT_EQ (heard, expected);
}

TEST_F (PlaybackKeys, AVelocityZeroNoteOnIsANoteOff)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setNoteOffAction (vlm::NoteOffAction::stops);
    block (512, { noteOn (0, 60) });
    // The release falls on sample 517 of the run. Value 2 of the ramp would be due at about 756,
    // inside this block, so a count of two messages also shows that the voice stopped in time.
    block (512, { noteOn (5, 60, 0) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    EXPECT_EQ (heard.size(), 2u); // 0, and 1 at sample 378; neither the key nor its release passed
}

//==============================================================================
TEST_F (PlaybackKeys, ThruAllButTriggersBlocksTriggerKeysBothWaysEvenAfterTheSlotIsGone)
{
    rampSlot (0, 60, 7, 0, 127, 0.1f);
    block (512, { noteOn (0, 60), noteOn (1, 50), cc (2, 1, 1, 64) });
    // Switching the slot off means 60 is no trigger note any more when its release arrives. The
    // release must still be blocked, since the note-on never went out.
    copy->setParam (0, vlm::Field::on, 0.0f);
    block (512, { noteOff (0, 60), noteOff (1, 50) });

    std::vector<Midi> thru;
    // Drops the slot's own ramp on controller 7 and keeps everything else, including the host's
    // controller 1, so that only thru events are compared.
    for (const auto& m : heard)
        if (m.bytes[0] != 0xB0 || m.bytes[1] != 7)
            thru.push_back (m);

    EXPECT_EQ (thru, (std::vector<Midi> { noteOn (1, 50), cc (2, 1, 1, 64), noteOff (512 + 1, 50) }));
}

TEST_F (PlaybackKeys, ThruAllPassesTriggerKeysAndStillPlays)
{
    rampSlot (0, 60, 7, 0, 127, 0.1f);
    copy->setThru (vlm::Thru::all);
    block (512, { noteOn (0, 60), noteOff (400, 60) });

    // The ramp's first message is due at sample 0 as well, so this also fixes the order: the
    // passed key comes before what it starts.
    EXPECT_EQ (heard.front(), noteOn (0, 60));
    EXPECT_EQ (startsOf (7, 0), 1);
    EXPECT_NE (std::find (heard.begin(), heard.end(), noteOff (400, 60)), heard.end());
}

// A note-off follows its note-on: under "None" the release of a note passed under "All" passes.
TEST_F (PlaybackKeys, ThruNoneStillReleasesANotePassedBefore)
{
    copy->setThru (vlm::Thru::all);
    block (512, { noteOn (0, 50) });
    copy->setThru (vlm::Thru::none);
    // 50 was passed, so its release has to follow or the note would hang. 51 is pressed under
    // `none`, so neither its press nor its release goes out.
    block (512, { noteOff (3, 50), noteOn (4, 51), cc (5, 1, 1, 1), noteOff (6, 51) });

    EXPECT_EQ (heard, (std::vector<Midi> { noteOn (0, 50), noteOff (512 + 3, 50) }));
}

TEST_F (PlaybackKeys, WhileLearningNotesStartNothingButAreLearnedAndPassedAsUsual)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    copy->setLearningNotes (true);
    // The velocity-zero event for 64 is a release and must not be learned.
    block (512, { noteOn (0, 60), noteOn (1, 52), noteOn (2, 64, 0) });

    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    const auto learned = copy->takeLearnedNotes();
    EXPECT_EQ (learned, chord ({ 52, 60 }));
    // 60 is missing here although it was learned: it is still a trigger note, and Thru holds it
    // back while learning too.
    EXPECT_EQ (heard, (std::vector<Midi> { noteOn (1, 52), { 2, { 0x90, 64, 0 } } }));

    copy->setLearningNotes (false);
    block (512, { noteOn (0, 60) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
}

TEST_F (PlaybackKeys, AllNotesOffForgetsPressesButVoicesPlayOn)
{
    // All Notes Off (123) and All Sound Off (120) alike.
    for (const int controller : { 123, 120 })
    {
        SCOPED_TRACE (controller);
        // A reset takes effect at the next block, so the empty block clears the voice of the
        // previous pass before the slot is set up again.
        copy->reset();
        block (64);
        rampSlot (0, 60, 7, 0, 127, 1.0f);
        copy->setThru (vlm::Thru::all);
        copy->setNoteOffAction (vlm::NoteOffAction::stops);
        // Passing the key under `all` is what makes the thru side hold it, so both the press and
        // the held note can be seen to go.
        block (512, { noteOn (0, 60, 100, 5) });
        EXPECT_EQ (copy->getMidiThru().heldNoteCount(), 1);

        block (512, { cc (0, 5, controller, 0) });
        EXPECT_EQ (copy->getScheduler().pressCount(), 0);
        EXPECT_EQ (copy->getMidiThru().heldNoteCount(), 0);
        EXPECT_EQ (copy->getMidiThru().heldChannelsOf (60), 0);

        // The press is forgotten, so releasing its key no longer stops the slot.
        block (512, { noteOff (0, 60, 5) });
        EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    }
}

TEST_F (PlaybackKeys, AKeyArrivingWhileASlotIsWrittenPlaysAtTheNextBlocksFirstSample)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    block (512); // the trigger table is built
    {
        const std::lock_guard<std::recursive_mutex> lock (copy->getStateLock());
        // Marks slot 0 as being written until the end of this scope. Declared after the lock, it
        // is closed before the lock is released.
        vlm::SlotWriters::Bracket writing (copy->writers(), 0);
        block (512, { noteOn (100, 60) });
        EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    }
    block (512);

    ASSERT_FALSE (heard.empty());
    // The key came at offset 100 of the second block but starts at 1024, the first sample of the
    // third: it is kept, its offset is not.
    EXPECT_EQ (heard.front(), cc (1024, 1, 7, 0)); // the trigger note itself was held back by Thru
}

TEST_F (PlaybackKeys, OnlyThe512FirstKeysOfABlockReachTheRules)
{
    rampSlot (0, 60, 7, 0, 127, 1.0f);
    std::vector<Midi> keys;
    for (int i = 0; i < 600; ++i)
        keys.push_back (noteOn (i, 60));

    block (1024, keys);
    ASSERT_EQ (copy->getScheduler().activeCount(), 1);
    // Keys sit on samples 0 to 599, one each, so the 512th is at 511. Had all 600 counted, the
    // stamp would be 599.
    EXPECT_EQ (copy->getScheduler().voice (0).startStamp, 511); // each key restarted the slot
}

//==============================================================================
namespace
{
// The ways a release can go missing: during bypass, around a reset, or in a pause between blocks.
enum class Interruption
{
    bypass,
    stopRequest,
    gap
};

class LostRelease : public vlm::test::PlaybackFixture, public ::testing::WithParamInterface<Interruption>
{
};
} // namespace

// A key released while the copy was not listening must not leave its press open: the next
// press of the slot, released, must stop it under "Stops".
TEST_P (LostRelease, ANoteOffLostMeanwhileDoesNotKeepTheKeyReleasedRuleStuck)
{
    rampSlot (0, 60, 7, 0, 127, 2.0f);
    // Two trigger notes let the second press use another key. If the press of 60 stayed open,
    // releasing 64 would still leave a key down and the slot would play on.
    vlm::NoteSet set;
    set.add (60);
    set.add (64);
    copy->setTriggerNotes (0, set);
    copy->setNoteOffAction (vlm::NoteOffAction::stops);

    block (512, { noteOn (0, 60) });

    switch (GetParam())
    {
    case Interruption::bypass:
    {
        juce::MidiBuffer midi;
        const uint8_t off[] { 0x80, 60, 0 };
        midi.addEvent (off, 3, 0);
        juce::AudioBuffer<float> audio (0, 512);
        copy->processBlockBypassed (audio, midi); // the release goes by unseen
        advance (512);
        break;
    }
    case Interruption::stopRequest:
        copy->reset();
        block (512);
        break;
    case Interruption::gap:
        // 1.5 s without a block is above the one-second limit at which everything is stopped.
        vlm::platform::advanceManualClockNs (1500000000);
        block (512);
        break;
    }

    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    EXPECT_EQ (copy->getScheduler().pressCount(), 0);

    // From here each case must behave like a fresh slot: 64 starts it, and the release of 64 alone
    // stops it.
    block (512, { noteOn (0, 64) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    block (512, { noteOff (0, 64) });
    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P (Playback, LostRelease,
                          ::testing::Values (Interruption::bypass, Interruption::stopRequest, Interruption::gap));
