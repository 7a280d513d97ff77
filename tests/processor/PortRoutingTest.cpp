// A copy's port output end to end: from its blocks through the send thread into the in-memory
// MIDI services.

#include "PortFixture.h"

using vlm::test::noteOn;

namespace
{
class PortOutput : public vlm::test::PortFixture
{
};

constexpr int64_t kOriginNs = 1000000000; // the manual clock at the fixture's first block
// How far ahead of its time a message may leave, 0.2 ms in nanoseconds.
constexpr int64_t kHorizonNs = 200000;

int64_t timeOfSample (int64_t sample)
{
    // Multiplying before dividing keeps the integer result exact to the nanosecond: sample 480
    // gives 480 * 1000000000 / 48000 = 10000000 ns, which is 10 ms after the origin.
    return kOriginNs + sample * 1000000000 / 48000;
}
} // namespace

TEST_F (PortOutput, TheDefaultOutputPlaysTheRampOnTheVirtualSource)
{
    // The ramp lasts 24000 samples from sample 10, so playing to 30000 lets it finish. Its 128
    // whole values should then arrive without gaps.
    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setOutput (vlm::Output::velmoraPort);
    block (512, { noteOn (10, 60) });
    playUntil (30000);

    const auto messages = messagesAt (source(), 128);
    EXPECT_EQ (valuesOf (messages), upFrom (0, 127));
    EXPECT_TRUE (heard.empty()) << "nothing down the strip";

    // None leaves more than 0.2 ms before its time.
    const auto expected = rampOf (7, 0, 127, 24000.0, 10);
    // The loop indexes both lists by the same i, so their sizes must match before it runs.
    ASSERT_EQ (messages.size(), expected.size());
    // The bound is one-sided: a message that leaves late passes. The extra 1000 ns absorbs
    // rounding.
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_GE (messages[i].timeNs, timeOfSample (expected[i].sample) - kHorizonNs - 1000) << i;
}

TEST_F (PortOutput, TwoCopiesPublishOnTheOneVirtualSource)
{
    auto second = vlm::test::makeCopy();
    second->prepareToPlay (48000.0, 512);
    for (int slot = 1; slot < 16; ++slot)
        second->setParam (slot, vlm::Field::on, 0.0f);

    rampSlot (0, 60, 7, 0, 127, 0.1f);
    copy->setOutput (vlm::Output::velmoraPort);
    // The copies ramp different controls, CC 7 and CC 11. On a shared control the newer voice
    // would win and the other copy's count would fall short of 128.
    rampSlotOf (*second, 0, 60, 11, 0, 127, 0.1f);

    // The fixture's block() drives `copy`, so the second copy is fed by hand with blocks of the
    // same 512 samples.
    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> audio (0, 512);
    second->processBlock (audio, on);
    block (512, { noteOn (0, 60) });

    // A 0.1 s ramp is 4800 samples, under 10 blocks; 20 blocks leave ample room for both to end.
    for (int b = 0; b < 20; ++b)
    {
        juce::MidiBuffer none;
        second->processBlock (audio, none);
        block (512);
    }

    const auto messages = messagesAt (source(), 256);
    int of7 = 0, of11 = 0;
    for (const auto& m : messages)
    {
        of7 += m.bytes[1] == 7 ? 1 : 0;
        of11 += m.bytes[1] == 11 ? 1 : 0;
    }
    EXPECT_EQ (of7, 128);
    EXPECT_EQ (of11, 128);
    EXPECT_EQ (midi().numLiveSources(), 1);
}

TEST_F (PortOutput, ANamedDeviceGetsPacedOutputThatStopsAtTheSameValues)
{
    const auto desk = midi().addDestination ("Desk", 42);
    // Resolving the destination now means the route is already in place when the first block
    // plays.
    routeTo (*copy, "Desk", 42);
    ASSERT_EQ (copy->getQueueRoute(), 1);
    EXPECT_FALSE (copy->getPortQueue().direct.load());

    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setOutput (vlm::Output::both); // both ways, so that the strip shows what the port got
    block (512, { noteOn (10, 60) });
    playUntil (30000);

    const auto strip = ccsOf (7);
    ASSERT_GT (strip.size(), 2u);
    // Half a second holds 50 gaps of 10 ms, hence 51 values; the bound allows one more.
    EXPECT_LE (strip.size(), 52u) << "no more than one value per 10 ms";
    // 480 samples are 10 ms at 48 kHz.
    for (size_t i = 1; i < strip.size(); ++i)
        EXPECT_GE (strip[i].sample - strip[i - 1].sample, 480) << i;

    const auto messages = messagesAt (desk, strip.size());
    std::vector<int> stripValues;
    for (const auto& m : strip)
        stripValues.push_back (m.bytes[2]);
    EXPECT_EQ (valuesOf (messages), stripValues);
    // Pacing may skip values on the way, but the ramp's end must still come out.
    EXPECT_EQ (stripValues.back(), 127);
    EXPECT_TRUE (midi().sentTo (source()).empty());
}

TEST_F (PortOutput, AnIacBusIsNotPacedButPaysFromTheBudget)
{
    const auto bus = midi().addDestination ("Bus 1", 7, true);
    routeTo (*copy, "Bus 1", 7);
    EXPECT_TRUE (copy->getPortQueue().direct.load());

    rampSlot (0, 60, 7, 0, 127, 0.5f);
    copy->setOutput (vlm::Output::velmoraPort);
    block (512, { noteOn (10, 60) });
    playUntil (30000);

    // All 128 values arrive, where the paced device above gets at most 52.
    EXPECT_EQ (valuesOf (messagesAt (bus, 128)), upFrom (0, 127));
}

TEST_F (PortOutput, AnEmptyBudgetHoldsTheNewestValueUntilItRefills)
{
    // Four fast ramps together want about 5000 messages a second, well over the budget's 1400.
    for (int slot = 0; slot < 4; ++slot)
        rampSlot (slot, 60, 20 + slot, 0, 127, 0.1f);
    copy->setOutput (vlm::Output::velmoraPort);
    block (512);

    auto& budget = copy->getSharedPort()->budget;
    budget.take (budget.available()); // other copies spent every token
    block (512, { noteOn (0, 60) });
    // One second of playing outlasts the 0.1 s ramps by far, which gives the budget time to refill
    // and release the held values.
    playUntil (48000);

    // How many messages survive isn't known beforehand, so this waits for the queue to empty, for
    // about a second at least, instead of for a word count.
    for (int i = 0; i < 500 && copy->getPortQueue().size() > 0; ++i)
        juce::Thread::sleep (2);
    const auto messages = vlm::platform::InMemoryMidi::messagesOf (midi().sentTo (source()));

    for (int number = 20; number < 24; ++number)
    {
        std::vector<int> values;
        for (const auto& m : messages)
            if (m.bytes[1] == number)
                values.push_back (m.bytes[2]);

        ASSERT_FALSE (values.empty()) << number;
        EXPECT_LT (values.size(), 100u) << "held values were replaced by newer ones";
        EXPECT_TRUE (std::is_sorted (values.begin(), values.end())) << "none overtook another";
        EXPECT_EQ (values.back(), 127) << "the last value always arrives";
    }
}
