// A test binary of its own: it replaces the process's allocator entry points to count every
// allocation the render thread makes while a whole copy plays heavily, block after block.

#include "DenseMoves.h"
#include "platform/HostClock.h"
#include "processor/VlmProcessor.h"
#include "support/MovingHead.h"
#include "support/TestSupport.h"

#include "support/AllocationWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <pthread.h>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using vlm::test::AllocationWatch;

namespace
{
vlm::DrawnClip zigzag (int points)
{
    vlm::DrawnClip clip;
    for (int i = 0; i < points; ++i)
        clip.add ({ (float) i / (float) (points - 1), (float) ((i * 53) % 128), (uint8_t) (i % 8), 0.3f, 0.0f, 1.0f });
    return clip;
}

/** 256 slots of every kind, timing and shape, half of them with drawings, fans or tempo curves. */
void fillSlots (VlmProcessor& p)
{
    p.setSlotCount (256);
    const auto drawing = zigzag (200);

    vlm::DrawnClip tempo;
    tempo.add ({ 0.0f, 1.0f, 0 });
    tempo.add ({ 0.5f, 2.0f, 1 });
    tempo.add ({ 1.0f, 0.5f, 0 });

    vlm::Fan fan;
    fan.count = 3;
    fan.targets[0] = { 100, 200 };
    fan.targets[1] = { 101, 201 };
    fan.targets[2] = { 102, 202 };

    for (int slot = 0; slot < 256; ++slot)
    {
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) (slot % 128));
        p.setParam (slot, vlm::Field::cc, (float) (slot % 128));
        p.setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        p.setParam (slot, vlm::Field::start, (float) (slot % 3 == 0 ? 127 : 0));
        p.setParam (slot, vlm::Field::end, (float) (slot % 3 == 0 ? 0 : 127));
        p.setParam (slot, vlm::Field::mode, (float) (slot % 3));
        p.setParam (slot, vlm::Field::len, slot % 3 == 0 ? 1.0f : 2.0f);
        p.setParam (slot, vlm::Field::curve, (float) (slot % 5));
        p.setParam (slot, vlm::Field::tsrc, (float) (slot % 2));
        p.setParam (slot, vlm::Field::msg, (float) (slot % 31));
        p.setParam (slot, vlm::Field::grid, (float) (slot % 7 == 0 ? 4 : 0));

        if (slot % 4 == 0)
            p.setDrawn (slot, drawing);

        const std::lock_guard<std::mutex> lock (p.getSlotLock());

        if (slot % 6 == 1)
        {
            p.putTempoLocked (slot, tempo);
            p.publishTempoLocked (slot);
        }

        if (slot % 10 == 3)
        {
            p.putFanLocked (slot, fan);
            p.publishFanLocked (slot);
        }
    }
}
} // namespace

TEST (PlaybackAllocation, TheWatchSeesAllocations)
{
    AllocationWatch watch;
    auto p = std::make_unique<int> (3);
    EXPECT_GT (watch.count(), 0);
}

TEST (PlaybackAllocation, TheWatchSeesAPlainMalloc)
{
    // A malloc the compiler cannot remove, as a stray one in prepareToPlay would be.
    if (! AllocationWatch::seesEveryAllocation())
        GTEST_SKIP() << "only operator new is watched here";

    AllocationWatch watch;
    void* volatile block = std::malloc (64);
    std::free (block);
    EXPECT_EQ (watch.count(), 1);
}

