/*
 * Checks a map between position 0..1 and elapsed time, built from knots that each give a rate at
 * the start, middle and end of the piece up to the next knot. finish() has to accept the knots
 * first: it validates them and fills in the elapsed times. After that timeAt() integrates the rate
 * up to a position and positionAt() searches for the position of a given time, starting from a
 * hint that the caller keeps between lookups.
 */
#include "engine/ClipTimeMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

using fwk::dsp::ClipTimeMap;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct K
{
    double x, r0, r1, r2;
};

ClipTimeMap mapOf (std::initializer_list<K> knots)
{
    ClipTimeMap map;

    // The last value of each knot starts at 0, and finish() has to run before any elapsed time is
    // read. The list must not hold more than kMaxKnots entries.
    for (const auto& k : knots)
        map.knots[map.count++] = { k.x, k.r0, k.r1, k.r2, 0.0 };

    return map;
}
} // namespace

TEST (ClipTimeMap, FinishRefusesMapsThatDoNotSpanZeroToOne)
{
    auto early = mapOf ({ { 0.000001, 1, 1, 1 }, { 1, 1, 1, 1 } });
    EXPECT_FALSE (early.finish());

    auto late = mapOf ({ { 0, 1, 1, 1 }, { 0.999999, 1, 1, 1 } });
    EXPECT_FALSE (late.finish());

    auto single = mapOf ({ { 0, 1, 1, 1 } });
    EXPECT_FALSE (single.finish());

    ClipTimeMap empty;
    EXPECT_FALSE (empty.finish());
}

TEST (ClipTimeMap, FinishRefusesFallingPositionsAndBadRates)
{
    const K good { 0, 1, 1, 1 };
    const K end { 1, 1, 1, 1 };

    // One bad rate among the three is enough to refuse the map. Rates must be above 0 and below
    // 1e12, with the limit itself refused; 1e-300 and 999999999999 still pass further down.
    for (const auto& bad : { K { 0.5, 0, 1, 1 }, K { 0.5, 1, -1, 1 }, K { 0.5, 1, 1, 1e12 }, K { 0.5, kNaN, 1, 1 },
                             K { 0.5, 1, 1, std::numeric_limits<double>::infinity() } })
    {
        auto map = mapOf ({ good, bad, end });
        EXPECT_FALSE (map.finish()) << bad.r0 << " " << bad.r1 << " " << bad.r2;
    }

    auto falling = mapOf ({ good, { 0.6, 1, 1, 1 }, { 0.4, 1, 1, 1 }, end });
    EXPECT_FALSE (falling.finish());

    // A position that is not a number cannot be looked up by bisection.
    auto notANumber = mapOf ({ good, { kNaN, 1, 1, 1 }, end });
    EXPECT_FALSE (notANumber.finish());

    auto justBelowLimit = mapOf ({ { 0, 1e-300, 999999999999.0, 1 }, end });
    EXPECT_TRUE (justBelowLimit.finish());
}

TEST (ClipTimeMap, FinishKeepsAtMost160Knots)
{
    ClipTimeMap map;

    for (size_t i = 0; i < ClipTimeMap::kMaxKnots; ++i)
        map.knots[i] = { static_cast<double> (i) / 159.0, 2, 2, 2, 0 };

    map.knots[159].x = 1.0;
    // The count claims more knots than the array holds; finish() cuts it to 160 before using it.
    // Knot 159 then is the last one and has to sit at exactly 1.
    map.count = 500;
    EXPECT_TRUE (map.finish());
    EXPECT_EQ (map.count, 160u);
    EXPECT_NEAR (map.totalTime(), 2.0, 1e-12);
}

