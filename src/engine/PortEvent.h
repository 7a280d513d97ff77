#pragma once

#include <cstdint>
#include <type_traits>

namespace vlm
{

/** One timed MIDI 1.0 event for the port: a channel message, or one packet of at most six data
    bytes of a System Exclusive message. The packet fields map one to one onto a Universal MIDI
    Packet of type 3 (7-bit System Exclusive, two 32-bit words), which the send thread builds.

    Exactly 16 bytes, so that the port's ring and the hand-off arena hold them densely.
*/
struct PortEvent
{
    uint64_t timeNs = 0; ///< host time in nanoseconds
    uint8_t b0 = 0;      ///< channel message: status; packet: data byte 1
    uint8_t b1 = 0;      ///< channel message: first data byte (0 when absent); packet: data byte 2
    uint8_t b2 = 0;      ///< channel message: second data byte (0 when absent); packet: data byte 3
    uint8_t sysex = 0;   ///< 0 for a channel message; packet: 1 complete, 2 start, 3 continue, 4 end
    uint8_t count = 0;   ///< packet: valid data bytes, 0 to 6; channel message: 0
    uint8_t b3 = 0;      ///< packet: data byte 4; channel message: 0
    uint8_t b4 = 0;      ///< packet: data byte 5; channel message: 0
    uint8_t b5 = 0;      ///< packet: data byte 6; channel message: 0
};

static_assert (sizeof (PortEvent) == 16);
static_assert (std::is_trivially_copyable_v<PortEvent>);

/** The `sysex` field of a packet: where it stands in its System Exclusive message. */
namespace PacketStatus
{
inline constexpr uint8_t channelMessage = 0;
inline constexpr uint8_t complete = 1;
inline constexpr uint8_t start = 2;
inline constexpr uint8_t proceed = 3;
inline constexpr uint8_t end = 4;
} // namespace PacketStatus

/** The Universal MIDI Packet of an event, group 0: a channel message is one word of type 2
    (MIDI 1.0 channel voice); a System Exclusive packet two words of type 3 (7-bit data, status 0
    complete, 1 start, 2 continue, 3 end). Returns the word count. Pure; any thread.
*/
constexpr int umpWordsOf (const PortEvent& e, uint32_t (&words)[2]) noexcept
{
    if (e.sysex == PacketStatus::channelMessage)
    {
        words[0] = 0x20000000u | (uint32_t (e.b0) << 16) | (uint32_t (e.b1) << 8) | e.b2;
        return 1;
    }

    words[0] = 0x30000000u | (uint32_t ((e.sysex - 1) & 0xF) << 20) | (uint32_t (e.count & 7) << 16) |
               (uint32_t (e.b0) << 8) | e.b1;
    words[1] = (uint32_t (e.b2) << 24) | (uint32_t (e.b3) << 16) | (uint32_t (e.b4) << 8) | e.b5;
    return 2;
}

} // namespace vlm
