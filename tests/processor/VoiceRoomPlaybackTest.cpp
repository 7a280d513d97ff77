// A copy starts with room for ramps only and grows its voices' room as its slots publish larger
// drawings and tempo curves. Whichever way a larger curve arrives while voices play, the copy
// sends exactly what a copy with the largest room from the start sends.

#include "engine/LargeCurves.h"
#include "platform/HostClock.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Two messages are equal only when sample and bytes both match, so one sample of delay counts as a
// difference.
struct Sent
{
    // Counted from the first block, not within one: an event at offset 5 of the third block is at
    // 2 * 256 + 5 = 517.
    int64_t sample = 0;
    std::vector<uint8_t> bytes;

    bool operator== (const Sent& other) const { return sample == other.sample && bytes == other.bytes; }
};

/** A copy played block by block on the manual clock, keeping everything it sends. */
class Played
{
public:
    explicit Played (bool fullRoom)
        : copy (vlm::test::makeCopy())
    {
        vlm::platform::setManualClockNs (1000000000);
        vlm::platform::setClock (vlm::platform::manualClockNs);

        if (fullRoom)
            copy->getVoiceMemory().reserve (256, 160);

        copy->prepareToPlay (48000.0, 256);
        copy->setOutput (vlm::Output::downTheStrip);
    }

    // The clock is set outside the copy and would outlive it, so it has to be cleared before the
    // next test.
    ~Played() { vlm::platform::setClock (nullptr); }

    // Plays 256 samples. One buffer carries the notes in and the copy's messages out, so what it
    // holds after processBlock is recorded as sent.
    void block (const std::vector<int>& notes = {})
    {
        juce::MidiBuffer midi;

        for (size_t i = 0; i < notes.size(); ++i)
        {
            // A note-on on channel 1. Offsets start at 3 and rise by one per note; the remainder
            // keeps them at 202 or below, inside the block.
            const uint8_t on[] { 0x90, (uint8_t) notes[i], 100 };
            midi.addEvent (on, 3, (int) (3 + i % 200));
        }

        juce::AudioBuffer<float> audio (0, 256);
        copy->processBlock (audio, midi);

        for (const auto event : midi)
            sent.push_back ({ position + event.samplePosition, { event.data, event.data + event.numBytes } });

        // Position and clock move on together. The cast makes the product 64 bits wide, as 256 *
        // 1000000000 doesn't fit in 32; the division drops a fraction and gives 5333333 ns a
        // block, the same in both runs.
        position += 256;
        vlm::platform::advanceManualClockNs ((int64_t) 256 * 1000000000 / 48000);
    }

    // Plays whole blocks, so it can end past the target: for 9600 it stops at 38 * 256 = 9728. A
    // target already reached plays nothing.
    void playUntil (int64_t until)
    {
        while (position < until)
            block();
    }

    std::unique_ptr<VlmProcessor> copy;
    std::vector<Sent> sent;
    int64_t position = 0;
};

// The lower limit keeps two silent runs from passing as equal. The sizes must match before the
// loop, which uses one index for both. A failed ASSERT leaves this function only, not the calling
// test.
void expectSame (const std::vector<Sent>& heard, const std::vector<Sent>& expected, const std::string& what)
{
    ASSERT_GT (expected.size(), 500u) << what;
    ASSERT_EQ (heard.size(), expected.size()) << what;

    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_TRUE (heard[i] == expected[i]) << what << ": message " << i << " at " << heard[i].sample;
}

