// What a host reads back of parameters it sets, also between their steps, before and after a
// save and a restore.

#include "StateFixture.h"

#include <map>
#include <string>

namespace
{
/** A host as plug-in wrappers make it look: it remembers the normalised value it sent, and
    while it delivers that value it does not listen to the parameter's own change message. */
class RememberingHost final : private juce::AudioProcessorListener
{
public:
    explicit RememberingHost (VlmProcessor& p)
        : processor (p)
    {
        for (auto* parameter : p.getParameters())
            held.push_back (parameter->getValue());
        p.addListener (this);
    }

    ~RememberingHost() override { processor.removeListener (this); }

    void set (int index, float normalised)
    {
        held[(size_t) index] = normalised;
        delivering = true;
        processor.getParameters()[index]->setValueNotifyingHost (normalised);
        delivering = false;
    }

    float read (int index) const { return held[(size_t) index]; }
    juce::String text (int index) const { return processor.getParameters()[index]->getText (read (index), 256); }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (! delivering)
            held[(size_t) index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    VlmProcessor& processor;
    std::vector<float> held;
    bool delivering = false;
};

class HostValues : public vlm::test::StateFixture
{
protected:
    /** Every field of slots 1, 2, 88, 89 and 256, Output and MIDI Thru. */
    std::vector<int> indexes()
    {
        std::vector<int> result;
        for (int slot : { 0, 1, 87, 88, 255 })
            for (int f = 0; f < vlm::kNumFields; ++f)
                result.push_back (p().getParam (slot, (vlm::Field) f)->getParameterIndex());
        result.push_back (p().outputParameter()->getParameterIndex());
        result.push_back (p().thruParameter()->getParameterIndex());
        return result;
    }
};
} // namespace

TEST_F (HostValues, AfterASaveTheHostReadsTheValuesARestoreGivesBack)
{
    juce::Random random (11);
    RememberingHost host (p());
    const auto which = indexes();

    for (int round = 0; round < 3; ++round)
        for (auto index : which)
            host.set (index, random.nextFloat());
    // A few values exactly on the edges of the range.
    host.set (which[0], 0.0f);
    host.set (which[1], 1.0f);

    const auto block = save (p());

    auto fresh = vlm::test::makeCopy();
    restore (*fresh, block);
    RememberingHost freshHost (*fresh); // reads every value anew, as a host does after a restore

    for (auto index : which)
    {
        const auto* parameter = p().getParameters()[index];
        SCOPED_TRACE (parameter->getName (100).toStdString());
        EXPECT_EQ (host.read (index), parameter->getValue());
        EXPECT_EQ (freshHost.read (index), host.read (index));
        EXPECT_EQ (freshHost.text (index), host.text (index));
    }
}

TEST_F (HostValues, TheTimerLeavesTheHostsValueBetweenStepsAsTheHostSetIt)
{
    RememberingHost host (p());
    const auto index = p().getParam (0, vlm::Field::on)->getParameterIndex();
    host.set (index, 0.3f);
    EXPECT_EQ (host.read (index), 0.3f);
    EXPECT_EQ (p().rawValue (0, vlm::Field::on), 0.0f);

    // The copy's timer lands once while the host is still setting values and again once it
    // has stopped: neither tick tells the host another value or moves the parameter's.
    for (int tick = 0; tick < 2; ++tick)
    {
        p().runTimerTick();
        EXPECT_EQ (host.read (index), 0.3f) << "tick " << tick;
        EXPECT_EQ (p().getParameters()[index]->getValue(), 0.3f) << "tick " << tick;
        EXPECT_EQ (p().rawValue (0, vlm::Field::on), 0.0f) << "tick " << tick;
    }
}

TEST_F (HostValues, TheLastValueARestoreTellsTheHostIsTheOneItReadWhenItSaved)
{
    // A wrapper hands the host what the copy tells it, some of it later: what the host reads
    // after a restore is the last value it was told.
    struct Row
    {
        vlm::Field field;
        float saved, setAfter;
    };
    for (const auto& row : { Row { vlm::Field::mode, 0.6858f, 0.1f },    // another step
                             Row { vlm::Field::mode, 0.6858f, 0.6f },    // the same step
                             Row { vlm::Field::on, 0.2039f, 0.9f },      // another step
                             Row { vlm::Field::grid, 0.3526f, 0.36f } }) // the same step
    {
        SCOPED_TRACE (vlm::kFieldIds[(size_t) row.field] + std::string (" ") + std::to_string (row.setAfter));
        auto plugin = vlm::test::makeCopy();
        RememberingHost host (*plugin);
        const auto index = plugin->getParam (4, row.field)->getParameterIndex();
        host.set (index, row.saved);
        const auto block = save (*plugin);

        host.set (index, row.setAfter);
        restore (*plugin, block);
        plugin->runTimerTick();

        EXPECT_EQ (host.read (index), row.saved);
        EXPECT_EQ (plugin->getParameters()[index]->getValue(), row.saved);
    }
}

TEST_F (HostValues, ValuesOnTheirStepsAreNotSentBack)
{
    RememberingHost host (p());
    const auto* parameter = p().getParam (0, vlm::Field::cc);
    const auto index = parameter->getParameterIndex();
    host.set (index, parameter->convertTo0to1 (64.0f));

    int heard = 0;
    struct Counter final : juce::AudioProcessorParameter::Listener
    {
        int& n;
        explicit Counter (int& count)
            : n (count)
        {
        }
        void parameterValueChanged (int, float) override { ++n; }
        void parameterGestureChanged (int, bool) override {}
    } counter (heard);
    p().getParameters()[index]->addListener (&counter);
    p().runTimerTick();
    p().getParameters()[index]->removeListener (&counter);
    EXPECT_EQ (heard, 0);
}

namespace
{
/** A host whose thread is busy in a save: what the copy tells it from inside the save reaches
    it only later, as a change sent from the host's own thread reaches a VST3 host only with the
    next block. */
class SavingHost final : private juce::AudioProcessorListener
{
public:
    explicit SavingHost (VlmProcessor& p)
        : processor (p)
    {
        for (auto* parameter : p.getParameters())
            held.push_back (parameter->getValue());
        p.addListener (this);
    }

