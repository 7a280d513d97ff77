#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** Which voices may play a control, found without visiting every voice: the voices are filed in
    256 bins by a hash of their control key, one bit per voice. A bin can hold voices of other
    controls that hash alike, so a caller still compares each voice's own key; it never misses a
    voice filed under the key asked for.

    A mass start asks once per voice started whether another voice plays its control: with every
    voice visited that is 128 × 128 visits of large voices scattered over memory.

    Render thread only (the scheduler's); fixed size, nothing allocates.
*/
class VoicesByControl
{
public:
    using Mask = std::array<uint64_t, 2>;

    static constexpr std::size_t kBins = 256;

    static std::size_t binOf (uint64_t key) noexcept
    {
        // Fibonacci hashing: the top bits of the product mix every bit of the key.
        return static_cast<std::size_t> ((key * 0x9E3779B97F4A7C15ull) >> 56);
    }

    void add (uint64_t key, int voice) noexcept
    {
        auto& m = bins[binOf (key)];
        m[wordOf (voice)] |= bitOf (voice);
    }

    void remove (uint64_t key, int voice) noexcept
    {
        auto& m = bins[binOf (key)];
        m[wordOf (voice)] &= ~bitOf (voice);
    }

    /** Every voice filed under `key`, and perhaps a few of other keys. */
    const Mask& candidates (uint64_t key) const noexcept { return bins[binOf (key)]; }

    void clear() noexcept { bins = {}; }

private:
    static std::size_t wordOf (int voice) noexcept { return static_cast<std::size_t> ((voice >> 6) & 1); }
    static uint64_t bitOf (int voice) noexcept { return uint64_t { 1 } << (voice & 63); }

    std::array<Mask, kBins> bins {};
};

} // namespace vlm
