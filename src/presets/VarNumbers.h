#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace vlm::presets
{

/** A saved property read as a whole number the way the framework's own conversion reads it
    (doubles truncated, text by its leading digits), but saturating at the int range instead of
    overflowing, and with 0 for a number that is not a number: saved states come from files
    that people share. */
int intOf (const juce::var& value) noexcept;

/** intOf of a tree's property, `fallback` when the tree does not have it. */
inline int intOf (const juce::ValueTree& tree, const juce::Identifier& key, int fallback) noexcept
{
    const auto* value = tree.getPropertyPointer (key);
    return value != nullptr ? intOf (*value) : fallback;
}

/** A saved property read as a truth value like the framework's own conversion (numbers other
    than 0, and texts "true" or "yes" or with a leading number other than 0), without its
    overflow on long digit runs. */
bool boolOf (const juce::var& value) noexcept;

inline bool boolOf (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback) noexcept
{
    const auto* value = tree.getPropertyPointer (key);
    return value != nullptr ? boolOf (*value) : fallback;
}

} // namespace vlm::presets
