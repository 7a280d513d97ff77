#pragma once

#include "consoles/DeskTable.h"

#include <cstdint>
#include <optional>

namespace vlm::desks
{

/** A user's choice of a console control: a strip row, an instance of it (from 1), a control
    row of that strip and, for sends and assignments, a target (from 1; 1 without targets).
    The banks are −1 except on a program change, where each is −1 (none) or 0..127. */
struct Pick
{
    int32_t strip = 0;
    int32_t number = 1;
    int32_t control = 0;
    int32_t target = 1;
    int32_t bankMsb = -1;
    int32_t bankLsb = -1;

    bool operator== (const Pick&) const = default;
};

/** What a slot stores for a control: message kind (a SlotMessage value, 31 for a program
    change), MIDI channel 1..16, the number of the first data byte and the second number.
    A number that is −1 tells the writer to leave that slot field unchanged. */
struct Target
{
    uint8_t kind = 0;
    int32_t channel = 1;
    int32_t ccOrNote = -1;
    int32_t nrpn = -1;

    bool operator== (const Target&) const = default;
};

/** Bit k set: a table-built control of kind k carries its wire number in `Target::nrpn`. */
inline constexpr uint32_t kNrpnKinds = 0xFF938CD8u;

constexpr bool carriesNumberInNrpn (int kind) noexcept
{
    return kind >= 0 && kind < 32 && ((kNrpnKinds >> kind) & 1u) != 0;
}

/** A control is table-built when it has a base or a numbers list; otherwise its wire
    number comes from its strip's `first` (the generic rule). */
constexpr bool isTableControl (const Control& control) noexcept
{
    return control.base >= 0 || control.numberCount > 0;
}

/** The bank word of a program change: 0x8000 + MSB × 128 when an MSB (0..127) is given,
    plus 0x4000 + LSB when an LSB is given; a bank of −1 adds nothing. */
constexpr int32_t bankWord (int bankMsb, int bankLsb) noexcept
{
    int32_t word = 0;

    if (bankMsb >= 0)
        word += 0x8000 + (bankMsb & 127) * 128;

    if (bankLsb >= 0)
        word += 0x4000 + (bankLsb & 127);

    return word;
}

/** The banks packed in a bank word, −1 where the word has none. */
constexpr int32_t bankMsbOf (int32_t word) noexcept
{
    return (word & 0x8000) != 0 ? (word >> 7) & 127 : -1;
}
constexpr int32_t bankLsbOf (int32_t word) noexcept
{
    return (word & 0x4000) != 0 ? word & 127 : -1;
}

/** Whether a pick names an existing strip, instance, control and target of the console, with
    banks only on a program change. Callers check this before targetOf, labels or writes. */
bool isValid (const Desk& desk, const Pick& pick) noexcept;

/** The strip and control rows of a valid pick. */
inline const Strip& stripOf (const Desk& desk, const Pick& pick) noexcept
{
    return desk.strips[pick.strip];
}
inline const Control& controlOf (const Desk& desk, const Pick& pick) noexcept
{
    return stripOf (desk, pick).controls[pick.control];
}

/** The target a valid pick sends to when the console listens on `consoleChannel` (for the
    CC picker's pseudo-console, the slot's own channel). Checks nothing; any thread; no
    allocation. */
Target targetOf (const Desk& desk, int consoleChannel, const Pick& pick) noexcept;

/** The first pick of the console (strips, then controls, then instances, then targets, each
    ascending) whose target equals the given one in the fields its kind uses; banks are −1.
    Empty when no control of the console matches. A linear scan; any thread; no allocation. */
std::optional<Pick> pickOf (const Desk& desk, int consoleChannel, SlotMessage kind, int channel, int ccOrNote,
                            int nrpn) noexcept;

inline std::optional<Pick> pickOf (const Desk& desk, int consoleChannel, const Target& target) noexcept
{
    return pickOf (desk, consoleChannel, static_cast<SlotMessage> (target.kind), target.channel, target.ccOrNote,
                   target.nrpn);
}

} // namespace vlm::desks
