#pragma once

#include "PluginSession.h"

#include <atomic>

namespace host
{

/** Prints what the plug-in tells the host it changed, the way a host marks its project edited:
    "changed: ID = TEXT" for a parameter and "changed: state" for the rest of its state (an edit in
    its editor, say). The plug-in may tell from any thread; the lines are printed on the message
    thread. Made and dropped on the message thread. */
class ChangeReport final : private juce::AudioProcessorListener,
                           private juce::AsyncUpdater
{
public:
    explicit ChangeReport (PluginSession& session);
    ~ChangeReport() override;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void handleAsyncUpdate() override;

    PluginSession& session;
    std::vector<juce::AudioProcessorParameter*> parameters;
    std::vector<float> printed; // the values last printed, one per parameter; message thread
    std::atomic<bool> stateChanged { false };
};

} // namespace host
