#pragma once

#include "engine/CcEvent.h"
#include "engine/PortEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** The MIDI 1.0 messages of one CcEvent, back to back: at most four channel messages, or one
    System Exclusive message of at most 15 bytes.
*/
struct EncodedMessages
{
    std::array<uint8_t, 16> bytes {};
    std::array<uint8_t, 4> lengths {}; ///< of each message, in sending order
    int count = 0;                     ///< messages, 1 to 4
};

/** Encodes one event with its kind's fixed recipe. Pure, allocation-free; any thread. */
EncodedMessages encodeMessages (const CcEvent& event) noexcept;

/** Calls sink (const uint8_t* bytes, int length) once for each MIDI message of the event, in
    sending order. The same recipe feeds the channel strip, the port and the hand-off.
    Pure, allocation-free (as long as the sink is); any thread.
*/
template <typename Sink>
void forEachMessage (const CcEvent& event, Sink&& sink)
{
    const auto encoded = encodeMessages (event);
    const uint8_t* bytes = encoded.bytes.data();

    for (int i = 0; i < encoded.count; ++i)
    {
        sink (bytes, static_cast<int> (encoded.lengths[static_cast<std::size_t> (i)]));
        bytes += encoded.lengths[static_cast<std::size_t> (i)];
    }
}

/** Bytes the event takes in a juce::MidiBuffer: each message's bytes plus 6 (the buffer's own
    per-event header). This is what the channel strip's byte budget counts. Inline: every message
    of a block is costed as it is made and again as it is written.
*/
inline int stripCost (const CcEvent& event) noexcept
{
    // Per kind: the bytes of every message plus 6 per message. Kinds 1 (14-bit CC) and 31
    // (program change) depend on the event.
    // clang-format off
    static constexpr std::array<uint8_t, 32> kCosts {
        9, 9, 9, 27, 36, 18, 17, 27, 9, 9, 21, 21, 19, 19, 19, 21,
        21, 19, 19, 19, 20, 9, 9, 36, 36, 27, 27, 36, 36, 36, 36, 8
    };
    // clang-format on

    if (event.kind > 31)
        return 9;

    if (event.kind == 1)
        return event.sendMsb ? 18 : 9;

    if (event.kind == 31)
        return 8 + ((event.nrpn & kSendBankMsb) != 0 ? 9 : 0) + ((event.nrpn & kSendBankLsb) != 0 ? 9 : 0);

    return kCosts[event.kind];
}

/** Cuts one MIDI message into timed port events: a channel message gives one event; a System
    Exclusive message (first byte F0, a final F7 dropped) gives packets of at most 6 data bytes.
    Returns the events written: 0 when `length` < 1, `room` <= 0, or the packets would not fit in
    `room` (nothing is written then). Pure; audio thread safe.
*/
int toPortEvents (const uint8_t* bytes, int length, uint64_t timeNs, PortEvent* out, int room) noexcept;

/** Room for the port events of one CcEvent; no event needs more than four. */
using PortEventGroup = std::array<PortEvent, 4>;

/** The port events of every message of the event, all stamped `timeNs`. Returns their number,
    or 0 when any message did not fit (the caller then drops the whole event). Pure; audio
    thread safe.
*/
int toPortEvents (const CcEvent& event, uint64_t timeNs, PortEventGroup& out) noexcept;

} // namespace vlm
