// Host input of any size and shape, any block size and odd host set-ups: no crash, nothing out
// of the block, the documented fallbacks.

#include "PlaybackFixture.h"

#include <random>

using vlm::test::cc;
using vlm::test::Midi;
using vlm::test::noteOff;
using vlm::test::noteOn;

namespace
{
class PlaybackInput : public vlm::test::PlaybackFixture
{
};
} // namespace

TEST_F (PlaybackInput, TruncatedNotesAreNoKeysAndPassThru)
{
    rampSlot (0, 60, 7, 0, 127, 0.1f);
    block (512, { { 0, { 0x90, 60 } }, { 1, { 0x80 } }, { 2, { 0x91 } }, { 3, { 0xF0, 0x7E, 0x7F, 0xF7 } } });

    EXPECT_EQ (copy->getScheduler().activeCount(), 0);
    // The lone note-off status is dropped; the rest passes as it came.
    EXPECT_EQ (heard, (std::vector<Midi> { { 0, { 0x90, 60 } }, { 2, { 0x91 } }, { 3, { 0xF0, 0x7E, 0x7F, 0xF7 } } }));
}

TEST_F (PlaybackInput, EventsOutsideTheBlockAreHeldToItsEdges)
{
    rampSlot (0, 60, 7, 0, 127, 10.0f);
    rampSlot (1, 61, 8, 0, 127, 10.0f);
    block (512, { { -50, { 0x90, 60, 100 } }, { 5000, { 0x90, 61, 100 } }, { 9000, { 0xB0, 1, 2 } } });

    EXPECT_EQ (heard, (std::vector<Midi> { cc (0, 1, 7, 0), cc (511, 1, 1, 2), cc (511, 1, 8, 0) }));
}

TEST_F (PlaybackInput, ThruIsCutAtItsStoreAndTheStripBudget)
{
    // 600 two-byte events: 512 are kept and written back.
    std::vector<Midi> many;
    for (int i = 0; i < 600; ++i)
        many.push_back ({ i % 512, { 0xD0, (uint8_t) (i % 128) } });

    block (512, many);
    EXPECT_EQ (heard.size(), 512u);

    // Sysex larger than the 8192-byte store does not pass; smaller ones do while there is room.
    heard.clear();
    std::vector<uint8_t> big (9000, 0x11);
    big.front() = 0xF0;
    big.back() = 0xF7;
    std::vector<uint8_t> small (3000, 0x22);
    small.front() = 0xF0;
    small.back() = 0xF7;
    block (512, { { 0, big }, { 1, small }, { 2, small }, { 3, small } });
    ASSERT_EQ (heard.size(), 2u);
    EXPECT_EQ (heard[0].bytes.size(), 3000u);
}

TEST_F (PlaybackInput, ThruThatFillsTheStripBudgetExactlyKeepsItsLastEvent)
{
    // 256 three-byte notes cost 256 x 9 = 2304 bytes, above the 2048 floor: the budget is the
    // input's own size and the last event, a note-off, just fits. Losing it leaves a stuck note.
    copy->setThru (vlm::Thru::all);
    std::vector<Midi> notes;
    for (int i = 0; i < 255; ++i)
        notes.push_back (noteOn (i, 20 + i % 100, 100, 2));
    notes.push_back (noteOff (300, 20, 2));

    const auto out = block (512, notes);
    ASSERT_EQ (out.size(), 256u);
    EXPECT_EQ (out.back(), noteOff (position - 512 + 300, 20, 2));
}

TEST_F (PlaybackInput, WithoutAPlayHeadGridSlotsStartAtTheKey)
{
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setParam (0, vlm::Field::grid, 4.0f);
    copy->setParam (0, vlm::Field::mode, 1.0f); // beats: 1 beat at the slot's own 120 BPM
    copy->setParam (0, vlm::Field::len, 1.0f);
    copy->setParam (0, vlm::Field::tsrc, 1.0f);
    copy->setPlayHead (nullptr);

    block (512, { noteOn (17, 60) });
    playUntil (30000);
    EXPECT_EQ (heard, rampOf (7, 0, 127, 24000.0, 17));
    EXPECT_EQ (copy->getHostTempo(), 0.0);
}

