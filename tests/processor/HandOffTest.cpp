// Long moves to a paced destination are handed off to the port's send thread, which finishes
// them on its own clock even when the host stops calling the copy.

#include "PortFixture.h"

using vlm::test::noteOff;
using vlm::test::noteOn;

namespace
{
class HandOff : public vlm::test::PortFixture
{
protected:
    /** A 10-second CC 7 ramp to a named device that is not an IAC bus, started at sample 10. */
    vlm::platform::MidiObject startLongMove()
    {
        const auto desk = midi().addDestination ("Desk", 42);
        copy->setOutput (vlm::Output::velmoraPort);
        routeTo (*copy, "Desk", 42);
        rampSlot (0, 60, 7, 0, 127, 10.0f);
        block (512, { noteOn (10, 60) });
        return desk;
    }

    /** Moves the clock on without any block, as a host that stopped calling. */
    void letTimePass (int64_t ns, vlm::platform::MidiObject desk, size_t words)
    {
        for (int64_t t = 0; t < ns && midi().sentTo (desk).size() < words; t += 20000000)
        {
            vlm::platform::advanceManualClockNs (20000000);
            juce::Thread::sleep (1);
        }
    }

    static constexpr int64_t kOriginNs = 1000000000;
};
} // namespace

TEST_F (HandOff, ALongMoveArrivesWholeAfterTheHostStopsCalling)
{
    const auto desk = startLongMove();
    EXPECT_NE (copy->getHandoffPool(), nullptr);
    EXPECT_EQ (copy->numHandedOffMoves(), 1);

    letTimePass (11000000000, desk, 128);
    const auto messages = messagesAt (desk, 128);
    EXPECT_EQ (valuesOf (messages), upFrom (0, 127));

    // None leaves more than 0.2 ms before its time.
    const auto expected = rampOf (7, 0, 127, 480000.0, 10);
    ASSERT_EQ (messages.size(), expected.size());
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_GE (messages[i].timeNs, kOriginNs + expected[i].sample * 1000000000 / 48000 - 200000) << i;

    EXPECT_EQ (copy->numHandedOffMoves(), 0) << "the finished move is free again";
}

TEST_F (HandOff, ReleasingTheKeyUnderStopsEndsTheMove)
{
    copy->setNoteOffAction (vlm::NoteOffAction::stops);
    const auto desk = startLongMove();
    ASSERT_EQ (copy->numHandedOffMoves(), 1);

    block (512, { noteOff (0, 60) });
    letTimePass (11000000000, desk, 128);

    EXPECT_EQ (valuesOf (vlm::platform::InMemoryMidi::messagesOf (midi().sentTo (desk))), std::vector<int> { 0 });
    EXPECT_EQ (copy->numHandedOffMoves(), 0);
}

TEST_F (HandOff, AFourteenBitSlotIsNeverHandedOff)
{
    midi().addDestination ("Desk", 42);
    copy->setOutput (vlm::Output::velmoraPort);
    routeTo (*copy, "Desk", 42);
    rampSlot (0, 60, 7, 0, 127, 10.0f);
    copy->setParam (0, vlm::Field::msg, 1.0f); // 14-bit CC
    block (512, { noteOn (10, 60) });

    EXPECT_EQ (copy->numHandedOffMoves(), 0);
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
}

TEST_F (HandOff, AnotherCopyTakingTheControlCancelsTheMove)
{
    const auto desk = startLongMove();
    ASSERT_EQ (copy->numHandedOffMoves(), 1);

    // A second copy on the same destination starts the same control.
    auto second = vlm::test::makeCopy();
    second->prepareToPlay (48000.0, 512);
    second->setOutput (vlm::Output::both);
    second->putOutputPort ({ "Desk", 42 });
    second->getSharedPort()->lookUpDestinations();
    rampSlotOf (*second, 0, 60, 7, 127, 127, 0.1f);
    for (int slot = 1; slot < 16; ++slot)
        second->setParam (slot, vlm::Field::on, 0.0f);

    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> audio (0, 512);
    second->processBlock (audio, on);

    for (int i = 0; i < 1000 && copy->numHandedOffMoves() > 0; ++i)
        juce::Thread::sleep (2);
    EXPECT_EQ (copy->numHandedOffMoves(), 0);

    block (512);
    EXPECT_EQ (copy->getScheduler().activeCount(), 0) << "the older voice stops at its next block";
    juce::ignoreUnused (desk);
}

TEST_F (HandOff, CopiesOnDifferentDestinationsKeepPlaying)
{
    startLongMove();
    midi().addDestination ("Other", 43);

    auto second = vlm::test::makeCopy();
    second->prepareToPlay (48000.0, 512);
    second->setOutput (vlm::Output::both);
    second->putOutputPort ({ "Other", 43 });
    second->getSharedPort()->lookUpDestinations();
    rampSlotOf (*second, 0, 60, 7, 0, 127, 10.0f);

    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> audio (0, 512);
    second->processBlock (audio, on);
    block (512);

    juce::Thread::sleep (20); // a few send passes
    EXPECT_EQ (copy->numHandedOffMoves(), 1);
    EXPECT_EQ (copy->getScheduler().activeCount(), 1);
    EXPECT_EQ (second->getScheduler().activeCount(), 1);
}
