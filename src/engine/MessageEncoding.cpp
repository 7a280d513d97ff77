#include "engine/MessageEncoding.h"

#include "processor/Fields.h"

#include <algorithm>
#include <initializer_list>

namespace vlm
{
namespace
{
// The Allen & Heath System Exclusive header, up to the family byte: F0, manufacturer 00 00 1A,
// then 50 and the family (10 for the dLive/SQ style messages, 12 for AHM), then 01 00.
constexpr uint8_t kFamilyConsole = 0x10;
constexpr uint8_t kFamilyAhm = 0x12;

/** Appends messages to an EncodedMessages; never more than its 16 bytes and 4 messages. */
class Recipe
{
public:
    explicit Recipe (EncodedMessages& target) noexcept : out (target) {}

    void message (std::initializer_list<uint8_t> bytes) noexcept
    {
        for (auto b : bytes)
            out.bytes[(size_t) size++] = b;

        out.lengths[(size_t) out.count++] = static_cast<uint8_t> (bytes.size());
    }

    /** One Allen & Heath message: header, the body bytes, F7. */
    void console (uint8_t family, std::initializer_list<uint8_t> body) noexcept
    {
        const int first = size;

        for (auto b : { uint8_t (0xF0), uint8_t (0x00), uint8_t (0x00), uint8_t (0x1A), uint8_t (0x50), family,
                        uint8_t (0x01), uint8_t (0x00) })
            out.bytes[(size_t) size++] = b;

        for (auto b : body)
            out.bytes[(size_t) size++] = b;

        out.bytes[(size_t) size++] = 0xF7;
        out.lengths[(size_t) out.count++] = static_cast<uint8_t> (size - first);
    }

private:
    EncodedMessages& out;
    int size = 0;
};

} // namespace

EncodedMessages encodeMessages (const CcEvent& e) noexcept
{
    EncodedMessages encoded;
    Recipe r (encoded);

    // The channel is masked so that a stray value can never turn into another status byte.
    const auto c = static_cast<uint8_t> (e.channel & 0x0F);
    const auto cc = static_cast<uint8_t> (0xB0 | c);
    const auto noteOn = static_cast<uint8_t> (0x90 | c);
    const auto n = static_cast<uint8_t> (e.number & 0x7F);
    const auto v = static_cast<uint8_t> (e.value & 0x7F);
    const auto coarse14 = static_cast<uint8_t> ((e.value14 >> 7) & 0x7F);
    const auto fine14 = static_cast<uint8_t> (e.value14 & 0x7F);
    const auto nh = static_cast<uint8_t> ((e.nrpn >> 7) & 0x7F);
    const auto nl = static_cast<uint8_t> (e.nrpn & 0x7F);
    const bool on = e.value != 0;
    const auto assign = static_cast<uint8_t> ((on ? 0x40 : 0x00) | (e.number & 0x3F));

    // Most console NRPNs select the parameter MSB first (CC 99, then CC 98); Yamaha wants LSB first.
    const auto nrpnSelect = [&] { r.message ({ cc, 0x63, nh }); r.message ({ cc, 0x62, nl }); };
    const auto yamahaSelect = [&] { r.message ({ cc, 0x62, nl }); r.message ({ cc, 0x63, nh }); };

    const auto kind = e.kind <= 31 ? static_cast<SlotMessage> (e.kind) : SlotMessage::cc;

    switch (kind)
    {
        case SlotMessage::cc:
        case SlotMessage::consoleCc:
            r.message ({ cc, n, v });
            break;

        case SlotMessage::cc14:
            if (e.sendMsb)
                r.message ({ cc, n, coarse14 });

            r.message ({ cc, static_cast<uint8_t> ((e.number + 32) & 0x7F), fine14 });
            break;

        case SlotMessage::pitchBend:
            r.message ({ static_cast<uint8_t> (0xE0 | c), fine14, coarse14 });
            break;

        case SlotMessage::nrpn:
            nrpnSelect();
            r.message ({ cc, 0x06, v });
            break;

        case SlotMessage::nrpn14:
            nrpnSelect();
            r.message ({ cc, 0x06, v });
            r.message ({ cc, 0x26, fine14 });
            break;

        case SlotMessage::mute:
            // A note-on with velocity 7F (on) or 3F (off), then its release.
            r.message ({ noteOn, n, static_cast<uint8_t> (on ? 0x7F : 0x3F) });
            r.message ({ noteOn, n, 0x00 });
            break;

        case SlotMessage::sceneRecall:
            r.message ({ cc, 0x00, nh });
            r.message ({ static_cast<uint8_t> (0xC0 | c), nl });
            break;

        case SlotMessage::dcaAssign:
            nrpnSelect();
            r.message ({ cc, 0x06, assign });
            break;

        case SlotMessage::socketGain:
            r.message ({ static_cast<uint8_t> (0xE0 | c), n, v });
            break;

        case SlotMessage::mixSelect:
            r.message ({ static_cast<uint8_t> (0xA0 | c), n, static_cast<uint8_t> (on ? 0x01 : 0x00) });
            break;

        case SlotMessage::sendLevel:
            r.console (kFamilyConsole, { c, 0x0D, n, nh, nl, v });
            break;

        case SlotMessage::groupAssign:
            r.console (kFamilyConsole, { c, 0x0E, n, nh, nl, static_cast<uint8_t> (on ? 0x7F : 0x3F) });
            break;

        case SlotMessage::pad:
            r.console (kFamilyConsole, { c, 0x09, n, static_cast<uint8_t> (on ? 0x7F : 0x00) });
            break;

        case SlotMessage::phantom48V:
            r.console (kFamilyConsole, { c, 0x0C, n, static_cast<uint8_t> (on ? 0x7F : 0x00) });
            break;

        case SlotMessage::color:
            r.console (kFamilyConsole, { c, 0x06, n, std::min<uint8_t> (e.value, 7) });
            break;

        case SlotMessage::ahmSendLevel:
            r.console (kFamilyAhm, { c, 0x02, n, nh, nl, v });
            break;

        case SlotMessage::ahmSendMute:
            r.console (kFamilyAhm, { c, 0x03, n, nh, nl, static_cast<uint8_t> (on ? 0x7F : 0x3F) });
            break;

        case SlotMessage::ahmPlayback:
            r.console (kFamilyAhm, { 0x00, 0x06, nl, n });
            break;

        case SlotMessage::ahmZoneSource:
            r.console (kFamilyAhm, { 0x00, 0x08, n, std::min<uint8_t> (e.value, 19) });
            break;

        case SlotMessage::ahmRoomSource:
            r.console (kFamilyAhm, { 0x00, 0x0D, n, std::min<uint8_t> (e.value, 19) });
            break;

        case SlotMessage::ahmDivider:
            r.console (kFamilyAhm, { 0x00, 0x0E, n, nl, static_cast<uint8_t> (on ? 0x7F : 0x00) });
            break;

        case SlotMessage::ccSwitch:
            r.message ({ cc, n, static_cast<uint8_t> (on ? nl : 0x00) });
            break;

        case SlotMessage::nrpn14Switch:
            nrpnSelect();
            r.message ({ cc, 0x06, 0x00 });
            r.message ({ cc, 0x26, static_cast<uint8_t> (on ? 0x01 : 0x00) });
            break;

        case SlotMessage::yamahaLevel:
            // Only bits 4 to 6 of the fine byte: the console's level steps are multiples of 16.
            yamahaSelect();
            r.message ({ cc, 0x06, coarse14 });
            r.message ({ cc, 0x26, static_cast<uint8_t> (e.value14 & 0x70) });
            break;

        case SlotMessage::yamahaValue:
            yamahaSelect();
            r.message ({ cc, 0x06, v });
            break;

        case SlotMessage::yamahaOn:
            yamahaSelect();
            r.message ({ cc, 0x06, static_cast<uint8_t> (on ? 0x7F : 0x00) });
            break;

        case SlotMessage::quNrpn:
        case SlotMessage::quPan:
            nrpnSelect();
            r.message ({ cc, 0x06, v });
            r.message ({ cc, 0x26, n });
            break;

        case SlotMessage::quSwitch:
            nrpnSelect();
            r.message ({ cc, 0x06, static_cast<uint8_t> (on ? 0x01 : 0x00) });
            r.message ({ cc, 0x26, n });
            break;

        case SlotMessage::quAssign:
            nrpnSelect();
            r.message ({ cc, 0x06, assign });
            r.message ({ cc, 0x26, 0x07 });
            break;

        case SlotMessage::programChange:
            if ((e.nrpn & kSendBankMsb) != 0)
                r.message ({ cc, 0x00, nh });

            if ((e.nrpn & kSendBankLsb) != 0)
                r.message ({ cc, 0x20, nl });

            r.message ({ static_cast<uint8_t> (0xC0 | c), n });
            break;
    }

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
        e.b1 = length >= 2 ? bytes[1] : uint8_t (0);
        e.b2 = length >= 3 ? bytes[2] : uint8_t (0);
        return 1;
    }

    const uint8_t* payload = bytes + 1;
    const int payloadSize = length - 1 - ((length >= 2 && bytes[length - 1] == 0xF7) ? 1 : 0);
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

    forEachMessage (event, [&] (const uint8_t* bytes, int length)
    {
        const int room = static_cast<int> (out.size()) - total;
        const int written = room > 0 ? toPortEvents (bytes, length, timeNs, out.data() + total, room) : 0;

        if (written == 0)
            ok = false;

        total += written;
    });

    return ok ? total : 0;
}

} // namespace vlm
