#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{

/** One loaded copy of a plug-in, made through JUCE's VST3 hosting, or its LV2 hosting for a bundle
    ending in ".lv2". Message thread. */
class PluginSession
{
public:
    /** Loads the plug-in bundle; on failure returns nullptr and says why in `error`. */
    static std::unique_ptr<PluginSession> load (const juce::File& bundle, double sampleRate, int blockSize,
                                                juce::String& error);

    juce::AudioPluginInstance& plugin() noexcept { return *instance; }

    /** The plug-in's own parameters (the wrapper's bypass left out), in host order. */
    std::vector<juce::AudioProcessorParameter*> parameters() const;

    /** A parameter by text id ("s1_on"), numeric id, or name. */
    juce::AudioProcessorParameter* find (const juce::String& idOrName) const;

    /** The text id of a parameter (the numeric id when it is not one of the plug-in's). */
    static juce::String idOf (const juce::AudioProcessorParameter& parameter);

private:
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

} // namespace host
