// Copies come and go on several threads while the shared port's threads run and another copy
// plays: ThreadSanitizer watches this one.

#include "PortFixture.h"

#include <thread>

using vlm::test::noteOn;

namespace
{
class PortThreads : public vlm::test::PortFixture
{
};
} // namespace

TEST_F (PortThreads, CopiesMadeAndDestroyedOnSeveralThreadsWhileOnePlays)
{
    midi().addDestination ("Desk", 42);
    rampSlot (0, 60, 7, 0, 127, 0.2f);
    copy->setOutput (vlm::Output::velmoraPort);
    std::atomic<bool> done { false };
    std::atomic<int> made { 0 };

    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
    {
        // `t` is captured by value because the loop changes it while the thread runs. The
        // references stay valid because the threads are joined before the test ends.
        threads.emplace_back (
            [&, t]
            {
                for (int i = 0; i < 4; ++i)
                {
                    auto other = vlm::test::makeCopy();
                    other->prepareToPlay (48000.0, 256);
                    // Half of the 12 copies go to the named destination, and the parity shifts
                    // with t so that both kinds exist side by side.
                    if ((i + t) % 2 == 0)
                        other->putOutputPort ({ "Desk", 42 });

                    juce::MidiBuffer midi;
                    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0);
                    juce::AudioBuffer<float> audio (0, 256);
                    for (int b = 0; b < 8; ++b)
                    {
                        other->processBlock (audio, midi);
                        // The buffer is reused, so without clearing it the note would start again
                        // in each of the 8 blocks.
                        midi.clear();
                    }
                    ++made;
                }
            });
    }

    for (int b = 0; made.load() < 12 && b < 20000; ++b)
    {
        // A note comes every 200 blocks, or 51200 samples, well after the previous 0.2 s ramp
        // (9600 samples) has ended.
        block (256, b % 200 == 0 ? std::vector<vlm::test::Midi> { noteOn (0, 60) } : std::vector<vlm::test::Midi> {});
        if (b % 16 == 0)
            juce::Thread::yield();
    }
    done = true;

    // `made` is raised before the thread's last copy is destroyed, so reaching 12 doesn't mean
    // they are gone. Joining does.
    for (auto& t : threads)
        t.join();

    EXPECT_EQ (made.load(), 12);
    EXPECT_EQ (midi().numLiveSources(), 1) << "this copy still holds the one port";
    EXPECT_TRUE (copy->getSharedPort()->isOpen());
}
