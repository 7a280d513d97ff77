#pragma once

#include "engine/CcEvent.h"
#include "model/Fields.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace vlm
{

/** Writes the MIDI 1.0 messages of one event with its kind's fixed recipe: at most four channel
    messages, or one System Exclusive message of at most 15 bytes. `out` takes each message's
    bytes in pieces (`add (std::initializer_list<uint8_t>)`) and is told where each ends
    (`endMessage()`). The one recipe of every kind: the encoded form (`encodeMessages`) and the
    strip's layout in the host's buffer (`bufferlayout::layOut`) both write through it.
    Pure, allocation-free; any thread. Always inlined: every message of every block is written
    through it, and only inlined into its writer do the recipe's pieces become plain stores.
*/
template <typename Out> [[gnu::always_inline]] inline void writeMessages (const CcEvent& e, Out& out) noexcept
{
    const auto message = [&] (std::initializer_list<uint8_t> bytes)
    {
        out.add (bytes);
        out.endMessage();
    };

    // The Allen & Heath System Exclusive header, up to the family byte: F0, manufacturer 00 00 1A,
    // then 50 and the family (10 for the dLive/SQ style messages, 12 for AHM), then 01 00.
    constexpr uint8_t kFamilyConsole = 0x10;
    constexpr uint8_t kFamilyAhm = 0x12;

    // One Allen & Heath message: header, the body bytes, F7.
    const auto console = [&] (uint8_t family, std::initializer_list<uint8_t> body)
    {
        out.add ({ 0xF0, 0x00, 0x00, 0x1A, 0x50, family, 0x01, 0x00 });
        out.add (body);
        out.add ({ 0xF7 });
        out.endMessage();
    };

    // The channel is masked so that a stray value can never turn into another status byte.
    const auto c = static_cast<uint8_t> (e.channel & 0x0F);
    const auto cc = static_cast<uint8_t> (0xB0 | c);

    // The bytes a kind takes from the event, each worked out only where a kind uses it: every
    // message of every block goes through here.
    const auto noteOn = [&] { return static_cast<uint8_t> (0x90 | c); };
    const auto n = [&] { return static_cast<uint8_t> (e.number & 0x7F); };
    const auto v = [&] { return static_cast<uint8_t> (e.value & 0x7F); };
    const auto coarse14 = [&] { return static_cast<uint8_t> ((e.value14 >> 7) & 0x7F); };
    const auto fine14 = [&] { return static_cast<uint8_t> (e.value14 & 0x7F); };
    const auto nh = [&] { return static_cast<uint8_t> ((e.nrpn >> 7) & 0x7F); };
    const auto nl = [&] { return static_cast<uint8_t> (e.nrpn & 0x7F); };
    const auto on = [&] { return e.value != 0; };
    const auto assign = [&] { return static_cast<uint8_t> ((on() ? 0x40 : 0x00) | (e.number & 0x3F)); };

    // Most console NRPNs select the parameter MSB first (CC 99, then CC 98); Yamaha wants LSB first.
    const auto nrpnSelect = [&]
    {
        message ({ cc, 0x63, nh() });
        message ({ cc, 0x62, nl() });
    };
    const auto yamahaSelect = [&]
    {
        message ({ cc, 0x62, nl() });
        message ({ cc, 0x63, nh() });
    };

    const auto kind = e.kind <= 31 ? static_cast<SlotMessage> (e.kind) : SlotMessage::cc;

    switch (kind)
    {
    case SlotMessage::cc:
    case SlotMessage::consoleCc:
        message ({ cc, n(), v() });
        break;

    case SlotMessage::cc14:
        if (e.sendMsb)
            message ({ cc, n(), coarse14() });

        message ({ cc, static_cast<uint8_t> ((e.number + 32) & 0x7F), fine14() });
        break;

    case SlotMessage::pitchBend:
        message ({ static_cast<uint8_t> (0xE0 | c), fine14(), coarse14() });
        break;

    case SlotMessage::nrpn:
        nrpnSelect();
        message ({ cc, 0x06, v() });
        break;

    case SlotMessage::nrpn14:
        nrpnSelect();
        message ({ cc, 0x06, v() });
        message ({ cc, 0x26, fine14() });
        break;

    case SlotMessage::mute:
        // A note-on with velocity 7F (on) or 3F (off), then its release.
        message ({ noteOn(), n(), static_cast<uint8_t> (on() ? 0x7F : 0x3F) });
        message ({ noteOn(), n(), 0x00 });
        break;

    case SlotMessage::sceneRecall:
        message ({ cc, 0x00, nh() });
        message ({ static_cast<uint8_t> (0xC0 | c), nl() });
        break;

    case SlotMessage::dcaAssign:
        nrpnSelect();
        message ({ cc, 0x06, assign() });
        break;

    case SlotMessage::socketGain:
        message ({ static_cast<uint8_t> (0xE0 | c), n(), v() });
        break;

    case SlotMessage::mixSelect:
        message ({ static_cast<uint8_t> (0xA0 | c), n(), static_cast<uint8_t> (on() ? 0x01 : 0x00) });
        break;

    case SlotMessage::sendLevel:
        console (kFamilyConsole, { c, 0x0D, n(), nh(), nl(), v() });
        break;

    case SlotMessage::groupAssign:
        console (kFamilyConsole, { c, 0x0E, n(), nh(), nl(), static_cast<uint8_t> (on() ? 0x7F : 0x3F) });
        break;

    case SlotMessage::pad:
        console (kFamilyConsole, { c, 0x09, n(), static_cast<uint8_t> (on() ? 0x7F : 0x00) });
        break;

    case SlotMessage::phantom48V:
        console (kFamilyConsole, { c, 0x0C, n(), static_cast<uint8_t> (on() ? 0x7F : 0x00) });
        break;

    case SlotMessage::color:
        console (kFamilyConsole, { c, 0x06, n(), std::min<uint8_t> (e.value, 7) });
        break;

    case SlotMessage::ahmSendLevel:
        console (kFamilyAhm, { c, 0x02, n(), nh(), nl(), v() });
        break;

    case SlotMessage::ahmSendMute:
        console (kFamilyAhm, { c, 0x03, n(), nh(), nl(), static_cast<uint8_t> (on() ? 0x7F : 0x3F) });
        break;

    case SlotMessage::ahmPlayback:
        console (kFamilyAhm, { 0x00, 0x06, nl(), n() });
        break;

    case SlotMessage::ahmZoneSource:
        console (kFamilyAhm, { 0x00, 0x08, n(), std::min<uint8_t> (e.value, 19) });
        break;

    case SlotMessage::ahmRoomSource:
        console (kFamilyAhm, { 0x00, 0x0D, n(), std::min<uint8_t> (e.value, 19) });
        break;

    case SlotMessage::ahmDivider:
        console (kFamilyAhm, { 0x00, 0x0E, n(), nl(), static_cast<uint8_t> (on() ? 0x7F : 0x00) });
        break;

    case SlotMessage::ccSwitch:
        message ({ cc, n(), static_cast<uint8_t> (on() ? nl() : 0x00) });
        break;

    case SlotMessage::nrpn14Switch:
        nrpnSelect();
        message ({ cc, 0x06, 0x00 });
        message ({ cc, 0x26, static_cast<uint8_t> (on() ? 0x01 : 0x00) });
        break;

    case SlotMessage::yamahaLevel:
        // Only bits 4 to 6 of the fine byte: the console's level steps are multiples of 16.
        yamahaSelect();
        message ({ cc, 0x06, coarse14() });
        message ({ cc, 0x26, static_cast<uint8_t> (e.value14 & 0x70) });
        break;

    case SlotMessage::yamahaValue:
        yamahaSelect();
        message ({ cc, 0x06, v() });
        break;

    case SlotMessage::yamahaOn:
        yamahaSelect();
        message ({ cc, 0x06, static_cast<uint8_t> (on() ? 0x7F : 0x00) });
        break;

    case SlotMessage::quNrpn:
    case SlotMessage::quPan:
        nrpnSelect();
        message ({ cc, 0x06, v() });
        message ({ cc, 0x26, n() });
        break;

    case SlotMessage::quSwitch:
        nrpnSelect();
        message ({ cc, 0x06, static_cast<uint8_t> (on() ? 0x01 : 0x00) });
        message ({ cc, 0x26, n() });
        break;

    case SlotMessage::quAssign:
        nrpnSelect();
        message ({ cc, 0x06, assign() });
        message ({ cc, 0x26, 0x07 });
        break;

    case SlotMessage::programChange:
        if ((e.nrpn & kSendBankMsb) != 0)
            message ({ cc, 0x00, nh() });

        if ((e.nrpn & kSendBankLsb) != 0)
            message ({ cc, 0x20, nl() });

        message ({ static_cast<uint8_t> (0xC0 | c), n() });
        break;
    }
}

} // namespace vlm