/** Slots 0 to 7 are ramps on notes 60 to 67; slot 9, on note 72, counts beats and draws its curve
    but holds no drawing yet (it plays a ramp until one arrives).
*/
void setUpSlots (VlmProcessor& p)
{
    p.setSlotCount (12);

    for (int slot = 0; slot < 12; ++slot)
    {
        // Slots 8, 10 and 11 stay off. Even slots rise from 0 to 127 and odd ones fall. Slot 3,
        // for example, gets note 63, cc 13, a fall from 127 to 0, length 2.75, curve 3 and msg 1.
        const bool drawn = slot == 9;
        p.setParam (slot, vlm::Field::on, slot < 8 || drawn ? 1.0f : 0.0f);
        p.setParam (slot, vlm::Field::note, (float) (drawn ? 72 : 60 + slot));
        p.setParam (slot, vlm::Field::cc, (float) (10 + slot));
        p.setParam (slot, vlm::Field::ch, 1.0f);
        p.setParam (slot, vlm::Field::start, slot % 2 == 0 ? 0.0f : 127.0f);
        p.setParam (slot, vlm::Field::end, slot % 2 == 0 ? 127.0f : 0.0f);
        p.setParam (slot, vlm::Field::mode, drawn ? 1.0f : 0.0f);
        p.setParam (slot, vlm::Field::len, drawn ? 6.0f : 2.0f + 0.25f * (float) slot);
        p.setParam (slot, vlm::Field::curve, drawn ? 4.0f : (float) (slot % 4));
        p.setParam (slot, vlm::Field::msg, slot % 3 == 0 ? 1.0f : 0.0f);
    }
}

/** Ramps play; at 0.2 s the curve arrives by `arrive` (message thread, between blocks); slot 9
    is pressed a block later and everything plays out.
*/
std::vector<Sent> playArrival (bool fullRoom, const std::function<void (VlmProcessor&)>& arrive,
                               std::size_t* nodeRoom = nullptr)
{
    // Declared before the copy, so the copy is destroyed first and the folders last.
    vlm::test::ScopedUserFolders folders;
    Played played (fullRoom);
    setUpSlots (*played.copy);

    played.block ({ 60, 61, 62, 63, 64, 65, 66, 67 });
    // The last of these blocks ends at 9728, so the curve arrives there, and the note for slot 9
    // comes one block later, at 9984 + 3 = 9987.
    played.playUntil (9600);
    arrive (*played.copy);
    played.block();
    played.block ({ 72 });
    played.playUntil (48000 * 5);

    if (nodeRoom != nullptr)
        *nodeRoom = played.copy->getVoiceMemory().nodeRoom();

    return played.sent;
}

/** A copy holding slot 9's drawing and tempo curve, whose state, preset or automation carries
    them to another copy. */
std::unique_ptr<VlmProcessor> sourceCopy()
{
    // Set up with the same slots as the receiving copy, so the ramps already playing there keep
    // their settings when a whole preset or state arrives.
    auto source = vlm::test::makeCopy();
    setUpSlots (*source);
    source->setDrawn (9, vlm::test::fullDrawing (9));
    source->setTempo (9, vlm::test::longTempoCurve (9));
    return source;
}

struct Arrival
{
    const char* name;
    std::function<void (VlmProcessor&)> arrive;
};

TEST (VoiceRoom, ALargerCurveArrivingWhileVoicesPlayPlaysAsWithTheLargestRoom)
{
    const std::vector<Arrival> arrivals {
        { "drawing and tempo curve edits",
          [] (VlmProcessor& p)
          {
              p.editDrawn (9, vlm::test::fullDrawing (9));
              p.editTempo (9, vlm::test::longTempoCurve (9));
          } },
        { "undo and redo",
          [] (VlmProcessor& p)
          {
              p.editDrawn (9, vlm::test::fullDrawing (9));
              p.editTempo (9, vlm::test::longTempoCurve (9));
              p.undo();
              p.undo();
              p.redo();
              p.redo();
          } },
        { "host parameter",
          [] (VlmProcessor& p)
          {
              // The slot's curve is switched away from drawing first, so the drawing and tempo
              // curve are stored while it isn't in use. The host then moves the parameter to 1.0,
              // the normalised top of its range, to select the drawing.
              p.setParam (9, vlm::Field::curve, 0.0f);
              p.setDrawn (9, vlm::test::fullDrawing (9));
              p.setTempo (9, vlm::test::longTempoCurve (9));
              p.slotParameter (9, vlm::Field::curve)->setValueNotifyingHost (1.0f);
          } },
        { "preset", [] (VlmProcessor& p) { EXPECT_TRUE (p.applyState (sourceCopy()->presetState())); } },
        { "state restore",
          [] (VlmProcessor& p)
          {
              juce::MemoryBlock saved;
              sourceCopy()->getStateInformation (saved);
              p.setStateInformation (saved.getData(), (int) saved.getSize());
          } },
        { "automation",
          [] (VlmProcessor& p)
          {
              const auto tempo = vlm::test::longTempoCurve (9);
              EXPECT_TRUE (p.loadAutomation (9, sourceCopy()->getAutomation (9), &tempo));
          } },
    };

    for (const auto& arrival : arrivals)
    {
        const auto expected = playArrival (true, arrival.arrive);
        std::size_t grown = 0;
        const auto heard = playArrival (false, arrival.arrive, &grown);
        // Shows that the small copy really grew to full room. Without this, a curve that never
        // arrived in either run would compare equal too.
        EXPECT_EQ (grown, 256u) << arrival.name;
        expectSame (heard, expected, arrival.name);
    }
}

