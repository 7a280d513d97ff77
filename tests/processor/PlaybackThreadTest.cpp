// The render thread plays while the message thread edits slots and reads what is published: the
// lock-free hand-over has to hold (run under ThreadSanitizer too).

#include "PlaybackFixture.h"

#include <atomic>
#include <thread>

namespace
{
class PlaybackThreads : public vlm::test::PlaybackFixture
{
};
} // namespace

TEST_F (PlaybackThreads, EditsAndReadsOnTheMessageThreadWhileBlocksRun)
{
    copy->setSlotCount (32);

    for (int slot = 0; slot < 32; ++slot)
        rampSlot (slot, 40 + slot % 8, slot, 0, 127, 0.1f + 0.01f * (float) slot);

    copy->setNoteOffAction (vlm::NoteOffAction::stops);
    vlm::platform::setClock (nullptr); // the render thread runs on real time here

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int64_t> messages { 0 };
    std::atomic<int> rounds { 0 };

    std::thread render (
        [&]
        {
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 14);
            float* noChannels[1] = {};

            for (int b = 0; b < 3000; ++b)
            {
                // The two threads keep within 50 blocks of each other, however they are scheduled.
                while (b - rounds.load() > 50)
                    std::this_thread::yield();

                midi.clear();
                const uint8_t on[] { 0x90, (uint8_t) (40 + b % 8), 100 };
                const uint8_t off[] { 0x80, (uint8_t) (40 + (b + 4) % 8), 0 };
                midi.addEvent (on, 3, 3);
                midi.addEvent (off, 3, 40);

                juce::AudioBuffer<float> audio (noChannels, 0, 64);

                if (b % 500 == 250)
                    copy->processBlockBypassed (audio, midi);
                else
                    copy->processBlock (audio, midi);

                messages += midi.getNumEvents();
                ++blocks;
            }

            done = true;
        });

    vlm::DrawnClip drawing;
    drawing.add ({ 0.0f, 0.0f, 1 });
    drawing.add ({ 0.5f, 127.0f, 3 });
    drawing.add ({ 1.0f, 10.0f, 0 });

    int round = 0;

    while (! done)
    {
        // One round of edits per block at most, so stops and removals stay occasional.
        if (blocks.load() <= round)
        {
            std::this_thread::yield();
            continue;
        }

        const int slot = round % 32;
        copy->setParam (slot, vlm::Field::end, (float) (round % 128));
        copy->setParam (slot, vlm::Field::curve, (float) (round % 5));
        copy->setDrawn (slot, drawing);

        if (round % 7 == 0)
        {
            vlm::NoteSet set;
            set.add (40 + slot % 8);
            set.add (50 + slot % 8);
            copy->setTriggerNotes (slot, set);
        }

        // Learning opens and closes within a round now and then: the render thread may see it.
        if (round % 50 == 25)
        {
            copy->setLearningNotes (true);
            (void) copy->takeLearnedNotes();
            copy->setLearningNotes (false);
        }

        (void) copy->getSlotProgress (slot);
        (void) copy->getSlotValue (slot);
        (void) copy->getSlotWaiting (slot);
        (void) copy->getLastStarted();

        if (round % 97 == 0)
        {
            const uint32_t token = copy->getSlotToken (slot);
            copy->queueRemovedTokens (&token, 1);
        }

        if (round % 301 == 0)
            copy->reset();

        rounds = ++round;
    }

    render.join();

    EXPECT_EQ (blocks.load(), 3000);
    EXPECT_GT (messages.load(), 300); // however the threads interleave, keys kept playing
    EXPECT_GT (round, 0);
}

// Full drawings are published, and copied between slots with their revisions, while keys start
// and restart voices on them: the nodes prepared beside each drawing cross to the render thread
// with it (run under ThreadSanitizer too).
TEST_F (PlaybackThreads, DrawingsPublishedAndCopiedWhileKeysStartVoicesOnThem)
{
    constexpr int kSlots = 8;
    copy->setSlotCount (kSlots);
    copy->setNoteOffAction (vlm::NoteOffAction::stops);

    const auto drawingOf = [] (int seed)
    {
        vlm::DrawnClip clip;

        for (int i = 0; i < 256; ++i)
            clip.add ({ (float) i / 255.0f, (float) ((i * (7 + seed) + seed * 13) % 128), (uint8_t) ((i + seed) % 8),
                        0.2f, i % 3 == 1 ? 0.25f : 0.0f, i % 3 == 1 ? 0.75f : 1.0f });

        return clip;
    };

    for (int slot = 0; slot < kSlots; ++slot)
    {
        rampSlot (slot, 40 + slot % 2, 20 + slot, 0.0f, 127.0f, 0.02f);
        copy->setParam (slot, vlm::Field::curve, 4.0f);
        copy->setDrawn (slot, drawingOf (slot));
    }

    vlm::platform::setClock (nullptr); // the render thread runs on real time here

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int64_t> messages { 0 };

    std::thread render (
        [&]
        {
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 16);
            float* noChannels[1] = {};

            for (int b = 0; b < 1500; ++b)
            {
                midi.clear();
                const uint8_t on[] { 0x90, (uint8_t) (40 + b % 2), 100 };
                midi.addEvent (on, 3, b % 64);
                juce::AudioBuffer<float> audio (noChannels, 0, 64);
                copy->processBlock (audio, midi);
                messages += midi.getNumEvents();
                ++blocks;
            }

            done = true;
        });

    int round = 0;

    while (! done)
    {
        const int slot = round % kSlots;
        copy->setDrawn (slot, drawingOf (round % 5));
        copy->copySlot (slot, (slot + 3) % kSlots);
        ++round;

        if (round % 16 == 0)
            std::this_thread::yield();
    }

    render.join();
    EXPECT_EQ (blocks.load(), 1500);
    EXPECT_GT (round, 0);
    EXPECT_GT (messages.load(), 1000); // the keys kept starting drawn voices throughout
}
