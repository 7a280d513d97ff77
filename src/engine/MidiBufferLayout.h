#pragma once

#include "engine/CcEvent.h"
#include "engine/MessageRecipe.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace vlm
{

/** The messages of one CcEvent laid out exactly as juce::MidiBuffer holds them after addEvent:
    per message its sample (int32), its size (uint16) and its bytes. The strip writes events this
    way straight into its stage, through the kinds' one recipe, instead of encoding each event
    and adding its messages one by one. Pure, allocation-free; any thread.
*/
namespace bufferlayout
{
/** The most bytes one event takes: four channel messages of 3 bytes, 6 bytes of header each. */
inline constexpr int kMaxEventBytes = 36;

/** Takes the recipe's messages into the buffer's layout, all at one sample. The recipe's
    messages are whole (a channel message has its status's length, a System Exclusive one ends at
    its only F7), so addEvent would keep all of their bytes.
*/
class Writer
{
public:
    Writer (uint8_t* out, int32_t sample) noexcept
        : first (out)
        , message (out)
        , at (sample)
    {
    }

    void add (std::initializer_list<uint8_t> bytes) noexcept
    {
        for (auto b : bytes)
            message[kHeader + length++] = b;
    }

    void endMessage() noexcept
    {
        juce::writeUnaligned<int32_t> (message, at);
        juce::writeUnaligned<uint16_t> (message + 4, static_cast<uint16_t> (length));
        message += kHeader + length;
        length = 0;
    }

    /** The bytes of the messages ended so far. */
    int written() const noexcept { return static_cast<int> (message - first); }

private:
    static constexpr int kHeader = 6;

    uint8_t* first;
    uint8_t* message; // where the message being written starts: its header
    int length = 0;   // its bytes so far
    int32_t at;
};

/** Writes the event's messages at `out`, all at `sample`, and returns the bytes written: its
    strip cost, at most kMaxEventBytes.
*/
inline int layOut (const CcEvent& e, int32_t sample, uint8_t* out) noexcept
{
    Writer writer (out, sample);
    writeMessages (e, writer);
    return writer.written();
}
} // namespace bufferlayout

} // namespace vlm
