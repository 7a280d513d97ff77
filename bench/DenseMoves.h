#pragma once

// The dense-move cases shared by the playback benchmark and the test that pins their output:
// every voice of a copy plays one ramp down the strip and is restarted at the end of it, so the
// copy never rests. One case per message kind, duration, curve and voice count.

#include "processor/VlmProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vlm::bench
{

constexpr int kDenseBlock = 64;
constexpr double kDenseRate = 48000.0;

/** One case: `voices` slots started by note 60, each a ramp 0 to 127 of `kind` over `seconds`. */
struct DenseMove
{
    int kind = 0;         ///< vlm::SlotMessage
    float seconds = 1.0f; ///< Duration in seconds
    int curve = 0;        ///< 0 linear, 3 S-curve
    int voices = 128;

    /** Blocks between two presses of the trigger note: one ramp. */
    int blocksPerRamp() const { return (int) (seconds * kDenseRate / kDenseBlock + 0.5); }

    std::string name() const
    {
        static constexpr const char* kinds[] = { "Cc", "Cc14", "PitchBend", "Nrpn", "Nrpn14" };
        const std::string kindName = kind == 24 ? "YamahaLevel" : kinds[kind];
        return kindName + "_" + std::to_string ((int) (seconds * 1000.0f + 0.5f)) + "ms_" +
               (curve == 3 ? "SCurve" : "Linear") + "_" + std::to_string (voices) + "Voices";
    }
};

/** Every case: 7-bit CC, 14-bit CC, 14-bit NRPN, pitch bend and Yamaha level; 0.1, 0.5 and 1 s;
    linear and S-curve; 16, 64 and 128 voices.
*/
inline std::array<DenseMove, 90> denseMoves()
{
    std::array<DenseMove, 90> cases {};
    size_t i = 0;

    for (int kind : { 0, 1, 4, 2, 24 })
        for (float seconds : { 0.1f, 0.5f, 1.0f })
            for (int curve : { 0, 3 })
                for (int voices : { 16, 64, 128 })
                    cases[i++] = { kind, seconds, curve, voices };

    return cases;
}

/** A copy with the case's slots, prepared for 64-sample blocks at 48 kHz, writing down the strip.
    JUCE must be initialised by the caller.
*/
inline std::unique_ptr<VlmProcessor> makeDenseCopy (const DenseMove& move)
{
    std::unique_ptr<VlmProcessor> copy (dynamic_cast<VlmProcessor*> (createPluginFilter()));
    copy->setSlotCount (256);
    copy->setOutput (vlm::Output::downTheStrip);
    copy->setThru (vlm::Thru::none);

    for (int slot = 0; slot < 256; ++slot)
    {
        copy->setParam (slot, vlm::Field::on, slot < move.voices ? 1.0f : 0.0f);
        copy->setParam (slot, vlm::Field::note, 60.0f);
        copy->setParam (slot, vlm::Field::cc, (float) (slot % 128));
        copy->setParam (slot, vlm::Field::nrpn, (float) (slot * 37));
        copy->setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        copy->setParam (slot, vlm::Field::start, 0.0f);
        copy->setParam (slot, vlm::Field::end, 127.0f);
        copy->setParam (slot, vlm::Field::mode, 0.0f);
        copy->setParam (slot, vlm::Field::len, move.seconds);
        copy->setParam (slot, vlm::Field::curve, (float) move.curve);
        copy->setParam (slot, vlm::Field::msg, (float) move.kind);
    }

    copy->prepareToPlay (kDenseRate, kDenseBlock);
    return copy;
}

/** Plays block `index` of a case into `midi` (cleared first): the trigger note at the start of
    every ramp.
*/
inline void playDenseBlock (VlmProcessor& copy, const DenseMove& move, int index, juce::MidiBuffer& midi)
{
    static constexpr uint8_t on[] { 0x90, 60, 100 };
    midi.clear();

    if (index % move.blocksPerRamp() == 0)
        midi.addEvent (on, 3, 0);

    float* noChannels[1] = {};
    juce::AudioBuffer<float> audio (noChannels, 0, kDenseBlock);
    copy.processBlock (audio, midi);
}

} // namespace vlm::bench
