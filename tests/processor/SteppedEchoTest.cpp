// What a host reads back of a stepped parameter: the value the copy holds, told to the host on the
// message thread, without ever undoing a change the host makes from its own thread meanwhile.

#include "processor/SteppedEcho.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace
{
/** A whole-number parameter 0..10 that can run a host's change right after the copy reads it, the
    moment another thread's write can land while the message thread works with what it read. */
class SteppedParameter final : public juce::AudioParameterFloat
{
public:
    SteppedParameter()
        : juce::AudioParameterFloat (juce::ParameterID { "p", 1 }, "P",
                                     juce::NormalisableRange<float> (0.0f, 10.0f, 1.0f), 0.0f)
    {
    }

    mutable std::function<void()> afterNextRead;

    float getValue() const override
    {
        const auto value = convertTo0to1 (get());
        if (auto hostChange = std::exchange (afterNextRead, nullptr))
            hostChange();
        return value;
    }
};

/** The host's side: the last value the plug-in told it. */
class HostView final : public juce::AudioProcessorParameter::Listener
{
public:
    float told = -1.0f;

private:
    void parameterValueChanged (int, float newValue) override { told = newValue; }
    void parameterGestureChanged (int, bool) override {}
};

class Processor final : public juce::AudioProcessor
{
public:
    Processor() { addParameter (parameter = new SteppedParameter()); }

    SteppedParameter* parameter = nullptr;

    const juce::String getName() const override { return "echo"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

class SteppedEchoTest : public ::testing::Test
{
protected:
    Processor processor;
    SteppedParameter& parameter = *processor.parameter;
    vlm::SteppedEcho echo { processor };
    HostView host;

    /** What the copy holds, read as the host reads it. */
    float held() const { return parameter.getValue(); }

    void SetUp() override { parameter.addListener (&host); }
    void TearDown() override { parameter.removeListener (&host); }
};
} // namespace

TEST_F (SteppedEchoTest, AValueBetweenStepsIsToldToTheHostSnapped)
{
    parameter.setValueNotifyingHost (0.34f);
    ASSERT_TRUE (echo.isPending());

    echo.echo();

    EXPECT_FLOAT_EQ (held(), 0.3f);
    EXPECT_FLOAT_EQ (host.told, 0.3f);
    EXPECT_FALSE (echo.isPending());
}

TEST_F (SteppedEchoTest, AValueOnAStepWaitsForNoEcho)
{
    parameter.setValueNotifyingHost (0.7f);
    EXPECT_FALSE (echo.isPending());
}

TEST_F (SteppedEchoTest, AHostChangeThatLandsWhileTheEchoWorksIsKeptAndToldLast)
{
    parameter.setValueNotifyingHost (0.34f); // held as 0.3, the host still shows 0.34

    // The host sets 0.8 from its own thread just after the echo read 0.3.
    parameter.afterNextRead = [this] { parameter.setValueNotifyingHost (0.8f); };
    echo.echo();

    EXPECT_FLOAT_EQ (held(), 0.8f) << "the echo undid the host's newer change";

    // The older value may have reached the host after the newer one; the next echo puts it right.
    echo.echo();
    EXPECT_FLOAT_EQ (host.told, 0.8f);
    EXPECT_FALSE (echo.isPending());
}
