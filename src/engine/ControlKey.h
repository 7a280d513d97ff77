#pragma once

#include "engine/CcEvent.h"

#include <cstdint>

namespace vlm
{

/** Kinds whose values run 0 to 16383: 14-bit CC, pitch bend, 14-bit NRPN and Yamaha Level. */
constexpr bool isFourteenBitKind (int kind) noexcept
{
    return kind == 1 || kind == 2 || kind == 4 || kind == 24;
}

/** Kinds whose every level in range is a value of its own: CC, 14-bit CC, pitch bend, NRPN and
    14-bit NRPN (a Yamaha Level sends one value per 16 levels).
*/
constexpr bool countsSteps (int kind) noexcept
{
    return kind >= 0 && kind <= 4;
}

/** Kinds that fire once per switch-on and never send an "off": Scene Recall, AHM Playback and
    program change.
*/
constexpr bool isOneShotKind (int kind) noexcept
{
    return kind == 6 || kind == 17 || kind == 31;
}

/** The largest second number a kind carries: 16383, or 65535 for a program change's bank word. */
constexpr int maxSecondNumber (int kind) noexcept
{
    return kind == 31 ? 65535 : 16383;
}

/** The identity of one control of one receiver, the same for a voice and for the events it sends:
    two voices with equal keys fight over one fader. `channel` is 1 to 16, `number` 0 to 127 and
    `second` 0 to 16383 (0 to 65535 for kind 31); all are clamped. Kinds outside 0 to 31 count as
    plain CC. Pure; any thread.
*/
constexpr uint64_t controlKeyOf (int kind, int channel, int number, int second) noexcept
{
    const auto k = (kind < 0 || kind > 31) ? 0 : kind;
    const auto c = static_cast<uint64_t> ((channel < 1 ? 1 : (channel > 16 ? 16 : channel)) - 1);
    const auto n = static_cast<uint64_t> (number < 0 ? 0 : (number > 127 ? 127 : number));
    const auto top = maxSecondNumber (k);
    const auto s = static_cast<uint64_t> (second < 0 ? 0 : (second > top ? top : second));

    if (k == 0 || k == 1)
        return (uint64_t { 3 } << 40) | (c << 24) | n;

    if (k == 2)
        return (uint64_t { 1 } << 40) | (c << 24);

    if (k == 3 || k == 4)
        return (uint64_t { 2 } << 40) | (c << 24) | s;

    auto key = (static_cast<uint64_t> (k) << 32) | (c << 24);

    if (k < 23 || k > 26)
        key |= n << 16;

    switch (k)
    {
    case 6:
    case 7:
    case 10:
    case 11:
    case 15:
    case 16:
    case 17:
    case 20:
    case 21:
        key |= s;
        break;
    default:
        if (k >= 23)
            key |= s;
        break;
    }

    return key;
}

/** The control key of an event: the key of the voice that sent it. */
constexpr uint64_t controlKeyOf (const CcEvent& e) noexcept
{
    return controlKeyOf (e.kind, (e.channel & 0x0F) + 1, e.number, e.nrpn);
}

} // namespace vlm
