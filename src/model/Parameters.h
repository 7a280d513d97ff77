#pragma once

#include "model/Fields.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <limits>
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

/** A float parameter that gives a host back exactly the normalised value the host gave it.

    The copy plays the value snapped to its step (`get()`, and the parameter state's raw value),
    but a host that sets a value between two steps (hosts and validators do when they fuzz
    parameters) keeps its own value: plug-in wrappers remember what the host sent. Were
    `getValue` snapped, the host's value and the copy's would part, and a host would read after a
    restore another value than before. So the parameter holds the host's value for good: nothing
    of the copy moves it onto its step behind the host's back (a host reads the same value
    whenever it reads), a save keeps a held value beside the snapped one, and a restore gives it
    back.

    The framework's own value stays at the default; `get()` here gives the value played. Set the
    parameter through setValueNotifyingHost, not the framework's operator=, which compares with
    the framework's value.

    Any thread; setting and settling are lock-free. */
class HeldFloat final : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;

    /** The value the copy plays, snapped to its step, in plain units (hides the framework's,
        which this class does not keep). */
    float get() const noexcept;

    /** Whether the held value lies between two steps: the host reads another value than the
        one the copy plays, and a save keeps it beside the played one. */
    bool isBetweenSteps() const noexcept;

    /** Holds `normalised` again after a restore, when it snaps to the value the parameter holds;
        otherwise, or with NaN, holds the step value itself. Tells nobody. */
    void holdRestored (float normalised) noexcept;

private:
    float getValue() const override;
    void setValue (float newValue) override;

    float stepOf (float normalised) const noexcept { return convertTo0to1 (convertFrom0to1 (normalised)); }

    // NaN until a value is set: the parameter then reads as its default.
    std::atomic<float> held { std::numeric_limits<float>::quiet_NaN() };
    std::atomic<float> played { std::numeric_limits<float>::quiet_NaN() };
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
