/*
 * Turns one event into MIDI bytes and cuts MIDI bytes into port events. `encodeMessages` runs the
 * shared recipe into an `Encoder`, which appends bytes and notes a length at each message end. The
 * group form of `toPortEvents` walks those messages and hands each to the byte form with the room
 * still left, so the port events lie in sending order.
 */
#include "engine/MessageEncoding.h"

#include "engine/MessageRecipe.h"

namespace vlm
{
namespace
{
/** Collects the recipe's messages in an EncodedMessages; never more than its 16 bytes and 4
    messages. */
class Encoder
{
public:
    explicit Encoder (EncodedMessages& target) noexcept
        : out (target)
    {
    }

    void add (std::initializer_list<uint8_t> bytes) noexcept
    {
        for (auto b : bytes)
            out.bytes[(size_t) size++] = b;
    }

    void endMessage() noexcept
    {
        // The length spans every `add` since the previous end: pieces of 8, 6 and 1 bytes make one
        // message of 15.
        out.lengths[(size_t) out.count++] = static_cast<uint8_t> (size - first);
        first = size;
    }

private:
    EncodedMessages& out;
    int size = 0, first = 0;
};
} // namespace

EncodedMessages encodeMessages (const CcEvent& e) noexcept
{
    EncodedMessages encoded;
    Encoder encoder (encoded);
    writeMessages (e, encoder);
    return encoded;
}

int toPortEvents (const uint8_t* bytes, int length, uint64_t timeNs, PortEvent* out, int room) noexcept
{
    if (bytes == nullptr || out == nullptr || length < 1 || room <= 0)
        return 0;

    if (bytes[0] != 0xF0)
    {
        PortEvent& e = out[0];
        e = PortEvent {};
        e.timeNs = timeNs;
        e.b0 = bytes[0];
        // Bytes the message lacks become 0, as `b2` does for a two-byte program change.
        e.b1 = length >= 2 ? bytes[1] : uint8_t (0);
        e.b2 = length >= 3 ? bytes[2] : uint8_t (0);
        return 1;
    }

    const uint8_t* payload = bytes + 1;
    const int payloadSize = length - 1 - ((length >= 2 && bytes[length - 1] == 0xF7) ? 1 : 0);
    // Rounds up: 15 bytes with F0 and F7 leave a payload of 13, sent as packets of 6, 6 and 1. An
    // empty payload still takes one packet, with a count of 0.
    const int packets = payloadSize <= 6 ? 1 : (payloadSize + 5) / 6;

    if (packets > room)
        return 0;

    for (int i = 0; i < packets; ++i)
    {
        const int first = i * 6;
        const int carried = std::min (6, payloadSize - first);
        uint8_t data[6] {};

        for (int j = 0; j < carried; ++j)
            data[j] = payload[first + j];

        PortEvent& e = out[i];
        e.timeNs = timeNs;
        e.b0 = data[0];
        e.b1 = data[1];
        e.b2 = data[2];
        e.b3 = data[3];
        e.b4 = data[4];
        e.b5 = data[5];
        e.count = static_cast<uint8_t> (carried);

        if (packets == 1)
            e.sysex = PacketStatus::complete;
        else if (i == 0)
            e.sysex = PacketStatus::start;
        else if (i == packets - 1)
            e.sysex = PacketStatus::end;
        else
            e.sysex = PacketStatus::proceed;
    }

    return packets;
}

int toPortEvents (const CcEvent& event, uint64_t timeNs, PortEventGroup& out) noexcept
{
    int total = 0;
    bool ok = true;

    forEachMessage (event,
                    [&] (const uint8_t* bytes, int length)
                    {
                        const int room = static_cast<int> (out.size()) - total;
                        const int written =
                            room > 0 ? toPortEvents (bytes, length, timeNs, out.data() + total, room) : 0;

                        if (written == 0)
                            ok = false;

                        total += written;
                    });

    // One message that does not fit makes the result 0, even though `out` may already hold events
    // of the others.
    return ok ? total : 0;
}

} // namespace vlm
