// A parameter that gives a host back exactly the value the host gave it, while the copy plays
// that value snapped to its step.

#include "model/Parameters.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
/** A whole-number parameter 0..10, as the plug-in makes every stepped field. */
struct Held
{
    fwk::params::HeldFloat parameter { juce::ParameterID { "h", 1 }, "H",
                                       juce::NormalisableRange<float> (0.0f, 10.0f, 1.0f), 0.0f };
    juce::AudioProcessorParameter& host = parameter;
};
} // namespace

TEST (HeldFloat, TheHostReadsWhatItSetWhileTheCopyPlaysTheStep)
{
    struct Row
    {
        float sent, read, played;
        bool between;
    };
    for (const auto& row :
         { Row { 0.34f, 0.34f, 3.0f, true }, Row { 0.36f, 0.36f, 4.0f, true }, Row { 0.7f, 0.7f, 7.0f, false },
           Row { -0.5f, 0.0f, 0.0f, false }, Row { 1.5f, 1.0f, 10.0f, false } })
    {
        Held held;
        held.host.setValueNotifyingHost (row.sent);
        EXPECT_EQ (held.host.getValue(), row.read) << row.sent;
        EXPECT_EQ (held.parameter.get(), row.played) << row.sent;
        EXPECT_EQ (held.parameter.isBetweenSteps(), row.between) << row.sent;
    }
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
