#pragma once

// The dense-move cases shared by the playback benchmark and the test that pins their output:
// every voice of a copy plays one ramp down the strip and is restarted at the end of it, so the
// copy never rests. One case per message kind, duration, curve and voice count; the drawn cases
// give every slot a full 256-point drawing instead (each its own, or one for all), also at
// 44.1 kHz in 32-sample blocks.

#include "processor/VlmProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vlm::bench
{

constexpr int kDenseBlock = 64;
constexpr double kDenseRate = 48000.0;

/** What a case's slots play: their plain ramp, or a full drawing. */
enum class Drawing
{
    none,     ///< the slot's ramp 0 to 127
    distinct, ///< every slot its own 256-point drawing over every shape
    shared,   ///< one such drawing in every slot
    smooth    ///< one smooth 256-point S-curve ramp 0 to 127 in every slot
};

/** One case: `voices` slots started by note 60, each a ramp 0 to 127 (or a drawing) of `kind`
    over `seconds`, played in blocks of `block` samples at `rate`.
*/
struct DenseMove
{
    int kind = 0;         ///< vlm::SlotMessage
    float seconds = 1.0f; ///< Duration in seconds
    int curve = 0;        ///< 0 linear, 3 S-curve
    int voices = 128;
    Drawing drawing = Drawing::none;
    double rate = kDenseRate;
    int block = kDenseBlock;

    /** Blocks between two presses of the trigger note: one ramp. */
    int blocksPerRamp() const { return (int) (seconds * rate / block + 0.5); }

    std::string name() const
    {
        static constexpr const char* kinds[] = { "Cc", "Cc14", "PitchBend", "Nrpn", "Nrpn14" };
        const std::string kindName = kind == 24 ? "YamahaLevel" : kinds[kind];
        const auto ms = std::to_string ((int) (seconds * 1000.0f + 0.5f)) + "ms_";

        if (drawing == Drawing::none)
            return kindName + "_" + ms + (curve == 3 ? "SCurve" : "Linear") + "_" + std::to_string (voices) + "Voices";

        static constexpr const char* drawings[] = { "", "Distinct", "Shared", "Smooth" };
        return "Drawn" + std::string (drawings[(int) drawing]) + "_" + kindName + "_" + ms + std::to_string (voices) +
               "Voices_" + std::to_string ((int) (rate / 100.0 + 0.5)) + "_" + std::to_string (block);
    }
};

/** The full drawing of a drawn case's slot: 256 points of a wave over every shape, with bends and
    windows; the distinct case varies it per slot, the others use slot 0's.
*/
inline DrawnClip denseDrawing (Drawing drawing, int slot)
{
    DrawnClip clip;
    const int seed = drawing == Drawing::distinct ? slot : 0;

    for (int i = 0; i < 256; ++i)
    {
        const auto x = (float) i / 255.0f;

        if (drawing == Drawing::smooth)
        {
            clip.add ({ x, 127.0f * x, 3, 0.0f, 0.0f, 1.0f });
            continue;
        }

        const auto phase = (double) x * (3.0 + seed % 5) * 6.283185307179586 + seed * 0.37;
        const auto value = (float) (63.5 + 63.0 * std::sin (phase));
        const auto shape = (uint8_t) ((i + seed) % 8);
        clip.add ({ x, value, shape, (float) ((i + seed) % 5 - 2) * 0.3f, i % 3 == 1 ? 0.2f : 0.0f,
                    i % 3 == 1 ? 0.8f : 1.0f });
    }

    return clip;
}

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

/** The drawn cases: 7-bit CC, 14-bit CC, 14-bit NRPN and Yamaha level; 0.05, 0.1 and 1 s;
    distinct and shared drawings; 16, 64 and 128 voices; 48 kHz in 64-sample blocks and 44.1 kHz
    in 32; and one smooth drawn ramp for all 128 voices.
*/
inline std::vector<DenseMove> drawnMoves()
{
    std::vector<DenseMove> cases;

    for (int kind : { 0, 1, 4, 24 })
        for (float seconds : { 0.05f, 0.1f, 1.0f })
            for (auto drawing : { Drawing::distinct, Drawing::shared })
                for (int voices : { 16, 64, 128 })
                    for (int block : { 64, 32 })
                        cases.push_back ({ kind, seconds, 4, voices, drawing, block == 64 ? 48000.0 : 44100.0, block });

    cases.push_back ({ 4, 0.1f, 4, 128, Drawing::smooth, 48000.0, 64 });
    return cases;
}

/** A copy with the case's slots, prepared for the case's blocks and rate, writing down the strip.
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

        if (move.drawing != Drawing::none && slot < move.voices)
            copy->setDrawn (slot, denseDrawing (move.drawing, slot));
    }

    copy->prepareToPlay (move.rate, move.block);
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
    juce::AudioBuffer<float> audio (noChannels, 0, move.block);
    copy.processBlock (audio, midi);
}

} // namespace vlm::bench
