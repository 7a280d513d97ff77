#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{

/** The plug-in's own state bytes, as the plug-in handed them to the host, without the host
    format's wrapping; empty when the plug-in gave none. Message thread. */
juce::MemoryBlock pluginStateOf (juce::AudioPluginInstance& plugin);

/** Hands the plug-in its own state bytes, wrapped the way the host format keeps them (VST3: JUCE's
    XML with the component's bytes; LV2: a state document with the bytes as the wrapper's string
    property). Message thread. */
void restorePluginState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state);

} // namespace host
