/*
 * Turns an automation into the content tree of a file and back. The signature is stored as a
 * numerator and a denominator, not as its table index, so reading has to look the pair up again.
 * Reading refuses a wrong type or a newer version first, then brings the time values into range,
 * and takes the points last.
 */
#include "presets/AutomationFiles.h"

#include "presets/Drawing.h"
#include "presets/PresetFiles.h"
#include "presets/VarNumbers.h"
#include "model/Denominators.h"
#include "model/ValueTexts.h"

#include <cmath>

namespace vlm::presets
{
namespace
{
constexpr int kDefaultSignature = 2; // 4/4
constexpr int kFormatVersion = 3;
} // namespace

juce::ValueTree automationTree (const Automation& automation)
{
    // An index past either end is held to the table, since it is used directly as a subscript.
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
    // The finite test must come first, because a NaN would pass through jlimit unchanged. A stored
    // 0 becomes 0.1 and 5000 becomes 999.
    a.duration = std::isfinite (duration) ? (float) juce::jlimit (0.1, 999.0, duration) : 2.0f;

    const auto numerator = juce::jlimit (1, 99, intOf (content, "numerator", 4));
    const auto denominator = intOf (content, "denominator", 4);
    auto index = signatureIndexOf (numerator, denominator);
    // An exact pair wins. Only an unlisted one is tried again, with the same numerator over the
    // nearest denominator, before 4/4 is taken.
    if (index < 0)
        index = signatureIndexOf (numerator, nearestDenominator (denominator));
    a.signature = index < 0 ? kDefaultSignature : index;

    a.clip = readDrawing (content);
    if (a.clip.size() < 2)
        return std::nullopt;
    return a;
}

} // namespace vlm::presets
