/*
 * Turns text typed for a parameter into its normalized value from 0 to 1, or into a refusal that
 * gives the range. The parameter's own value texts are tried first when it carries them, then a
 * plain number, which is checked against the numbers shown at both ends or, for a parameter shown
 * by names, against its count of steps.
 */
#include "SetReading.h"

#include <cmath>

namespace host
{

std::optional<double> plainNumber (const juce::String& text)
{
    auto digits = text.trim();
    if (digits.startsWithChar ('+') || digits.startsWithChar ('-'))
        digits = digits.substring (1);
    const auto mark = digits.indexOfAnyOf (".,");
    const auto whole = mark < 0 ? digits : digits.substring (0, mark);
    const auto fraction = mark < 0 ? juce::String() : digits.substring (mark + 1);
    // containsOnly accepts empty text, so the empty cases are tested apart. ".5" and "1,5" pass,
    // while "5.", "1e3", "1.2.3" and a lone sign don't.
    if (! whole.containsOnly ("0123456789") || ! fraction.containsOnly ("0123456789")
        || (whole.isEmpty() && fraction.isEmpty()) || (mark >= 0 && fraction.isEmpty()))
        return std::nullopt;
    // The digits are checked: the C library reads them, with "." as its mark in every locale.
    const auto value = (whole.isEmpty() ? juce::String ("0") : whole) + "." + (fraction.isEmpty() ? "0" : fraction);
    const auto magnitude = std::strtod (value.toRawUTF8(), nullptr);
    return text.trim().startsWithChar ('-') ? -magnitude : magnitude;
}

namespace
{
/** How many values a parameter shown by names steps through: the value where its text first
    changes lies halfway to its first step. */
double lastStepOf (const juce::AudioProcessorParameter& parameter)
{
    const auto first = parameter.getText (0.0f, 256);
    double same = 0.0, changed = 1.0;
    if (parameter.getText (1.0f, 256) == first)
        return 0.0;
    // Halves the gap while keeping the first text at the lower bound and a different one at the
    // upper bound.
    for (int i = 0; i < 40; ++i)
    {
        const auto middle = (same + changed) / 2.0;
        (parameter.getText ((float) middle, 256) == first ? same : changed) = middle;
    }
    // With five evenly spaced names the text changes at 0.125, and 0.5 / 0.125 gives 4, the index
    // of the last name.
    return std::round (0.5 / changed);
}
} // namespace

SetReading readSetText (const juce::AudioProcessorParameter& parameter, const juce::String& id,
                        const juce::String& text, bool carriesTexts)
{
    const auto typed = text.trim();
    if (carriesTexts && typed.isNotEmpty())
    {
        const auto value = parameter.getValueForText (typed);
        // getValueForText has no way to report failure, so the value counts only if it shows as
        // the typed text again, ignoring case.
        if (parameter.getText (value, 256).trim().equalsIgnoreCase (typed))
            return { value, {} };
    }

    const auto lowestText = parameter.getText (0.0f, 256).trim();
    const auto highestText = parameter.getText (1.0f, 256).trim();
    const auto lowestNumber = plainNumber (lowestText), highestNumber = plainNumber (highestText);
    const bool shownAsNumbers = lowestNumber.has_value() && highestNumber.has_value();
    // Sorted, because a parameter may show its larger number at the 0 end.
    const auto lowest = shownAsNumbers ? std::min (*lowestNumber, *highestNumber) : 0.0;
    const auto highest = shownAsNumbers ? std::max (*lowestNumber, *highestNumber) : lastStepOf (parameter);

    auto range = lowestText + " to " + highestText;
    if (! shownAsNumbers)
        range << ", or a number from 0 to " << juce::String (highest);
    const auto refuse = [&] (const juce::String& why) {
        return SetReading { std::nullopt, id + " does not take the text \"" + text + "\": " + why + " (range: " + range + ")" };
    };

    const auto number = plainNumber (typed);
    if (! number.has_value())
        return refuse (carriesTexts ? "neither a plain number nor one of its value texts" : "not a plain number");

    // The ends as shown may be rounded (two decimals): a typed end still counts as inside.
    const auto slack = 1.0e-6 * std::max (1.0, highest - lowest);
    if (*number < lowest - slack || *number > highest + slack)
        return refuse ("outside its range");

    // The parameter does the conversion itself, so a scale that isn't linear is respected. The
    // number is written anew, so "1,5" reaches it with a point.
    if (shownAsNumbers)
        return { parameter.getValueForText (juce::String (*number, 6)), {} };
    // Step 2 of 4 becomes 0.5. A parameter with the same text at both ends has 0 as its highest
    // step, and the test avoids dividing by it.
    return { highest > 0.0 ? (float) (*number / highest) : 0.0f, {} };
}

} // namespace host
