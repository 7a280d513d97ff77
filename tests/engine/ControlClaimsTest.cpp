// The concert-wide claims table.

#include "engine/ControlClaims.h"

#include <gtest/gtest.h>

#include <memory>

TEST (ControlClaims, TheNewestClaimOnAControlWins)
{
    auto table = std::make_unique<vlm::ControlClaims>();
    const auto key = vlm::claimKeyOf (7, 0);

    const auto first = table->takePlaying (key);
    ASSERT_GE (first.index, 0);
    EXPECT_TRUE (table->holdsPlaying (first));

    // The second claim lands in the same entry, since the key is the same, and thereby outdates
    // the first.
    const auto second = table->takePlaying (key);
    EXPECT_EQ (second.index, first.index);
    EXPECT_FALSE (table->holdsPlaying (first));
    EXPECT_TRUE (table->holdsPlaying (second));

    // Start and playing counters are separate.
    const auto start = table->takeStart (key);
    EXPECT_TRUE (table->holdsPlaying (second));
    EXPECT_TRUE (table->holdsStart (start));
}

TEST (ControlClaims, DifferentKeySpacesNeverMeet)
{
    auto table = std::make_unique<vlm::ControlClaims>();
    const auto a = table->takePlaying (vlm::claimKeyOf (7, 1111));
    const auto b = table->takePlaying (vlm::claimKeyOf (7, 2222));
    EXPECT_NE (a.index, b.index);
    EXPECT_TRUE (table->holdsPlaying (a));
    EXPECT_TRUE (table->holdsPlaying (b));
    // Two equal arguments must not cancel out to a key of 0.
    EXPECT_NE (vlm::claimKeyOf (5, 5), 0u);
}

TEST (ControlClaims, AFullProbeRunGivesNoClaimThatAlwaysHolds)
{
    auto table = std::make_unique<vlm::ControlClaims>();
    const uint64_t key = 12345;
    // The shift by 51 keeps the top 13 bits, a home from 0 to 8191. This has to match the table's
    // own hash, which the find() check below confirms.
    const auto home = (int) ((key * 0x9E3779B97F4A7C15ull) >> 51);

    // Key the 64 entries from the home on with other controls (found by brute force).
    int keyed = 0;
    // Each key is chosen to have its home exactly at the next entry, so none has to probe. About
    // 8192 tries per hit make some 524288 in all, far below the bound.
    for (uint64_t other = 1; keyed < 64 && other < 50000000; ++other)
    {
        // The tested key has the first wanted home itself and would gain an entry if it were used
        // here.
        if (other == key)
            continue;
        const auto h = (int) ((other * 0x9E3779B97F4A7C15ull) >> 51);
        if (h == ((home + keyed) & 8191))
        {
            ASSERT_EQ (table->find (other), (home + keyed) & 8191);
            ++keyed;
        }
    }
    ASSERT_EQ (keyed, 64);

    // With its 64 entries taken the key gets index -1, and holdsPlaying() must answer true without
    // looking up an entry.
    const auto claim = table->takePlaying (key);
    EXPECT_EQ (claim.index, -1);
    EXPECT_TRUE (table->holdsPlaying (claim));
}