    ~SavingHost() override { processor.removeListener (this); }

    void set (int index, float normalised)
    {
        held[(size_t) index] = normalised;
        deaf = true;
        processor.getParameters()[index]->setValueNotifyingHost (normalised);
        deaf = false;
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        deaf = true;
        processor.getStateInformation (block);
        deaf = false;
        return block;
    }

    float read (int index) const { return held[(size_t) index]; }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (! deaf)
            held[(size_t) index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    VlmProcessor& processor;
    std::vector<float> held;
    bool deaf = false;
};
} // namespace

TEST_F (HostValues, ValuesSetBetweenStepsAndSavedAtOnceComeBackAsTheHostReadsThemAfterTheSave)
{
    const auto which = indexes();
    for (const int seed : { 0x2a, 0x99 })
    {
        auto plugin = vlm::test::makeCopy();
        SavingHost host (*plugin);
        juce::Random random (seed);
        for (int round = 0; round < 3; ++round)
            for (auto index : which)
                host.set (index, random.nextFloat());
        const auto s1on = plugin->getParam (0, vlm::Field::on)->getParameterIndex();
        host.set (s1on, 0.2039f);

        // What the copy plays: the values snapped to their steps.
        const auto playedBy = [&which] (VlmProcessor& processor)
        {
            std::vector<float> values;
            for (auto index : which)
            {
                const auto* parameter = static_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
                values.push_back (parameter->convertFrom0to1 (parameter->getValue()));
            }
            return values;
        };
        const auto played = playedBy (*plugin);

        const auto block = host.save();
        // The copy's timer runs between the save and the host's next read.
        plugin->runTimerTick();

        auto fresh = vlm::test::makeCopy();
        restore (*fresh, block);
        RememberingHost freshHost (*fresh);
        EXPECT_EQ (playedBy (*fresh), played);
        for (auto index : which)
        {
            SCOPED_TRACE (fresh->getParameters()[index]->getName (100).toStdString() + ", seed " +
                          std::to_string (seed));
            EXPECT_EQ (freshHost.read (index), host.read (index));
        }
        EXPECT_EQ (freshHost.read (s1on), 0.2039f);
        EXPECT_EQ (fresh->rawValue (0, vlm::Field::on), 0.0f);
    }
}
