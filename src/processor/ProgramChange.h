#pragma once

#include <cstdint>

namespace vlm
{

/** A program change with optional bank select. A bank of -1 is not sent. */
struct ProgramChange
{
    int32_t program = 0;  // 0 to 127
    int32_t bankMsb = -1; // 0 to 127, or -1
    int32_t bankLsb = -1; // 0 to 127, or -1

    bool operator== (const ProgramChange&) const = default;
};

/** A program change has no Message value of its own; a slot holds one in six ordinary fields:
    Message 6 and CC Number 127 mark it, Curve 0 to 3 keeps it apart from a real drawn scene
    recall, Start Value carries the program's low six bits, End Value its seventh bit and the two
    bank flags, NRPN Number the two banks. */
namespace programFields
{
inline constexpr int32_t kMessage = 6;
inline constexpr int32_t kCcNumber = 127;

/** Whether rounded field values hold the program-change combination. */
constexpr bool holds (int32_t message, int32_t cc, int32_t curve, int32_t start, int32_t end) noexcept
{
    return message == kMessage && cc == kCcNumber && curve >= 0 && curve <= 3 && start >= 0 && start <= 63 &&
           end >= 0 && end <= 7;
}

constexpr int32_t startOf (const ProgramChange& pc) noexcept
{
    return pc.program & 63;
}

constexpr int32_t endOf (const ProgramChange& pc) noexcept
{
    return ((pc.program >> 6) & 1) + (pc.bankMsb >= 0 ? 2 : 0) + (pc.bankLsb >= 0 ? 4 : 0);
}

constexpr int32_t nrpnOf (const ProgramChange& pc) noexcept
{
    return (pc.bankMsb >= 0 ? (pc.bankMsb & 127) << 7 : 0) + (pc.bankLsb >= 0 ? pc.bankLsb & 127 : 0);
}

/** The program a console target of kind 31 names: its number and its bank word. */
constexpr ProgramChange fromBankWord (int32_t ccOrNote, int32_t word) noexcept
{
    return { ccOrNote & 127, (word & 0x8000) != 0 ? (word >> 7) & 127 : -1, (word & 0x4000) != 0 ? word & 127 : -1 };
}
} // namespace programFields

} // namespace vlm
