#pragma once

#include "engine/CcEvent.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace vlm
{

/** The messages of one CcEvent laid out exactly as juce::MidiBuffer holds them after addEvent:
    per message its sample (int32), its size (uint16) and its bytes. The strip writes the
    common continuous kinds this way straight into its stage instead of encoding each message
    and adding it on its own; every other kind takes the general recipe and is laid out from it.
    Pure, allocation-free; any thread.
*/
namespace bufferlayout
{
/** The most bytes one event takes: four channel messages of 3 bytes, 6 bytes of header each. */
inline constexpr int kMaxEventBytes = 36;

/** One three-byte channel message. */
inline uint8_t* channelMessage (uint8_t* d, int32_t sample, uint8_t status, uint8_t a, uint8_t b) noexcept
{
    juce::writeUnaligned<int32_t> (d, sample);
    juce::writeUnaligned<uint16_t> (d + 4, uint16_t (3));
    d[6] = status;
    d[7] = a;
    d[8] = b;
    return d + 9;
}

/** The kinds that the recipe writes message by message; `layOut` sends them here. */
int layOutByRecipe (const CcEvent& e, int32_t sample, uint8_t* out) noexcept;

/** Writes the event's messages at `out`, all at `sample`, and returns the bytes written: its
    strip cost, at most kMaxEventBytes. Kind 1 sends its coarse message only when `sendMsb`.
*/
inline int layOut (const CcEvent& e, int32_t sample, uint8_t* out) noexcept
{
    // The channel is masked so that a stray value can never turn into another status byte.
    const auto cc = static_cast<uint8_t> (0xB0 | (e.channel & 0x0F));
    uint8_t* d = out;

    switch (e.kind)
    {
    case 0:  // CC
    case 22: // Console CC
        d = channelMessage (d, sample, cc, e.number & 0x7F, e.value & 0x7F);
        break;

    case 1: // 14-bit CC
        if (e.sendMsb)
            d = channelMessage (d, sample, cc, e.number & 0x7F, (e.value14 >> 7) & 0x7F);

        d = channelMessage (d, sample, cc, (e.number + 32) & 0x7F, e.value14 & 0x7F);
        break;

    case 2: // pitch bend: the fine part first
        d = channelMessage (d, sample, static_cast<uint8_t> (0xE0 | (e.channel & 0x0F)), e.value14 & 0x7F,
                            (e.value14 >> 7) & 0x7F);
        break;

    case 3: // NRPN, parameter MSB first
    case 4: // 14-bit NRPN
        d = channelMessage (d, sample, cc, 0x63, (e.nrpn >> 7) & 0x7F);
        d = channelMessage (d, sample, cc, 0x62, e.nrpn & 0x7F);
        d = channelMessage (d, sample, cc, 0x06, e.value & 0x7F);

        if (e.kind == 4)
            d = channelMessage (d, sample, cc, 0x26, e.value14 & 0x7F);
        break;

    case 24: // Yamaha level: parameter LSB first, only bits 4 to 6 of the fine byte
        d = channelMessage (d, sample, cc, 0x62, e.nrpn & 0x7F);
        d = channelMessage (d, sample, cc, 0x63, (e.nrpn >> 7) & 0x7F);
        d = channelMessage (d, sample, cc, 0x06, (e.value14 >> 7) & 0x7F);
        d = channelMessage (d, sample, cc, 0x26, e.value14 & 0x70);
        break;

    default:
        return layOutByRecipe (e, sample, out);
    }

    return static_cast<int> (d - out);
}
} // namespace bufferlayout

} // namespace vlm
