/*
 * Both public functions work over the ascending kChoosableDenominators table and keep no state.
 * nearestDenominator compares distances; stepDenominator turns d into a table index, through
 * landingPlace when d is not listed, then moves and clamps that index.
 */
#include "model/Denominators.h"

#include "model/ValueTexts.h"

#include <algorithm>
#include <cstdlib>

namespace vlm
{
namespace
{
constexpr int kLast = (int) kChoosableDenominators.size() - 1;

int placeOf (int32_t d)
{
    for (int i = 0; i <= kLast; ++i)
        if (kChoosableDenominators[(size_t) i] == d)
            return i;
    return -1;
}

/** Where a denominator off the list lands on its first step in the given direction. */
int landingPlace (int32_t d, bool up)
{
    if (d < 3)
        return 0;
    if (up)
    {
        for (int i = 0; i <= kLast; ++i)
            if (kChoosableDenominators[(size_t) i] >= d)
                return i;
        return kLast;
    }
    for (int i = kLast; i >= 0; --i)
        if (kChoosableDenominators[(size_t) i] < d)
            return i;
    return 0;
}
} // namespace

int32_t nearestDenominator (int64_t n)
{
    int32_t best = kChoosableDenominators.front();
    // The strict comparison over ascending entries leaves a tie with the smaller one.
    for (const auto d : kChoosableDenominators)
        if (std::llabs (n - d) < std::llabs (n - best))
            best = d;
    return best;
}

int32_t stepDenominator (int32_t d, int steps)
{
    if (steps == 0)
        return d;
    const bool up = steps > 0;
    int place = placeOf (d);
    int remaining = std::abs (steps);
    if (place < 0)
    {
        // From 5, two steps up land on 8 and then move to 16; one step down lands on 4 and stops
        // there.
        place = landingPlace (d, up);
        --remaining;
    }
    place = std::clamp (place + (up ? remaining : -remaining), 0, kLast);
    return kChoosableDenominators[(size_t) place];
}

} // namespace vlm
