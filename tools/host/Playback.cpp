/*
 * Drives a plug-in as a host would, feeding it timed MIDI block by block and collecting what it
 * sends, and converts such messages from and to MIDI files and text. Absolute samples tie the
 * steps together: they decide which block an input falls in, where the play head stands and how
 * output is stamped. startPlaying has to come before renderBlocks and stopPlaying after it; play
 * does all three in a row.
 */
#include "Playback.h"

#include <chrono>
#include <limits>
#include <ctime>
#include <thread>

namespace host
{
juce::Optional<juce::AudioPlayHead::PositionInfo> SteadyPlayHead::getPosition() const
{
    PositionInfo info;
    const auto at = position.load (std::memory_order_relaxed);
    const auto seconds = (double) at / settings.sampleRate;
    const auto quarters = seconds * settings.tempo / 60.0;
    // Counted in quarter notes: 6/8 gives 6 * 4 / 8 = 3. At 120 bpm and 48000 Hz, sample 120000 is
    // 2.5 s or 5 quarters, so that bar began at quarter 3.
    const auto barLength = settings.numerator * 4.0 / settings.denominator;
    info.setTimeInSamples (at);
    info.setTimeInSeconds (seconds);
    info.setBpm (settings.tempo);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { settings.numerator, settings.denominator });
    info.setPpqPosition (quarters);
    info.setPpqPositionOfLastBarStart (std::floor (quarters / barLength) * barLength);
    info.setIsPlaying (settings.playing);
    return info;
}

void startPlaying (juce::AudioPluginInstance& plugin, SteadyPlayHead& playHead, const PlaySettings& settings)
{
    // Set before prepareToPlay so that the transport is there while the plug-in prepares. The
    // plug-in holds a plain pointer, so the play head must live until stopPlaying clears it.
    plugin.setPlayHead (settings.withPlayHead ? &playHead : nullptr);
    plugin.setNonRealtime (false);
    plugin.prepareToPlay (settings.sampleRate, settings.blockSize);
}

std::vector<TimedMessage> renderBlocks (juce::AudioPluginInstance& plugin, SteadyPlayHead& playHead,
                                        const std::vector<TimedMessage>& input, const PlaySettings& settings,
                                        const std::atomic<bool>* stop)
{
    juce::int64 end = (juce::int64) std::llround (settings.seconds * settings.sampleRate);
    // With no length given, the run ends one second after the latest input: at 48000 Hz, a last
    // event at 96000 puts the end at 144000. Without input it lasts one second.
    if (settings.seconds <= 0.0)
    {
        end = (juce::int64) settings.sampleRate;
        for (const auto& m : input)
            end = std::max (end, m.sample + (juce::int64) settings.sampleRate);
    }
    // In practice only the stop flag ends such a run, so play, which passes none, would not
    // return.
    if (settings.untilStopped)
        end = std::numeric_limits<juce::int64>::max();

    const auto channels = std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, settings.blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    std::vector<TimedMessage> out;
    out.reserve (1 << 16); // a long run's output, made room for before the first block
    // This index only moves forward, so the input must be sorted by sample, as readMidiFile leaves
    // it.
    size_t next = 0;

    const auto began = std::chrono::steady_clock::now();

    for (juce::int64 start = 0; start < end; start += settings.blockSize)
    {
        if (stop != nullptr && stop->load (std::memory_order_acquire))
            break;
        // The deadline counts from the start of the run, not from the previous block, so small
        // delays don't add up. Sample 1536 at 48000 Hz is due 32 ms in.
        if (settings.realTime)
            std::this_thread::sleep_until (began + std::chrono::nanoseconds ((juce::int64) ((double) start * 1.0e9 / settings.sampleRate)));

        // The last block is cut to fit: 48000 samples in blocks of 512 make 93 full blocks and one
        // of 384.
        const auto length = (int) std::min<juce::int64> (settings.blockSize, end - start);
        audio.setSize (channels, length, false, false, true);
        audio.clear();
        midi.clear();
        while (next < input.size() && input[next].sample < start + length)
        {
            midi.addEvent (input[next].message, (int) std::max<juce::int64> (0, input[next].sample - start));
            ++next;
        }

        playHead.moveTo (start);
        plugin.processBlock (audio, midi);

        // The buffer that took the input in also brings the output back, so input the plug-in
        // leaves there is collected too.
        for (const auto metadata : midi)
            out.push_back ({ start + metadata.samplePosition, metadata.getMessage() });
    }

    if (settings.realTime)
        std::this_thread::sleep_for (std::chrono::milliseconds (100)); // the port's last events go out
    return out;
}