TEST (PlaybackAllocation, ThousandsOfHeavyBlocksAllocateNothing)
{
    vlm::test::ScopedUserFolders folders;
    vlm::platform::setManualClockNs (1000000000);
    vlm::platform::setClock (vlm::platform::manualClockNs);

    std::unique_ptr<VlmProcessor> copy (dynamic_cast<VlmProcessor*> (createPluginFilter()));
    ASSERT_NE (copy, nullptr);
    fillSlots (*copy);
    copy->setOutput (vlm::Output::both);
    copy->setThru (vlm::Thru::all);
    copy->setNoteOffAction (vlm::NoteOffAction::stopsAndResets);

    vlm::test::MovingHead head;
    copy->setPlayHead (&head);

    // The host's buffer, sized once as a host does.
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    float* noChannels[1] = {};

    int maxActive = 0;
    int64_t messagesOut = 0;
    int blocks = 0;

    {
        // prepareToPlay and reset promise no allocation either: the watch covers them too.
        AllocationWatch watch;
        copy->prepareToPlay (48000.0, 1024);

        for (int round = 0; round < 6000; ++round)
        {
            const int length = round % 500 == 7 ? 8192 : (round % 3 == 0 ? 64 : 256);
            midi.clear();

            // Every 8th block presses a chord of many keys; releases follow; now and then all
            // notes off, a sysex and stray controllers.
            if (round % 8 == 0)
            {
                for (int k = 0; k < 40; ++k)
                {
                    const uint8_t on[] { (uint8_t) (0x90 + k % 16), (uint8_t) ((round / 8 * 7 + k * 3) % 128), 100 };
                    midi.addEvent (on, 3, (k * 5) % length);
                }
            }
            else if (round % 8 == 4)
            {
                for (int k = 0; k < 40; ++k)
                {
                    const uint8_t off[] { (uint8_t) (0x80 + k % 16), (uint8_t) (((round - 4) / 8 * 7 + k * 3) % 128),
                                          0 };
                    midi.addEvent (off, 3, (k * 3) % length);
                }
            }

            if (round % 250 == 100)
            {
                const uint8_t sysex[] { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
                const uint8_t allOff[] { 0xB3, 123, 0 };
                midi.addEvent (sysex, 6, 0);
                midi.addEvent (allOff, 3, 1);
            }

            if (round % 400 == 200)
                head.tempo = head.tempo == 120.0 ? 97.0 : 120.0;

            juce::AudioBuffer<float> audio (noChannels, 0, length);

            if (round % 1000 == 999)
                copy->processBlockBypassed (audio, midi);
            else
                copy->processBlock (audio, midi);

            if (round % 1500 == 1400)
                copy->reset();

            if (round % 2000 == 1700)
                copy->prepareToPlay (round % 4000 == 1700 ? 44100.0 : 48000.0, 1024);

            head.position += length * head.tempo / (60.0 * 48000.0);
            vlm::platform::advanceManualClockNs ((int64_t) length * 1000000000 / 48000);

            messagesOut += midi.getNumEvents();
            maxActive = std::max (maxActive, copy->getScheduler().activeCount());
            ++blocks;
        }

        EXPECT_EQ (watch.count(), 0);
    }

    EXPECT_EQ (blocks, 6000);
    EXPECT_EQ (maxActive, 128);
    EXPECT_GT (messagesOut, 100000);

    copy->setPlayHead (nullptr);
    copy.reset();
    vlm::platform::setClock (nullptr);
}

TEST (PlaybackAllocation, TheWatchSeesAFree)
{
    if (! AllocationWatch::seesEveryAllocation())
        GTEST_SKIP() << "only operator new is watched here";

    void* volatile block = std::malloc (64);
    AllocationWatch watch;
    std::free (block);
    EXPECT_EQ (watch.frees(), 1);
}

TEST (PlaybackAllocation, VoicesTakeUpLargerRoomWithoutAllocatingOrFreeingOnTheRenderThread)
{
    if (! AllocationWatch::seesEveryAllocation())
        GTEST_SKIP() << "only operator new is watched here";

    vlm::test::ScopedUserFolders folders;
    vlm::platform::setManualClockNs (1000000000);
    vlm::platform::setClock (vlm::platform::manualClockNs);

    std::unique_ptr<VlmProcessor> copy (dynamic_cast<VlmProcessor*> (createPluginFilter()));
    ASSERT_NE (copy, nullptr);
    copy->setOutput (vlm::Output::downTheStrip);
    copy->setSlotCount (16);

    for (int slot = 0; slot < 16; ++slot)
    {
        copy->setParam (slot, vlm::Field::on, 1.0f);
        copy->setParam (slot, vlm::Field::note, (float) (60 + slot));
        copy->setParam (slot, vlm::Field::cc, (float) slot);
        copy->setParam (slot, vlm::Field::mode, (float) (slot % 2));
        copy->setParam (slot, vlm::Field::len, 8.0f);
        copy->setParam (slot, vlm::Field::curve, 4.0f);
    }

    copy->prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 12);
    float* noChannels[1] = {};
    int allocations = 0, frees = 0, growths = 0;

    // Each round the message thread's part (here, between blocks) publishes a larger drawing and
    // tempo curve; the next block takes up the larger room while the earlier voices play on.
    for (int round = 0; round < 16; ++round)
    {
        const auto before = copy->getVoiceMemory().blocksMade();
        copy->setDrawn (round, zigzag (2 + round * 17));

        vlm::DrawnClip tempo;
        for (int i = 0; i <= round + 2; ++i)
            tempo.add (
                { (float) i / (float) (round + 2), i == 0 ? 1.0f : 0.5f + (float) (i % 4) * 0.5f, (uint8_t) (i % 4) });
        copy->setTempo (round, tempo);
        growths += copy->getVoiceMemory().blocksMade() > before ? 1 : 0;

        for (int b = 0; b < 4; ++b)
        {
            midi.clear();
            if (b == 1)
            {
                const uint8_t on[] { 0x90, (uint8_t) (60 + round), 100 };
                midi.addEvent (on, 3, 17);
            }

            juce::AudioBuffer<float> audio (noChannels, 0, 256);
            {
                AllocationWatch watch;
                copy->processBlock (audio, midi);
                allocations += watch.count();
                frees += watch.frees();
            }
            vlm::platform::advanceManualClockNs ((int64_t) 256 * 1000000000 / 48000);
        }
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (frees, 0);
    EXPECT_GE (growths, 5);
    EXPECT_EQ (copy->getScheduler().activeCount(), 16);

    // The blocks the render thread left go on the message thread.
    copy->getVoiceMemory().freeLeft();
    EXPECT_EQ (copy->getVoiceMemory().blocksFreed(), copy->getVoiceMemory().blocksMade() - 1);

    copy.reset();
    vlm::platform::setClock (nullptr);
}

TEST (PlaybackAllocation, DrawnCurveStartsAndRestartsAllocateNothing)
{
    // 128 voices on full drawings, each its own or one for all, end and begin again together
    // every few blocks: the render thread lays out, prepares or takes over 256 nodes a voice.
    vlm::test::ScopedUserFolders folders;

    for (const auto drawing : { vlm::bench::Drawing::distinct, vlm::bench::Drawing::shared })
    {
        for (const int block : { 64, 32 })
        {
            vlm::bench::DenseMove move { 4, 0.05f, 4, 128, drawing, block == 64 ? 48000.0 : 44100.0, block };
            auto copy = vlm::bench::makeDenseCopy (move);
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 16);
            int64_t messagesOut = 0;
            int maxActive = 0;

            {
                AllocationWatch watch;

                for (int b = 0; b < move.blocksPerRamp() * 4 + 3; ++b)
                {
                    vlm::bench::playDenseBlock (*copy, move, b, midi);
                    messagesOut += midi.getNumEvents();
                    maxActive = std::max (maxActive, copy->getScheduler().activeCount());
                }

                EXPECT_EQ (watch.count(), 0) << move.name();
            }

            EXPECT_EQ (maxActive, 128) << move.name();
            EXPECT_GT (messagesOut, 1000) << move.name();
        }
    }
}

