/*
 * Checks how a typed number or a number of steps becomes one of the choosable denominators, the
 * powers of two from 2 to 64. Both functions hold at the ends of that list.
 */
#include "model/Denominators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST (Denominators, NearestKeepsTheSmallerOnATie)
{
    // A tie lies halfway: 48 is 16 away from both 32 and 64 and gives 32, while 49 is nearer to
    // 64. The extremes are halved, so their distance to a denominator still fits in int64_t.
    const struct
    {
        int64_t typed;
        int32_t expected;
    } cases[] = {
        { std::numeric_limits<int64_t>::min() / 2, 2 },
        { -5, 2 },
        { 0, 2 },
        { 1, 2 },
        { 2, 2 },
        { 3, 2 },
        { 4, 4 },
        { 5, 4 },
        { 6, 4 },
        { 7, 8 },
        { 12, 8 },
        { 13, 16 },
        { 24, 16 },
        { 25, 32 },
        { 47, 32 },
        { 48, 32 },
        { 49, 64 },
        { 64, 64 },
        { 99999, 64 },
        { std::numeric_limits<int64_t>::max() / 2, 64 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::nearestDenominator (c.typed), c.expected) << c.typed;
}

TEST (Denominators, StepsMoveOnePlaceAndHoldAtTheEnds)
{
    // From 12, two steps up go to 16 and then 32. Zero steps return the value untouched, even one
    // off the list.
    const struct
    {
        int32_t from;
        int steps;
        int32_t expected;
    } cases[] = {
        { 4, 0, 4 },
        { 4, 1, 8 },
        { 4, 2, 16 },
        { 4, -1, 2 },
        { 4, -2, 2 },
        { 2, -1, 2 },
        { 64, 1, 64 },
        { 32, 1, 64 },
        { 32, 9, 64 },
        { 64, -5, 2 },
        { 2, 5, 64 },
        { 16, -3, 2 },
        { 8, -1, 4 },
        // 1 is in the signature table but not choosable: the first step lands on 2 either way.
        { 1, 1, 2 },
        { 1, -1, 2 },
        { 1, 2, 4 },
        { 1, -3, 2 },
        { 1, 0, 1 },
        // Values off the list land above when going up, below when going down.
        { 3, 1, 4 },
        { 3, -1, 2 },
        { 12, 1, 16 },
        { 12, -1, 8 },
        { 12, 2, 32 },
        { 100, 1, 64 },
        { 100, -1, 64 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::stepDenominator (c.from, c.steps), c.expected) << c.from << " by " << c.steps;
}
