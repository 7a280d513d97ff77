#pragma once

#include "Playback.h"

#include <atomic>
#include <thread>

namespace host
{

/** One run of the plug-in played on an audio thread of its own, as a host's render thread plays
    it, so that the message thread stays free for the editor (its clicks, keys and painting) while
    the notes play. Made, asked and ended on the message thread. */
class PlaybackThread
{
public:
    /** Readies the plug-in on this (the message) thread and starts playing `input` through it on
        the audio thread. The plug-in must outlive this. */
    PlaybackThread (juce::AudioPluginInstance& plugin, std::vector<TimedMessage> input, PlaySettings settings);

    /** Stops the run (at the next block), waits for the audio thread to end and releases the
        plug-in's resources. */
    ~PlaybackThread();

    /** Whether the run has reached its end. Any thread; never blocks. */
    bool finished() const noexcept { return done.load (std::memory_order_acquire); }

    /** Asks the run to end before its next block. Any thread; never blocks. */
    void stop() noexcept { stopRequest.store (true, std::memory_order_release); }

    /** Waits for the run to end (ask for it with stop() first when it has no end), then hands
        over what the plug-in sent down the strip. Call once. */
    std::vector<TimedMessage> takeSent();

private:
    void end();

    juce::AudioPluginInstance& plugin;
    const std::vector<TimedMessage> input;
    const PlaySettings settings;
    SteadyPlayHead playHead { settings };
    std::atomic<bool> stopRequest { false };
    std::atomic<bool> done { false };
    std::vector<TimedMessage> sent; // the audio thread's until it has ended, then the message thread's
    std::thread audio;
};

} // namespace host
