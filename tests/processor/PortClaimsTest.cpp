// Claims between copies that share the port: the newest voice on a control wins, and what the
// losing voice still held back for the budget never goes out.

#include "PortFixture.h"

using vlm::test::noteOn;

namespace
{
class PortClaims : public vlm::test::PortFixture
{
protected:
    /** A second copy on the virtual source with only its slot 0 on. */
    static std::unique_ptr<VlmProcessor> makeOther()
    {
        auto other = vlm::test::makeCopy();
        other->prepareToPlay (48000.0, 512);
        other->setOutput (vlm::Output::velmoraPort);
        for (int slot = 1; slot < 16; ++slot)
            other->setParam (slot, vlm::Field::on, 0.0f);
        return other;
    }

    static void playOn (VlmProcessor& p, int note = -1)
    {
        juce::MidiBuffer midi;
        if (note >= 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        juce::AudioBuffer<float> audio (0, 512);
        p.processBlock (audio, midi);
    }

    /** Lets the send thread take every queued event, moving the clock past their times. */
    void drainQueues (std::initializer_list<const VlmProcessor*> copies)
    {
        vlm::platform::advanceManualClockNs (100000000);

        for (auto* p : copies)
            for (int i = 0; i < 1000 && p->getPortQueue().size() > 0; ++i)
                juce::Thread::sleep (2);

        juce::Thread::sleep (5); // the pass that took the last event has sent it
    }

    /** Every value of a CC on channel 1 that reached the virtual source. */
    static std::vector<int> valuesOfCc (int number)
    {
        std::vector<int> values;
        for (const auto& m : vlm::platform::InMemoryMidi::messagesOf (midi().sentTo (source())))
            if (m.bytes.size() == 3 && m.bytes[0] == 0xB0 && m.bytes[1] == number)
                values.push_back (m.bytes[2]);
        return values;
    }

    /** Makes `slot` of `p` a program change of `program` on channel 1 that fires after about
        a second (when the ramp underneath reaches 64). */
    static void programSlotOf (VlmProcessor& p, int slot, int note, int program)
    {
        rampSlotOf (p, slot, note, 127, (float) program, 0.0f, 2.0f);
        p.setParam (slot, vlm::Field::msg, 6.0f);
    }
};
} // namespace

TEST_F (PortClaims, AValueHeldForTheBudgetIsNeverSentAfterItsVoiceLostTheControl)
{
    struct Case
    {
        const char* name;
        float seconds; // of the losing copy's CC 7 ramp
        int blocks;    // it plays before the other copy starts
        int active;    // voices it has then
    };
    // Still playing when it loses, and already finished with its last value still held.
    const Case cases[] = { { "playing", 2.0f, 2, 1 }, { "finished", 0.1f, 12, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        copy.reset(); // the port and its source go with it: the next source starts empty
        copy = vlm::test::makeCopy();
        copy->prepareToPlay (48000.0, 512);
        for (int slot = 1; slot < 16; ++slot)
            copy->setParam (slot, vlm::Field::on, 0.0f);
        rampSlot (0, 60, 7, 0, 127, c.seconds);
        copy->setOutput (vlm::Output::velmoraPort);
        block (512);

        // Other copies have spent the budget into its overdraft: what this copy sends is held.
        auto& budget = copy->getSharedPort()->budget;
        while (budget.takeOverdrawn (vlm::PortBudget::kPerMessage))
        {
        }

        block (512, { noteOn (0, 60) });
        for (int b = 0; b < c.blocks; ++b)
            block (512);
        drainQueues ({ copy.get() });
        ASSERT_EQ (copy->getScheduler().activeCount(), c.active);
        ASSERT_TRUE (valuesOfCc (7).empty()) << "the ramp's values are held";
        ASSERT_EQ (copy->getPortHold().count(), 1);

        // A second copy takes CC 7 over; then the budget comes back (within a second, which a
        // copy would take for the host having stopped).
        auto other = makeOther();
        rampSlotOf (*other, 0, 60, 7, 100, 100, 2.0f);
        playOn (*other, 60);
        vlm::platform::advanceManualClockNs (800000000);

        for (int b = 0; b < 24; ++b)
        {
            block (512);
            playOn (*other);
        }

        drainQueues ({ copy.get(), other.get() });
        const auto values = valuesOfCc (7);
        ASSERT_FALSE (values.empty()) << "the newer voice's value arrives";
        EXPECT_EQ (values, std::vector<int> (values.size(), 100)) << "nothing of the losing voice";
        EXPECT_EQ (copy->getScheduler().activeCount(), 0);

        other.reset();
    }
}

TEST_F (PortClaims, ProgramChangesNeverClaimAcrossCopies)
{
    auto other = makeOther();
    programSlotOf (*copy, 0, 60, 5);
    programSlotOf (*copy, 1, 61, 5);
    copy->setOutput (vlm::Output::velmoraPort);
    programSlotOf (*other, 0, 60, 5);

    // This copy starts program 5 on channel 1; the other copy starts the same one after it.
    block (512, { noteOn (0, 60) });
    block (512);
    playOn (*other, 60);
    block (512);
    EXPECT_EQ (copy->getScheduler().activeCount(), 1) << "the later one doesn't stop it";

    // And a later start of this copy doesn't stop the other copy's.
    block (512, { noteOn (0, 61) });
    playOn (*other);
    EXPECT_EQ (copy->getScheduler().activeCount(), 2);
    EXPECT_EQ (other->getScheduler().activeCount(), 1) << "nor is it stopped";

    // All three fire their program change.
    for (int b = 0; b < 240; ++b)
    {
        block (512);
        playOn (*other);
    }
    drainQueues ({ copy.get(), other.get() });

    int programs = 0;
    for (const auto& m : vlm::platform::InMemoryMidi::messagesOf (midi().sentTo (source())))
        programs += m.bytes == std::vector<uint8_t> { 0xC0, 5 } ? 1 : 0;
    EXPECT_EQ (programs, 3);
}
