// What a host reads back of a stepped parameter: the value the copy holds, told to the host on the
// message thread, without ever undoing a change the host makes from its own thread meanwhile; a
// parameter that holds the host's value keeps it until told, and after a save that kept it.

#include "processor/SteppedEcho.h"

#include "model/Parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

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

/** A processor with nothing but the one parameter it is given. */
class BareProcessor : public juce::AudioProcessor
{
public:
    explicit BareProcessor (const char* processorName)
        : name (processorName)
    {
    }

    const juce::String getName() const override { return name; }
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

private:
    const char* name;
};

class Processor final : public BareProcessor
{
public:
    Processor()
        : BareProcessor ("echo")
    {
        addParameter (parameter = new SteppedParameter());
    }

    SteppedParameter* parameter = nullptr;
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

namespace
{
/** A copy whose parameter holds the host's value, as every parameter of the plug-in does. */
class HeldProcessor final : public BareProcessor
{
public:
    HeldProcessor()
        : BareProcessor ("held")
    {
        addParameter (parameter = new fwk::params::HeldFloat (
                          juce::ParameterID { "h", 1 }, "H", juce::NormalisableRange<float> (0.0f, 10.0f, 1.0f), 0.0f));
    }

    fwk::params::HeldFloat* parameter = nullptr;
};

class HeldEchoTest : public ::testing::Test
{
protected:
    HeldProcessor processor;
    juce::AudioProcessorParameter& parameter = *processor.parameter;
    vlm::SteppedEcho echo { processor };
    HostView host;

    void SetUp() override { parameter.addListener (&host); }
    void TearDown() override { parameter.removeListener (&host); }
};
} // namespace

TEST_F (HeldEchoTest, TheHostsValueIsReadUntilTheEchoMovesItOntoItsStep)
{
    parameter.setValueNotifyingHost (0.34f);
    EXPECT_EQ (parameter.getValue(), 0.34f) << "the host reads what it set";
    EXPECT_EQ (processor.parameter->get(), 3.0f) << "the copy plays the step";
    ASSERT_TRUE (echo.isPending());

    echo.echo();
    EXPECT_FLOAT_EQ (parameter.getValue(), 0.3f);
    EXPECT_FLOAT_EQ (host.told, 0.3f);
    EXPECT_FALSE (echo.isPending());
}

TEST_F (HeldEchoTest, ABurstOfHostChangesIsAnsweredOnlyOnceItStops)
{
    for (int i = 0; i <= vlm::SteppedEcho::kBurst; ++i)
        parameter.setValueNotifyingHost (i % 2 == 0 ? 0.34f : 0.36f);
    const auto last = parameter.getValue();

    echo.echo(); // the burst is still coming: no answer
    EXPECT_EQ (parameter.getValue(), last);
    EXPECT_EQ (host.told, last);
    EXPECT_TRUE (echo.isPending());

    echo.echo(); // quiet since: the answer goes out
    EXPECT_FLOAT_EQ (parameter.getValue(), 0.3f);
    EXPECT_FLOAT_EQ (host.told, 0.3f);
}

TEST_F (HeldEchoTest, AValueASaveKeptBetweenStepsIsNoLongerEchoed)
{
    parameter.setValueNotifyingHost (0.34f);
    echo.keepHeld ([] { return std::vector<std::pair<int, float>> { { 0, 0.34f } }; });
    EXPECT_FALSE (echo.isPending());

    echo.echo();
    EXPECT_EQ (parameter.getValue(), 0.34f) << "the host keeps reading what the save kept";
    EXPECT_EQ (host.told, 0.34f);
}

TEST_F (HeldEchoTest, ASaveOfAnotherValueLeavesTheEchoWaiting)
{
    parameter.setValueNotifyingHost (0.34f);
    // The host moved the value after the save read it.
    echo.keepHeld (
        [this]
        {
            parameter.setValueNotifyingHost (0.56f);
            return std::vector<std::pair<int, float>> { { 0, 0.34f } };
        });
    EXPECT_TRUE (echo.isPending());
    echo.echo();
    EXPECT_FLOAT_EQ (host.told, 0.6f);
}

TEST (HeldFloat, ARestoredValueIsHeldOnlyWhenItSnapsToTheRestoredStep)
{
    fwk::params::HeldFloat p (juce::ParameterID { "h", 1 }, "H", juce::NormalisableRange<float> (0.0f, 10.0f, 1.0f),
                              0.0f);
    auto& base = static_cast<juce::AudioProcessorParameter&> (p);
    base.setValue (0.3f);

    p.holdRestored (0.34f);
    EXPECT_EQ (base.getValue(), 0.34f);
    EXPECT_TRUE (p.isBetweenSteps());

    for (const float other : { 0.56f, -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        p.holdRestored (other);
        EXPECT_FLOAT_EQ (base.getValue(), 0.3f) << other;
        EXPECT_FALSE (p.isBetweenSteps()) << other;
    }
}
