// Temporary: replaced by the full parameter layout.
#include "processor/Parameters.h"

namespace fwk::params
{
std::unique_ptr<juce::AudioParameterFloat> makeParameter (const Spec& spec)
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { spec.id, spec.versionHint }, spec.name,
                                                        spec.range, spec.defaultValue);
}
} // namespace fwk::params

namespace vlm
{
juce::String paramId (int slot, Field field)
{
    // Slots count from 0 but IDs from 1, so slot 0 gives IDs starting "s1_".
    return "s" + juce::String (slot + 1) + "_" + kFieldIds[(size_t) field];
}

const std::vector<fwk::params::Spec>& parameterSpecs()
{
    // Static and never changed once built, so the c_str() pointers handed to the specs below stay
    // valid for as long as the list is used.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int s = 0; s < kMaxSlots; ++s)
            for (int f = 0; f < kNumFields; ++f)
                t.push_back (paramId (s, (Field) f).toStdString());
        return t;
    }();
    // Specs run slot by slot, so a field sits at slot * kNumFields + field; the two global ones
    // follow all slots, which keeps that index free of any offset.
    static const std::vector<fwk::params::Spec> specs = [] {
        std::vector<fwk::params::Spec> v;
        for (auto& t : texts)
            v.push_back ({ t.c_str(), t.c_str(), { 0.0f, 16383.0f, 1.0f }, 0.0f });
        v.push_back ({ "output", "Output", { 0.0f, 2.0f, 1.0f }, 0.0f });
        v.push_back ({ "thru", "MIDI Thru", { 0.0f, 2.0f, 1.0f }, 0.0f });
        return v;
    }();
    return specs;
}
} // namespace vlm
