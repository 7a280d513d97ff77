#pragma once

#include <juce_core/juce_core.h>

/** The plug-in's text parameter ids, found again from the numeric ids its VST3 wrapper gives
    them (a hash of the text id). */
namespace host
{
/** The text id ("s1_on", "output") for a VST3 parameter id, or empty when unknown. */
juce::String textIdFor (juce::uint32 vst3Id);

/** The VST3 parameter id of a text id. */
juce::uint32 vst3IdFor (const juce::String& textId);
} // namespace host
