#pragma once

#include <juce_core/juce_core.h>

namespace host::lv2
{

/** JUCE's LV2 wrapper stores the plug-in's own bytes as one string property of the LV2 state:
    their JUCE base 64 text under the predicate "<plug-in URI>:StateString". JUCE's LV2 hosting
    hands the whole state to and from its host as a Turtle document (lilv's preset form); these
    functions take the plug-in's bytes out of such a document and make one that carries them. */

/** The predicate under which the plug-in's bytes are kept. */
juce::String statePredicate (const juce::String& pluginUri);

/** The plug-in's bytes in `document`; false (and `bytes` left empty) when the document holds no
    such property or its text is not JUCE base 64. */
bool pluginBytesOf (const juce::String& document, const juce::String& pluginUri, juce::MemoryBlock& bytes);

/** A state document lilv reads back, holding only the plug-in's bytes (no port values, so the
    host's own ports keep what they had). */
juce::String documentWith (const juce::String& pluginUri, const juce::MemoryBlock& bytes);

/** The text of the Turtle string literal that starts at `start` (its opening quote), escapes
    undone; false when there is no complete literal there. */
bool readStringLiteral (const juce::String& text, int start, juce::String& value);

} // namespace host::lv2
