#include "presets/AutomationFiles.h"

#include "presets/Drawing.h"
#include "presets/PresetFiles.h"
#include "presets/VarNumbers.h"
#include "model/ValueTexts.h"

#include <cmath>

namespace vlm::presets
{
namespace
{
constexpr int kDefaultSignature = 2; // 4/4
constexpr int kFormatVersion = 3;

int signatureIndex (int numerator, int denominator)
{
    for (size_t i = 0; i < kSignatures.size(); ++i)
        if (kSignatures[i].numerator == numerator && kSignatures[i].denominator == denominator)
            return (int) i;
    return -1;
}

/** The nearest choosable denominator, a tie going to the smaller; 0 and below give 2. */
int snappedDenominator (int denominator)
{
    int best = kChoosableDenominators.front();
    for (const auto d : kChoosableDenominators)
        if (std::abs ((juce::int64) denominator - d) < std::abs ((juce::int64) denominator - best))
            best = d;
    return best;
}
} // namespace

juce::ValueTree automationTree (const Automation& automation)
{
    const auto& signature = kSignatures[(size_t) juce::jlimit (0, (int) kSignatures.size() - 1, automation.signature)];

    juce::ValueTree tree (kAutomationType);
    tree.setProperty ("mode", (int) automation.mode, nullptr);
    tree.setProperty ("duration", (double) automation.duration, nullptr);
    tree.setProperty ("numerator", signature.numerator, nullptr);
    tree.setProperty ("denominator", signature.denominator, nullptr);
    writeDrawing (tree, automation.clip);
    return tree;
}

std::optional<Automation> automationOf (const juce::ValueTree& wrapper)
{
    const auto content = wrapper.getChild (0);
    if (! content.hasType (kAutomationType))
        return std::nullopt;

    // A missing version counts as 1; one that is not a number fails the comparison.
    const auto version = content.hasProperty (fwk::params::preset::kVersionKey)
                             ? (double) content.getProperty (fwk::params::preset::kVersionKey)
                             : 1.0;
    if (! (version <= kFormatVersion))
        return std::nullopt;

    Automation a;
    a.mode = (std::uint8_t) juce::jlimit (0, 2, intOf (content, "mode", 2));

    const auto duration = (double) content.getProperty ("duration", 2.0);
    a.duration = std::isfinite (duration) ? (float) juce::jlimit (0.1, 999.0, duration) : 2.0f;

    const auto numerator = juce::jlimit (1, 99, intOf (content, "numerator", 4));
    const auto denominator = intOf (content, "denominator", 4);
    auto index = signatureIndex (numerator, denominator);
    if (index < 0)
        index = signatureIndex (numerator, snappedDenominator (denominator));
    a.signature = index < 0 ? kDefaultSignature : index;

    a.clip = readDrawing (content);
    if (a.clip.size() < 2)
        return std::nullopt;
    return a;
}

} // namespace vlm::presets
