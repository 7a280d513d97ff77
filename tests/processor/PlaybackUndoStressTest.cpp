// Blocks play on a render thread while the message thread removes and inserts slots and undoes
// and redoes it over and over. Every slot belongs to one of six families whose fields and drawing
// all agree (controller, channel, value range), so a voice started from a half-written slot sends
// a message that mixes families. Run under ThreadSanitizer too.

#include "PlaybackFixture.h"

#include <array>
#include <atomic>
#include <thread>

namespace
{
constexpr int kFamilies = 6;
constexpr int kSlots = 16;
constexpr int kBlocks = 3000;

/** Family k plays controller 5 + 21k on channel 1 + (5 + 21k) % 16 (all different), with values
    from its controller number up to 10 more. */
constexpr int controllerOf (int family)
{
    return 5 + 21 * family;
}
constexpr int channelOf (int controller)
{
    return 1 + controller % 16;
}

/** The family a message belongs to, or -1 when its controller, channel and value disagree. */
int familyOf (const uint8_t* data, int size) noexcept
{
    if (size != 3 || (data[0] & 0xF0) != 0xB0)
        return -2; // not a controller message: not ours to judge
    const int controller = data[1];
    for (int k = 0; k < kFamilies; ++k)
    {
        if (controller != controllerOf (k))
            continue;
        const bool channelAgrees = (data[0] & 0x0F) + 1 == channelOf (controller);
        const bool valueAgrees = data[2] >= controller && data[2] <= controller + 10;
        return channelAgrees && valueAgrees ? k : -1;
    }
    return -1;
}

class PlaybackUndoStress : public vlm::test::PlaybackFixture
{
protected:
    void makeFamily (int slot, int family)
    {
        const auto controller = controllerOf (family);
        rampSlot (slot, 60, controller, (float) controller, (float) controller + 10.0f, 0.03f);
        copy->setParam (slot, vlm::Field::ch, (float) channelOf (controller));
        copy->setParam (slot, vlm::Field::curve, 4.0f); // drawn

        vlm::DrawnClip drawing;
        drawing.add ({ 0.0f, (float) controller, 0 });
        drawing.add ({ 0.5f, (float) controller + 10.0f, 0 });
        drawing.add ({ 1.0f, (float) controller + 3.0f, 0 });
        copy->setDrawn (slot, drawing);
        copy->setTempo (slot, clipOf ({ 1.0f, 1.0f + 0.25f * (float) family }));
    }

    static vlm::DrawnClip clipOf (std::initializer_list<float> values)
    {
        vlm::DrawnClip clip;
        float x = 0.0f;
        for (auto v : values)
        {
            clip.add ({ x, v, 0 });
            x = 1.0f;
        }
        return clip;
    }
};
} // namespace

TEST_F (PlaybackUndoStress, NoVoiceStartsFromAHalfWrittenSlotWhileRemovalsAndInsertionsAreUndone)
{
    copy->setSlotCount (kSlots);
    copy->setThru (vlm::Thru::none);
    for (int slot = 0; slot < kSlots; ++slot)
        makeFamily (slot, slot % kFamilies);

    std::vector<vlm::SlotCopy> families;
    for (int k = 0; k < kFamilies; ++k)
        families.push_back (copy->copyOfSlot (k));

    vlm::platform::setClock (nullptr); // the render thread runs on real time here

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 }, rounds { 0 };
    std::atomic<int64_t> heardOk { 0 }, mixed { 0 };
    std::array<std::atomic<int64_t>, kFamilies> perFamily {};

    std::thread render (
        [&]
        {
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 14);
            float* noChannels[1] = {};

            for (int b = 0; b < kBlocks; ++b)
            {
                while (b - rounds.load() > 20)
                    std::this_thread::yield();

                midi.clear();
                const uint8_t on[] { 0x90, 60, 100 };
                const uint8_t off[] { 0x80, 60, 0 };
                if (b % 4 == 0)
                    midi.addEvent (on, 3, 1);
                else if (b % 4 == 2)
                    midi.addEvent (off, 3, 1);

                juce::AudioBuffer<float> audio (noChannels, 0, 64);
                copy->processBlock (audio, midi);

                for (const auto event : midi)
                {
                    const auto family = familyOf (event.data, event.numBytes);
                    if (family == -1)
                        ++mixed;
                    else if (family >= 0)
                    {
                        ++heardOk;
                        ++perFamily[(size_t) family];
                    }
                }
                ++blocks;
            }
            done = true;
        });

    juce::Random random (11);
    int round = 0;
    while (! done)
    {
        if (blocks.load() <= round)
        {
            std::this_thread::yield();
            continue;
        }

        const auto n = copy->getSlotCount();
        switch (round % 8)
        {
        case 0:
            copy->removeSlots ({ random.nextInt (n), random.nextInt (n), random.nextInt (n) });
            break;
        case 4:
            copy->insertSlots (
                random.nextInt (n + 1),
                { families[(size_t) random.nextInt (kFamilies)], families[(size_t) random.nextInt (kFamilies)] }, {});
            break;
        case 6:
            copy->moveSlots ({ 0, 1, 2 }, n);
            break;
        case 2:
            copy->redo();
            break;
        default:
            copy->undo();
            break;
        }

        rounds = ++round;
    }

    render.join();

    EXPECT_EQ (mixed.load(), 0);
    EXPECT_GT (heardOk.load(), 1000);
    for (const auto& family : perFamily)
        EXPECT_GT (family.load(), 0);
    EXPECT_GT (round, kBlocks / 2);
}
