#pragma once

#include <cstdint>
#include <type_traits>

namespace vlm
{

/** One control message a voice sends: what the scheduler hands to the strip, the port and the
    hand-off. `kind` is a vlm::SlotMessage (0 to 31); any other value is sent as a plain CC.
*/
struct CcEvent
{
    int32_t sample = 0;   ///< position in the block (the channel strip's sample)
    uint8_t channel = 0;  ///< MIDI channel 0 to 15
    uint8_t number = 0;   ///< CC number, note, socket, source, program or console parameter
    uint8_t value = 0;    ///< 0 to 127; for the 14-bit kinds the upper seven bits of value14
    uint8_t kind = 0;     ///< vlm::SlotMessage
    uint16_t value14 = 0; ///< 0 to 16383 for the 14-bit kinds (1, 2, 4, 24); else equal to value
    bool sendMsb = true;  ///< kind 1 only: send the coarse controller too
    uint16_t nrpn = 0;    ///< second number 0 to 16383; for kind 31 the bank word
    uint8_t voice = 0;    ///< index 0 to 127 of the sending voice
};

static_assert (sizeof (CcEvent) == 16);
static_assert (std::is_trivially_copyable_v<CcEvent>);

/** Bank word of a program change (kind 31), held in `nrpn`: bits 0 to 6 bank LSB, 7 to 13 bank
    MSB; bit 14 asks for the LSB to be sent, bit 15 for the MSB.
*/
inline constexpr uint16_t kSendBankLsb = 0x4000;
inline constexpr uint16_t kSendBankMsb = 0x8000;

/** Kinds whose messages are on/off or one-shot actions: every one of them must arrive, so none is
    ever dropped in favour of a newer value of the same control.
*/
constexpr bool isSwitchKind (int kind) noexcept
{
    switch (kind)
    {
        case 5: case 6: case 7: case 9: case 11: case 12: case 13: case 16:
        case 17: case 20: case 21: case 23: case 26: case 29: case 30: case 31:
            return true;
        default:
            return false;
    }
}

} // namespace vlm
