#include "processor/VlmProcessor.h"

// The block functions run on the host's render thread: no allocation, no lock, no log.

void VlmProcessor::prepareToPlay (double newSampleRate, int)
{
    if (newSampleRate > 0.0)
        sampleRate.store (newSampleRate);
    stopRequest.store (true, std::memory_order_release);
}

void VlmProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    audio.clear();
    stopRequest.exchange (false, std::memory_order_acq_rel);
}

void VlmProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    audio.clear();
}

void VlmProcessor::reset()
{
    stopRequest.store (true, std::memory_order_release);
}