TEST (ClipTimeMap, ElapsedIsTheIntegralOfTheQuadraticRate)
{
    // q (s) = 1 + 4 s^2 on 0..0.5, constant 3 on 0.5..1.
    auto map = mapOf ({ { 0, 1, 2, 5 }, { 0.5, 3, 3, 3 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (map.finish());

    EXPECT_EQ (map.knots[0].elapsed, 0.0);
    // The mean of q over the piece is 1 + 4/3 = 7/3, and the piece is 0.5 wide. The last knot
    // closes the map, so its own rates add nothing to the total.
    EXPECT_NEAR (map.knots[1].elapsed, 0.5 * (1.0 + 4.0 / 3.0), 1e-15);
    EXPECT_NEAR (map.totalTime(), 0.5 * (7.0 / 3.0) + 1.5, 1e-15);

    EXPECT_EQ (map.timeAt (0.0), 0.0);
    EXPECT_EQ (map.timeAt (-1.0), 0.0);
    EXPECT_EQ (map.timeAt (kNaN), 0.0);
    // Position 0.25 is s = 0.5 within the first piece, where the integral s + 4 s^3 / 3 gives
    // 0.6667; times the width 0.5 that is 0.3333.
    EXPECT_NEAR (map.timeAt (0.25), 0.5 * (0.5 + 4.0 * 0.125 / 3.0), 1e-15);
    EXPECT_NEAR (map.timeAt (0.75), 0.5 * (7.0 / 3.0) + 0.75, 1e-15);
    EXPECT_EQ (map.timeAt (1.0), map.totalTime());
    EXPECT_EQ (map.timeAt (3.0), map.totalTime());
}

TEST (ClipTimeMap, RateDippingToNothingGetsAStraightMiddle)
{
    // A parabola through 1, 1e-9 and 1 almost touches zero, so finish() replaces the middle rate
    // with 1, on the straight line between the ends. A middle of 0.01 is kept below, giving (1 +
    // 0.04 + 1) / 6 = 0.34.
    auto dip = mapOf ({ { 0, 1, 1e-9, 1 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (dip.finish());
    EXPECT_EQ (dip.knots[0].rateMid, 1.0);
    EXPECT_NEAR (dip.totalTime(), 1.0, 1e-15);

    auto shallow = mapOf ({ { 0, 1, 0.01, 1 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (shallow.finish());
    EXPECT_EQ (shallow.knots[0].rateMid, 0.01);
    EXPECT_NEAR (shallow.totalTime(), (1.0 + 0.04 + 1.0) / 6.0, 1e-15);
}

TEST (ClipTimeMap, PositionAtInvertsTimeAt)
{
    auto map = mapOf ({ { 0, 1, 2, 5 }, { 0.5, 3, 3, 3 }, { 0.5, 9, 9, 9 }, { 0.75, 0.5, 40, 2 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (map.finish());

    ClipTimeMap::Hint hint;

    for (int i = 0; i <= 1000; ++i)
    {
        const auto x = i / 1000.0;
        EXPECT_NEAR (map.positionAt (map.timeAt (x), hint), x, 1e-9) << x;
    }

    // Around a piece of zero width: its start and end fall on the same time.
    EXPECT_NEAR (map.positionAt (map.knots[1].elapsed, hint), 0.5, 1e-15);
}

TEST (ClipTimeMap, PositionAtEdges)
{
    auto map = mapOf ({ { 0, 2, 2, 2 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (map.finish());

    ClipTimeMap::Hint hint;
    // Piece 7 does not exist in a map of two knots. A stale hint like this must not spoil a later
    // lookup: at rate 2, time 0.5 still gives position 0.25 in piece 0.
    hint.piece = 7;
    hint.fraction = 0.3;

    EXPECT_EQ (map.positionAt (0.0, hint), 0.0);
    EXPECT_EQ (map.positionAt (-4.0, hint), 0.0);
    EXPECT_EQ (map.positionAt (kNaN, hint), 0.0);
    EXPECT_EQ (map.positionAt (2.0, hint), 1.0);
    EXPECT_EQ (map.positionAt (99.0, hint), 1.0);
    EXPECT_EQ (hint.piece, 7u); // left alone at the ends
    EXPECT_EQ (hint.fraction, 0.3);

    EXPECT_DOUBLE_EQ (map.positionAt (0.5, hint), 0.25);
    EXPECT_EQ (hint.piece, 0u);
    EXPECT_DOUBLE_EQ (hint.fraction, 0.25);

    ClipTimeMap empty;
    EXPECT_EQ (empty.positionAt (1.0, hint), 0.0);
    EXPECT_EQ (empty.timeAt (0.5), 0.0);
    EXPECT_EQ (empty.totalTime(), 0.0);
}

// A rate that climbs from almost nothing: a Newton step from a flat start would shoot far past
// the piece; the bracket keeps the search inside it.
TEST (ClipTimeMap, PositionAtStaysInsideItsBracket)
{
    // The middle rate is the mean of the ends, so the rate climbs in a straight line and time
    // grows roughly as 500000 x^2.
    auto map = mapOf ({ { 0, 1e-6, 0.5 * (1e-6 + 1e6), 1e6 }, { 1, 1, 1, 1 } });
    ASSERT_TRUE (map.finish());

    for (double x : { 1e-4, 0.01, 0.3, 0.75, 0.999 })
    {
        ClipTimeMap::Hint hint;
        // This lookup ends near 4.5e-11, where the rate is about 4.6e-5. The time for x = 0.3 is
        // about 45000, so an unchecked Newton step from there would be about a billion pieces
        // long.
        map.positionAt (1e-15, hint); // leaves a fraction near 0 in the hint
        ASSERT_EQ (hint.piece, 0u);
        EXPECT_NEAR (map.positionAt (map.timeAt (x), hint), x, 1e-9) << x;
    }
}
