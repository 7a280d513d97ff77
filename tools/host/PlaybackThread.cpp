#include "PlaybackThread.h"

namespace host
{

PlaybackThread::PlaybackThread (juce::AudioPluginInstance& p, std::vector<TimedMessage> in, PlaySettings s)
    : plugin (p), input (std::move (in)), settings (s)
{
    // A host prepares the plug-in on its message thread and only then starts rendering.
    startPlaying (plugin, playHead, settings);
    audio = std::thread ([this] {
        juce::Thread::setCurrentThreadName ("velmora-host audio");
        sent = renderBlocks (plugin, playHead, input, settings, &stopRequest);
        done.store (true, std::memory_order_release);
    });
}

PlaybackThread::~PlaybackThread()
{
    stop();
    end();
}

void PlaybackThread::end()
{
    if (! audio.joinable())
        return;
    audio.join(); // the join hands the audio thread's writes of `sent` over to this thread
    stopPlaying (plugin);
}

std::vector<TimedMessage> PlaybackThread::takeSent()
{
    end();
    return std::move (sent);
}

} // namespace host
