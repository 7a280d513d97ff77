#pragma once

#include "platform/HostClock.h"
#include "processor/VlmProcessor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vlm::test
{

/** One MIDI message out of a block: the copy's running sample and its bytes. */
struct Midi
{
    int64_t sample = 0;
    std::vector<uint8_t> bytes;

    bool operator== (const Midi& o) const { return sample == o.sample && bytes == o.bytes; }
};

inline std::ostream& operator<< (std::ostream& os, const Midi& m)
{
    os << "{" << m.sample << ":";
    for (auto b : m.bytes)
        os << " " << std::hex << (int) b << std::dec;
    return os << "}";
}

inline Midi cc (int64_t sample, int channel, int number, int value)
{
    return { sample, { (uint8_t) (0xB0 + channel - 1), (uint8_t) number, (uint8_t) value } };
}

inline Midi noteOn (int64_t sample, int note, int velocity = 100, int channel = 1)
{
    return { sample, { (uint8_t) (0x90 + channel - 1), (uint8_t) note, (uint8_t) velocity } };
}

inline Midi noteOff (int64_t sample, int note, int channel = 1)
{
    return { sample, { (uint8_t) (0x80 + channel - 1), (uint8_t) note, 0 } };
}

/** A copy played block by block as a host would, on a manual clock that moves with the blocks. */
class PlaybackFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vlm::platform::setManualClockNs (1000000000);
        vlm::platform::setClock (vlm::platform::manualClockNs);
        copy.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        ASSERT_NE (copy, nullptr);
        copy->prepareToPlay (48000.0, 512);
        copy->setOutput (vlm::Output::downTheStrip);

        for (int slot = 0; slot < 16; ++slot)
            copy->setParam (slot, vlm::Field::on, 0.0f);
    }

    void TearDown() override
    {
        copy.reset();
        vlm::platform::setClock (nullptr);
    }

    /** Makes slot `slot` a plain CC ramp on channel 1 started by `note`. */
    void rampSlot (int slot, int note, int number, float start, float end, float seconds)
    {
        rampSlotOf (*copy, slot, note, number, start, end, seconds);
    }

    static void rampSlotOf (VlmProcessor& p, int slot, int note, int number, float start, float end, float seconds)
    {
        p.setParam (slot, vlm::Field::on, 1.0f);
        p.setParam (slot, vlm::Field::note, (float) note);
        p.setParam (slot, vlm::Field::cc, (float) number);
        p.setParam (slot, vlm::Field::ch, 1.0f);
        p.setParam (slot, vlm::Field::start, start);
        p.setParam (slot, vlm::Field::end, end);
        p.setParam (slot, vlm::Field::mode, 0.0f);
        p.setParam (slot, vlm::Field::len, seconds);
        p.setParam (slot, vlm::Field::curve, 0.0f);
        p.setParam (slot, vlm::Field::msg, 0.0f);
        p.setParam (slot, vlm::Field::grid, 0.0f);
    }

    /** Plays one block with `input` (samples relative to the block) and keeps what came out. */
    std::vector<Midi> block (int length, const std::vector<Midi>& input = {})
    {
        juce::MidiBuffer midi;

        for (const auto& m : input)
            midi.addEvent (m.bytes.data(), (int) m.bytes.size(), (int) m.sample);

        juce::AudioBuffer<float> audio (0, length);
        const auto start = position;
        copy->processBlock (audio, midi);
        advance (length);

        std::vector<Midi> out;
        for (const auto event : midi)
            out.push_back ({ start + event.samplePosition, { event.data, event.data + event.numBytes } });

        heard.insert (heard.end(), out.begin(), out.end());
        return out;
    }

    /** Plays blocks of `length` until the copy's running sample reaches `until`. */
    void playUntil (int64_t until, int length = 512)
    {
        while (position < until)
            block ((int) std::min<int64_t> (length, until - position));
    }

    /** The clock and the running sample move on by a block. */
    void advance (int length)
    {
        position += length;
        vlm::platform::advanceManualClockNs ((int64_t) length * 1000000000 / 48000);
    }

    /** Only the messages of one controller, in order. */
    std::vector<Midi> ccsOf (int number) const
    {
        std::vector<Midi> out;
        for (const auto& m : heard)
            if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] == number)
                out.push_back (m);
        return out;
    }

    /** The expected messages of a linear CC ramp on channel 1 from `start`. */
    static std::vector<Midi> rampOf (int number, int a, int b, double samples, int64_t start)
    {
        std::vector<Midi> out { cc (start, 1, number, a) };
        const int dir = b > a ? 1 : -1;

        for (int v = a + dir; v != b + dir; v += dir)
            out.push_back (cc (start + (int64_t) std::floor (samples * (v - a) / (b - a) + 0.5), 1, number, v));

        return out;
    }

    vlm::test::ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> copy;
    std::vector<Midi> heard;
    int64_t position = 0;
};

} // namespace vlm::test
