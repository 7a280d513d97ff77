#pragma once

#include "state/TreeWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The maker library's product-independent steps of saving and applying a parameter state tree.

namespace fwk::params
{

/** Sets "ostraSchemaVersion" to `version` and replaces the block's content with the tree in the
    framework's binary form: afterwards the block holds exactly the written bytes. */
void saveState (juce::ValueTree tree, int version, juce::MemoryBlock& block);

using ChildWriter = std::function<void (TreeWriter<ByteSink>&)>;

/** As saveState, with one more child after the tree's own, written by `writeLastChild`: the
    bytes of the tree with that child appended, without building the child as a tree. */
void saveState (juce::ValueTree tree, int version, juce::MemoryBlock& block, const ChildWriter& writeLastChild);

/** Removes, from the tree and all its descendants, every double property and every "value" of
    a "PARAM" tree that is not finite or exceeds 2,147,483,647 in magnitude. */
void dropNumbersThatArent (juce::ValueTree& tree);

using Migration = std::function<void (juce::ValueTree&, int)>;

/** Hands a state tree to the parameter state: refuses an invalid tree and one whose version is
    above `current` (or not a number); drops unusable numbers; lets `migrate` bring an older
    version up; stamps the current version; replaces the parameter state's tree. */
bool applyStateTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, int current,
                     const Migration& migrate);

} // namespace fwk::params
