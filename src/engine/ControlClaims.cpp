/*
 * Finds or creates a control's entry in a lock-free hash table with linear probing.
 */
#include "engine/ControlClaims.h"

namespace vlm
{

int ControlClaims::find (uint64_t claimKey) noexcept
{
    if (claimKey == 0)
        return -1;

    // The shift keeps the top 13 bits, 0 to 8191, which matches kEntries.
    const auto home = (int) ((claimKey * 0x9E3779B97F4A7C15ull) >> 51);

    for (int probe = 0; probe < kMaxProbes; ++probe)
    {
        const int i = (home + probe) & (kEntries - 1);
        auto& key = entries[(size_t) i].key;
        auto seen = key.load (std::memory_order_acquire);

        if (seen == claimKey)
            return i;

        if (seen == 0)
        {
            // On failure `seen` receives the key that got there first.
            if (key.compare_exchange_strong (seen, claimKey, std::memory_order_acq_rel))
                return i;

            if (seen == claimKey)
                return i; // another thread keyed it for the same control
        }
    }
    return -1;
}

} // namespace vlm
