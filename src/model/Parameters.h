#pragma once

#include "model/Fields.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace fwk::params
{

/** One host parameter: everything needed to make the framework's parameter object. The texts
    point into storage that lives as long as the process. */
struct Spec
{
    const char* id = "";
    const char* name = "";
    juce::NormalisableRange<float> range;
    float defaultValue = 0.0f;
    const char* label = "";
    int versionHint = 1;
    std::function<juce::String (float)> toText;
    std::function<float (const juce::String&)> fromText;

    /** The id, name and label as framework strings, made once with the record: every parameter
        made from it shares their text instead of holding a copy of its own (4,098 parameters in
        every copy of the plug-in). Left empty, they are made from the texts above each time. */
    juce::String idText, nameText, labelText;
};

/** Makes the framework parameter described by `spec`. The parameter's text functions call those
    of `spec`, so `spec` must outlive it (the records of parameterSpecs live as long as the
    process); holding a pointer instead of copies keeps each parameter's functions free of heap
    storage. */
std::unique_ptr<juce::AudioParameterFloat> makeParameter (const Spec& spec);

} // namespace fwk::params

namespace vlm
{

inline constexpr int kNumParameters = kMaxSlots * kNumFields + 2;

/** The 4,098 parameter descriptions (Spec records) in the order the host lists them. Built on the first call
    (thread-safe), never changed afterwards; any thread may read it. */
const std::vector<fwk::params::Spec>& parameterSpecs();

/** The id of a slot parameter: "s" + (slot + 1) + "_" + field id. `slot` is 0 to 255. */
juce::String paramId (int slot, Field field);

} // namespace vlm
