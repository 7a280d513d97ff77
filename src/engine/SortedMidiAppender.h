#pragma once

#include "engine/MessageEncoding.h"
#include "engine/MidiBufferLayout.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vlm
{

/** Adds messages to a juce::MidiBuffer exactly as its addEvent does, but appends without walking
    the buffer when a message's sample is not before the newest one's. addEvent looks for every
    insertion point from the buffer's start, so a block's output written in sample order costs the
    square of its size; appended, it costs its size. Short messages are laid out in a small stage
    and go into the buffer a stageful at a time; what is staged is in the buffer after `flush` (or
    when the appender ends), and before any message that has to be inserted.

    Audio thread: allocates only where addEvent would (when the buffer's capacity is too small).
*/
class SortedMidiAppender
{
public:
    explicit SortedMidiAppender (juce::MidiBuffer& buffer) noexcept
        : midi (buffer)
    {
        for (const auto event : midi)
            last = std::max (last, event.samplePosition);
    }

    ~SortedMidiAppender() { flush(); }

    void operator() (const uint8_t* bytes, int length, int sample) noexcept
    {
        const int size = lengthOf (bytes, length);

        if (sample < last || size <= 0)
        {
            flush();
            midi.addEvent (bytes, length, sample);
            last = std::max (last, sample);
            return;
        }

        // The buffer's own layout: the sample (int32), the size (uint16), then the bytes.
        auto& data = midi.data;

        if (size <= kShort)
        {
            if (staged + kHeader + size > kStage)
                flush();

            auto* d = stage.data() + staged;
            juce::writeUnaligned<int32_t> (d, sample);
            juce::writeUnaligned<uint16_t> (d + sizeof (int32_t), static_cast<uint16_t> (size));
            std::memcpy (d + kHeader, bytes, (size_t) size);
            staged += kHeader + size;
        }
        else
        {
            flush();
            const int at = data.size();
            data.insertMultiple (at, 0, size + kHeader);
            auto* d = data.begin() + at;
            juce::writeUnaligned<int32_t> (d, sample);
            juce::writeUnaligned<uint16_t> (d + sizeof (int32_t), static_cast<uint16_t> (size));
            std::memcpy (d + kHeader, bytes, (size_t) size);
        }

        last = sample;
    }

    /** Adds every message of the event at `sample`, as addEvent would one by one. In sample
        order the messages are laid out in the stage directly, without encoding them first.
    */
    void operator() (const CcEvent& event, int sample) noexcept
    {
        if (sample < last)
        {
            forEachMessage (event, [&] (const uint8_t* bytes, int length) { (*this) (bytes, length, sample); });
            return;
        }

        if (staged + bufferlayout::kMaxEventBytes > kStage)
            flush();

        staged += bufferlayout::layOut (event, sample, stage.data() + staged);
        last = sample;
    }

    /** Moves the staged messages into the buffer. */
    void flush() noexcept
    {
        if (staged > 0)
            midi.data.addArray (stage.data(), staged);

        staged = 0;
    }

private:
    static constexpr int kShort = 16; // every channel message and the consoles' short SysEx
    static constexpr int kHeader = (int) (sizeof (int32_t) + sizeof (uint16_t));
    static constexpr int kStage = 512;

    /** The length addEvent keeps of a channel message or a System Exclusive one; 0 for anything
        else, which goes through addEvent itself.
    */
    static int lengthOf (const uint8_t* bytes, int length) noexcept
    {
        if (length <= 0)
            return 0;

        const auto status = bytes[0];

        if (status == 0xF0)
        {
            int i = 1;

            while (i < length)
                if (bytes[i++] == 0xF7)
                    break;

            return i <= std::numeric_limits<uint16_t>::max() ? i : 0;
        }

        if (status >= 0x80 && status < 0xF0)
            return std::min (length, (status & 0xE0) == 0xC0 ? 2 : 3); // program change, pressure: 2

        if (status >= 0x80 && status != 0xF7 && status != 0xFF)
            return std::min (length, juce::MidiMessage::getMessageLengthFromFirstByte (status));

        return 0;
    }

    juce::MidiBuffer& midi;
    int last = std::numeric_limits<int>::min();
    std::array<uint8_t, kStage> stage;
    int staged = 0;
};

} // namespace vlm