TEST (PlaybackAllocation, StartsOnDrawingsPublishedWhilePlayingAllocateNothing)
{
    // Between rounds the message thread publishes new drawings into every slot (and with them
    // their prepared nodes), now one for all, now each its own, now longer or shorter ones: the
    // render thread then starts 128 voices on nodes it has not seen before, and later on the ones
    // of its own last start, without allocating.
    vlm::test::ScopedUserFolders folders;
    vlm::bench::DenseMove move { 1, 0.05f, 4, 128, vlm::bench::Drawing::distinct, 48000.0, 64 };
    auto copy = vlm::bench::makeDenseCopy (move);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    int block = 0;

    for (int round = 0; round < 6; ++round)
    {
        const auto kind = round % 2 == 0 ? vlm::bench::Drawing::shared : vlm::bench::Drawing::distinct;

        for (int slot = 0; slot < move.voices; ++slot)
        {
            auto drawing = vlm::bench::denseDrawing (kind, slot + round);
            drawing.count = (uint64_t) (round == 3 ? 40 : 256);
            drawing.points[drawing.size() - 1].x = 1.0f;
            copy->setDrawn (slot, drawing);
        }

        int64_t messagesOut = 0;
        int maxActive = 0;

        {
            AllocationWatch watch;

            for (int b = 0; b < move.blocksPerRamp() * 2; ++b, ++block)
            {
                vlm::bench::playDenseBlock (*copy, move, block, midi);
                messagesOut += midi.getNumEvents();
                maxActive = std::max (maxActive, copy->getScheduler().activeCount());
            }

            EXPECT_EQ (watch.count(), 0) << "round " << round;
        }

        EXPECT_EQ (maxActive, 128) << "round " << round;
        EXPECT_GT (messagesOut, 1000) << "round " << round;
    }
}