void stopPlaying (juce::AudioPluginInstance& plugin)
{
    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
}

std::vector<TimedMessage> play (juce::AudioPluginInstance& plugin, const std::vector<TimedMessage>& input,
                                const PlaySettings& settings)
{
    SteadyPlayHead playHead (settings);
    startPlaying (plugin, playHead, settings);
    auto sent = renderBlocks (plugin, playHead, input, settings, nullptr);
    stopPlaying (plugin);
    return sent;
}

bool readMidiFile (const juce::File& file, double sampleRate, std::vector<TimedMessage>& out, juce::String& error)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;
    if (! stream.openedOk() || ! midiFile.readFrom (stream))
    {
        error = "not a readable MIDI file: " + file.getFullPathName();
        return false;
    }
    // Must come before the meta events are dropped below, because the tempo events among them set
    // the length of a tick.
    midiFile.convertTimestampTicksToSeconds();

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        for (const auto* event : *midiFile.getTrack (t))
            if (! event->message.isMetaEvent())
                out.push_back ({ (juce::int64) std::llround (event->message.getTimeStamp() * sampleRate), event->message });

    // Stable, so messages on the same sample keep their track order. Messages already in the
    // caller's list are kept and sorted in.
    std::stable_sort (out.begin(), out.end(), [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    return true;
}

bool writeMidiFile (const juce::File& file, const std::vector<TimedMessage>& messages, const PlaySettings& settings)
{
    constexpr int ticksPerQuarter = 960;
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60'000'000.0 / settings.tempo)), 0.0);
    for (const auto& m : messages)
    {
        // addEvent adds to the message's own time stamp, so the stamp is set outright.
        auto message = m.message;
        // Samples become seconds, quarters, then ticks: 24000 at 48000 Hz and 120 bpm is 0.5 s, 1
        // quarter, 960 ticks.
        message.setTimeStamp ((double) m.sample / settings.sampleRate * settings.tempo / 60.0 * ticksPerQuarter);
        track.addEvent (message);
    }
    track.updateMatchedPairs();

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarter);
    midiFile.addTrack (track);
    // FileOutputStream writes on from the end of an existing file, so the old one has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && midiFile.writeTo (stream);
}

juce::String listing (const std::vector<TimedMessage>& messages)
{
    juce::String text;
    for (const auto& m : messages)
        text << juce::String (m.sample) << "\t"
             << juce::String::toHexString (m.message.getRawData(), m.message.getRawDataSize()).toUpperCase() << "\n";
    return text;
}

int64_t monotonicNs()
{
    timespec ts {};
    clock_gettime (CLOCK_MONOTONIC, &ts);
    return (int64_t) ts.tv_sec * 1000000000 + ts.tv_nsec;
}

juce::String portListing (const juce::File& bundle, int64_t originNs)
{
    // The bundle's binary is loaded already; opening it again finds the same module.
    const auto binaries = bundle.findChildFiles (juce::File::findFiles, true, "*.so");
    juce::DynamicLibrary library;

    if (binaries.isEmpty() || ! library.open (binaries[0].getFullPathName()))
        return "the plug-in's binary was not found\n";

    using Report = int (*) (char*, int, long long);
    const auto report = (Report) library.getFunction ("velmoraMidiReport");

    if (report == nullptr)
        return "the plug-in gives no report of its port output\n";

    // The first call, without a buffer, asks for the size and the second fills the text. If the
    // report grows in between, the length is capped at the buffer's size below.
    std::vector<char> text ((size_t) std::max (0, report (nullptr, 0, originNs)));
    const auto length = report (text.data(), (int) text.size(), originNs);
    const auto listing = juce::String::fromUTF8 (text.data(), std::min (length, (int) text.size()));
    return listing.isEmpty() ? juce::String ("nothing reached the Velmora port or any destination\n") : listing;
}

} // namespace host
