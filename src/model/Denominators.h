#pragma once

#include <cstdint>

/** Moving a time signature's denominator over the choosable ones (2, 4, 8, 16, 32, 64). Pure: any
    thread, no allocation. */
namespace vlm
{

/** The choosable denominator nearest to n; on a tie the smaller one, so 3 gives 2, 6 gives 4 and
    48 gives 32. Anything below 3 gives 2. */
int32_t nearestDenominator (int64_t n);

/** The choosable denominator `steps` places from d (up for a positive count), held at 2 and 64.
    A d that is not choosable first lands on the list: the first choosable one not below it when
    going up, the one below it when going down, and 2 for anything under 3; that landing counts
    as the first step. No steps give d unchanged. */
int32_t stepDenominator (int32_t d, int steps);

} // namespace vlm
