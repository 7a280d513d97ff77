#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace host
{

/** How a run of the plug-in is played: rate, block size and the host's transport. */
struct PlaySettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    double tempo = 120.0;
    int numerator = 4;
    int denominator = 4;
    bool playing = true;
    bool withPlayHead = true;
    double seconds = 0.0; // 0: until a second after the last input event
    bool realTime = false; // each block waits for its time, as a live host's render thread does
    bool untilStopped = false; // play on past any end until stopped
};

/** One MIDI message at an absolute sample. */
struct TimedMessage
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

/** The transport a host reports: a steady tempo from sample 0, playing or stopped. Moved by the
    thread that renders, read by the plug-in's render calls. */
class SteadyPlayHead final : public juce::AudioPlayHead
{
public:
    explicit SteadyPlayHead (const PlaySettings& s) : settings (s) {}

    void moveTo (juce::int64 sample) noexcept { position.store (sample, std::memory_order_relaxed); }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    const PlaySettings& settings;
    std::atomic<juce::int64> position { 0 };
};

/** Readies the plug-in to play at the settings' rate and block size, with the play head (or none,
    as the settings say). Message thread, before the first block. */
void startPlaying (juce::AudioPluginInstance& plugin, SteadyPlayHead& playHead, const PlaySettings& settings);

/** Plays `input` through the plug-in block by block, the way a host's render thread does, and
    returns what the plug-in sent down the strip, each message at its absolute sample. The run ends
    at its end or, checked before every block, once `stop` (when given) is raised. The thread that
    renders: it makes room for its output before the first block, and a real-time run waits for
    each block's time. */
std::vector<TimedMessage> renderBlocks (juce::AudioPluginInstance& plugin, SteadyPlayHead& playHead,
                                        const std::vector<TimedMessage>& input, const PlaySettings& settings,
                                        const std::atomic<bool>* stop);

/** Releases what the plug-in took to play. Message thread, after the last block. */
void stopPlaying (juce::AudioPluginInstance& plugin);

/** startPlaying, renderBlocks and stopPlaying on the calling thread. */
std::vector<TimedMessage> play (juce::AudioPluginInstance& plugin, const std::vector<TimedMessage>& input,
                                const PlaySettings& settings);

/** Reads a standard MIDI file into messages at samples of `sampleRate`; false when unreadable. */
bool readMidiFile (const juce::File& file, double sampleRate, std::vector<TimedMessage>& out, juce::String& error);

/** Writes messages as a one-track standard MIDI file at the settings' tempo. */
bool writeMidiFile (const juce::File& file, const std::vector<TimedMessage>& messages, const PlaySettings& settings);

/** What the plug-in's in-memory MIDI services received (its virtual source and each destination),
    as "ms<TAB>hex bytes" lines under a heading per endpoint, the times from `originNs` on the
    monotonic clock; a note when the plug-in gives no such report. */
juce::String portListing (const juce::File& bundle, int64_t originNs);

/** The process's monotonic clock in nanoseconds (the clock the plug-in's port uses). */
int64_t monotonicNs();

/** "sample<TAB>hex bytes" per message, one per line. */
juce::String listing (const std::vector<TimedMessage>& messages);

} // namespace host
