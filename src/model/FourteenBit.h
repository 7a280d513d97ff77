#pragma once

namespace vlm
{

/** The 14-bit value of a 7-bit value v: v * 128 up to 64, above it 8192 + (v - 64) * 8191 / 63.
    So 64 lands on the 14-bit centre 8192 and 127 on exactly 16383: both halves of the range are
    covered, and a slot value of 127 reaches the top of a 14-bit control.

    Fractional input gives a fractional result (curve points are mapped before they are stepped);
    nothing is clamped. Pure; any thread.
*/
constexpr double fourteenBitValue (double value7) noexcept
{
    // Multiply before dividing so that 127 gives 16383 exactly, not a hair below it.
    return value7 <= 64.0 ? value7 * 128.0 : 8192.0 + (value7 - 64.0) * 8191.0 / 63.0;
}

/** The nearest whole 14-bit word of a whole 7-bit value (clamped to 0..127 first): 0 gives 0,
    64 gives 8192, 127 gives 16383. Pure; any thread.
*/
constexpr int fourteenBitWord (int value7) noexcept
{
    const int v = value7 < 0 ? 0 : (value7 > 127 ? 127 : value7);

    if (v <= 64)
        return v * 128;

    // round ((v - 64) * 8191 / 63) in integers: add half the divisor before dividing.
    return 8192 + ((v - 64) * 8191 * 2 + 63) / 126;
}

} // namespace vlm