// Room follows what the slots hold. No block is processed here, so setDrawn and setTempo must have
// made the room by the time they return.
TEST (VoiceRoom, AFreshCopyHasRoomForRampsOnly)
{
    auto copy = vlm::test::makeCopy();
    EXPECT_EQ (copy->getVoiceMemory().nodeRoom(), 2u);
    EXPECT_EQ (copy->getVoiceMemory().knotRoom(), 0u);

    // A small drawing takes a little more room; a tempo curve takes room for its map.
    copy->setDrawn (0, vlm::test::clipOf ({ 0.0f, 64.0f, 10.0f, 127.0f, 3.0f }));
    EXPECT_EQ (copy->getVoiceMemory().nodeRoom(), 8u);
    EXPECT_EQ (copy->getVoiceMemory().knotRoom(), 0u);

    copy->setTempo (0, vlm::test::longTempoCurve (1));
    std::size_t knots = 0;
    {
        const std::lock_guard<std::mutex> lock (copy->getSlotLock());
        knots = copy->tempoMapOf (0).count;
    }
    // The room may exceed the map but not fall short of it. The second check matters if the map
    // were empty, when the first would pass with no room at all.
    EXPECT_GE (copy->getVoiceMemory().knotRoom(), knots);
    EXPECT_GT (copy->getVoiceMemory().knotRoom(), 0u);
}

TEST (VoiceRoom, AHundredAndTwentyEightVoicesOnDifferentFullDrawingsOverTempoCurvesAllPlay)
{
    const auto play = [] (bool fullRoom)
    {
        vlm::test::ScopedUserFolders folders;
        Played played (fullRoom);
        auto& p = *played.copy;
        p.setSlotCount (128);

        for (int slot = 0; slot < 128; ++slot)
        {
            p.setParam (slot, vlm::Field::on, 1.0f);
            p.setParam (slot, vlm::Field::note, (float) slot);
            p.setParam (slot, vlm::Field::cc, (float) slot);
            p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
            p.setParam (slot, vlm::Field::mode, 1.0f);
            p.setParam (slot, vlm::Field::len, 2.0f + (float) (slot % 4));
            p.setParam (slot, vlm::Field::curve, 4.0f);
            p.setDrawn (slot, vlm::test::fullDrawing (slot));
            p.setTempo (slot, vlm::test::longTempoCurve (slot));
        }

        std::vector<int> notes;
        for (int note = 0; note < 128; ++note)
            notes.push_back (note);

        played.block (notes);
        EXPECT_EQ (p.getScheduler().activeCount(), 128);

        for (int i = 0; i < 128; ++i)
        {
            const auto& v = p.getScheduler().voice (i);
            // A full 256 points and a time map per voice show that none of them fell back to a
            // plain ramp, which would also match between the two runs.
            EXPECT_EQ (v.count, 256u) << "voice " << i;
            EXPECT_TRUE (v.usesTimeMap) << "voice " << i;
        }

        played.playUntil (48000 * 4);
        return played.sent;
    };

    const auto expected = play (true);
    expectSame (play (false), expected, "128 voices");
}

