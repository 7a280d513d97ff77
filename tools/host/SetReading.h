#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace host
{

/** What a --set text gives a parameter: its normalised value, or why the text is refused (one
    line naming the parameter, the text and the range). */
struct SetReading
{
    std::optional<float> value;
    juce::String refusal;
};

/** Reads a typed text for a parameter the same way through every format. It takes one of the
    parameter's own value texts (as it shows it, in any letter case; only a format that carries
    value texts has them), or a plain number ("12", "-3", "2.5", "2,5") inside the parameter's
    range, and nothing else: a number with anything after it ("12abc", "1e400") and a number
    beyond the range are refused, never cut or clamped. The range is the lowest and the highest
    value as the parameter shows them; where those are names, a number counts the parameter's
    steps from 0. `id` names the parameter in the refusal. Message thread. */
SetReading readSetText (const juce::AudioProcessorParameter& parameter, const juce::String& id,
                        const juce::String& text, bool carriesTexts);

/** A plain decimal number and nothing else: an optional sign, digits, and one "." or "," with
    digits after it. */
std::optional<double> plainNumber (const juce::String& text);

} // namespace host