TEST_F (PlaybackInput, AHostTempoBelowOneBpmCountsAsAbsent)
{
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setParam (0, vlm::Field::mode, 1.0f);
    copy->setParam (0, vlm::Field::len, 1.0f);
    copy->setParam (0, vlm::Field::tsrc, 1.0f);

    struct Head : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (0.25);
            info.setPpqPosition (std::numeric_limits<double>::quiet_NaN());
            info.setIsPlaying (true);
            return info;
        }
    } head;

    copy->setPlayHead (&head);
    block (512, { noteOn (0, 60) });
    playUntil (30000);
    copy->setPlayHead (nullptr);

    EXPECT_EQ (heard, rampOf (7, 0, 127, 24000.0, 0));
    EXPECT_EQ (copy->getHostTempo(), 0.0);
}

// Random host MIDI of every shape and random block sizes: nothing crashes, the output stays
// inside the block and within its byte budget, and playing goes on.
TEST_F (PlaybackInput, RandomInputAndBlockSizesNeverBreakTheBlock)
{
    std::mt19937 random (20261216);
    copy->setSlotCount (256);

    for (int slot = 0; slot < 256; ++slot)
    {
        rampSlot (slot, 30 + slot % 70, slot % 128, 0, 127, 0.1f + 0.05f * (float) (slot % 9));
        copy->setParam (slot, vlm::Field::msg, (float) (slot % 31));
        copy->setParam (slot, vlm::Field::grid, (float) (slot % 5));
        copy->setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
    }

    copy->setNoteOffAction (vlm::NoteOffAction::stopsAndResets);
    copy->setThru (vlm::Thru::all);

    for (int round = 0; round < 400; ++round)
    {
        const int length = round % 50 == 0 ? 8192 : 1 + (int) (random() % 1500);
        juce::MidiBuffer midi;
        int inputBytes = 0;
        const int events = (int) (random() % 40);

        for (int e = 0; e < events; ++e)
        {
            uint8_t bytes[40];
            const int size = 1 + (int) (random() % 40);
            for (int i = 0; i < size; ++i)
                bytes[i] = (uint8_t) random();

            if (random() % 2 == 0)
                bytes[0] = (uint8_t) (0x80 + random() % 0x30); // mostly notes

            const int sample = (int) (random() % (unsigned) (length * 3)) - length;
            midi.addEvent (bytes, size, sample);
        }

        for (const auto ev : midi)
            inputBytes += ev.numBytes + 6;

        juce::AudioBuffer<float> audio (0, length);

        if (round % 97 == 13)
            copy->processBlockBypassed (audio, midi);
        else
            copy->processBlock (audio, midi);

        advance (length);

        if (round % 97 == 13)
            continue; // bypassed: the host's MIDI went by untouched

        int bytes = 0;
        for (const auto ev : midi)
        {
            ASSERT_GE (ev.samplePosition, 0);
            ASSERT_LT (ev.samplePosition, length);
            bytes += ev.numBytes + 6;
        }

        ASSERT_LE (bytes, std::max (2048, inputBytes));
    }

    // Still playing: after a stop, a fresh slot plays its whole ramp.
    copy->reset();
    copy->setSlotCount (1);
    rampSlot (0, 60, 7, 0, 127, 0.1f); // the shortest Duration the field holds
    copy->setThru (vlm::Thru::none);
    block (64, { cc (0, 1, 123, 0) });
    heard.clear();
    block (8192, { noteOn (0, 60) });
    EXPECT_EQ (heard, rampOf (7, 0, 127, 4800.0, position - 8192));
}