TEST (VoiceRoom, GrowsOnTheMessageThreadWhileTheRenderThreadPlays)
{
    // Run under ThreadSanitizer too: the block is handed over through the mailbox before the
    // curve that needs it, and the render thread never frees.
    vlm::test::ScopedUserFolders folders;
    auto copy = vlm::test::makeCopy();
    copy->prepareToPlay (48000.0, 64);
    copy->setOutput (vlm::Output::downTheStrip);
    copy->setSlotCount (16);

    for (int slot = 0; slot < 16; ++slot)
    {
        copy->setParam (slot, vlm::Field::on, 1.0f);
        copy->setParam (slot, vlm::Field::note, (float) (40 + slot));
        copy->setParam (slot, vlm::Field::cc, (float) slot);
        copy->setParam (slot, vlm::Field::mode, (float) (slot % 2));
        copy->setParam (slot, vlm::Field::len, 0.2f);
        copy->setParam (slot, vlm::Field::curve, 4.0f);
    }

    std::atomic<int> rounds { 0 };
    // Largest point count seen on an active voice. Only the render thread writes it, so loading
    // and then storing the maximum loses nothing.
    std::atomic<int> longest { 0 };

    std::thread render (
        [&]
        {
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 12);
            float* noChannels[1] = {};

            for (int b = 0; b < 2000; ++b)
            {
                // Twenty blocks are due per finished round, with a lead of 40. Before the first
                // round ends, blocks 0 to 40 run and block 41 waits. This spreads the blocks over
                // the rounds, so curves arrive while voices play.
                while (b - rounds.load() * 20 > 40)
                    std::this_thread::yield();

                midi.clear();
                const uint8_t on[] { 0x90, (uint8_t) (40 + b % 16), 100 };
                midi.addEvent (on, 3, 5);
                juce::AudioBuffer<float> audio (noChannels, 0, 64);
                copy->processBlock (audio, midi);

                for (int i = 0; i < vlm::Scheduler::kVoices; ++i)
                {
                    const auto& v = copy->getScheduler().voice (i);
                    if (v.active)
                        longest = std::max (longest.load(), (int) v.count);
                }
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        const int slot = round % 16;
        vlm::DrawnClip clip;
        // From 2 to 252 points in steps of 5: round 50 gives 252 and round 51 starts over at 2.
        // With at least 2 points, the division by points - 1 below is never by zero.
        const int points = 2 + (round * 5) % 255;
        for (int i = 0; i < points; ++i)
            clip.add ({ (float) i / (float) (points - 1), (float) ((i * 29) % 128), (uint8_t) (i % 8) });
        copy->setDrawn (slot, clip);

        if (round % 7 == 3)
            copy->setTempo (slot, vlm::test::longTempoCurve (round));

        // Frees the blocks the render thread has let go of, since that thread must not free them
        // itself. Counting the round afterwards lets the render thread go on.
        copy->getVoiceMemory().freeLeft();
        ++rounds;
    }

    // Lifts the pacing for good, so the render thread can run to its last block and join returns.
    rounds = 1000;
    render.join();

    // One more block takes up what the last rounds made (the render thread may have ended first).
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> audio (0, 64);
    copy->processBlock (audio, midi);

    EXPECT_EQ (copy->getVoiceMemory().nodeRoom(), 256u);
    EXPECT_GT (copy->getVoiceMemory().knotRoom(), 0u);
    EXPECT_GT (longest.load(), 128);
    copy->getVoiceMemory().freeLeft();
    // One block is still in use by the copy; the others made along the way must have been freed.
    EXPECT_EQ (copy->getVoiceMemory().blocksFreed(), copy->getVoiceMemory().blocksMade() - 1);
}

} // namespace
