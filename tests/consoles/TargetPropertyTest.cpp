/*
 * Guards the MIDI targets that picks turn into, in two ways. The first test folds the targets of a
 * desk's picks into one hash with digestOf and compares it, with the number of picks, to a stored
 * table, so an unintended change in any desk's data shows up. The second goes through each channel
 * of the desk, turns picks into targets with targetOf and back with pickOf, and requires the same
 * pick again and no two picks with one target. Both rely on test::forEachPick, whose order also
 * decides the hash.
 */
#include "ConsoleTestSupport.h"

#include <algorithm>
#include <vector>

namespace vlm::desks
{
namespace
{

// Expected results for one desk. The pick count helps in reading a failure: a changed count means
// picks came or went, while an equal count with a new digest means that their targets or their
// order changed.
struct ConsoleDigest
{
    const char* id;
    int picks;
    uint64_t onFirstChannel;
    uint64_t onLastChannel;
};

// FNV-1a (64 bits, one step per 32-bit field) over the targets of every valid pick in pickOf's
// search order, kind, channel, CC or note and NRPN each, on the console's first and last MIDI
// channel. Computed once from the protocol documents' rows by an independent model of the
// generic and table rules; any change to a number, a channel or a rule moves them.
const ConsoleDigest kDigests[] {
    { "ah-dlive", 85185, 0x5900ffa2a69b469aull, 0x3c79b064bc420467ull },
    { "ah-avantis", 35595, 0x63104062c29941c2ull, 0xfde0027832458b2full },
    { "ah-gld", 4112, 0xa40cf69ce8911c0dull, 0x07525bd71e7dfe2dull },
    { "ah-ilive", 5162, 0x0059493fa07a189eull, 0xdc57dd0c4b3da6faull },
    { "ah-ahm", 18180, 0x8d29c72c9b41c6b5ull, 0x8d29c72c9b41c6b5ull },
    { "behringer-x32", 231, 0x2c9cf1649d3cc3a4ull, 0x2c9cf1649d3cc3a4ull },
    { "midas-m32", 231, 0x2c9cf1649d3cc3a4ull, 0x2c9cf1649d3cc3a4ull },
    { "behringer-x-air", 92, 0xe2c87bf5141595d5ull, 0xe2c87bf5141595d5ull },
    { "midas-mr18", 92, 0xe2c87bf5141595d5ull, 0xe2c87bf5141595d5ull },
    { "behringer-wing", 300, 0xbeb447339ef6a00dull, 0xbeb447339ef6a00dull },
    { "behringer-ddx3216", 66, 0x706ed7f4fdb0ce48ull, 0x45a9e7f542a94868ull },
    { "roland-m5000", 660, 0x8fd43fd5d5391f5full, 0x8fd43fd5d5391f5full },
    { "roland-m480", 208, 0xe70a763787b70f05ull, 0xe70a763787b70f05ull },
    { "roland-m400", 164, 0xcf0ababd79272b21ull, 0xcf0ababd79272b21ull },
    { "roland-m300", 100, 0x436cfc739c1de7d9ull, 0x436cfc739c1de7d9ull },
    { "roland-m200i", 106, 0xf6e234d5de75007dull, 0xf6e234d5de75007dull },
    { "ah-sq", 3819, 0x339cb4c0778990ecull, 0x2a87b2d394df99dfull },
    { "ah-sq-plus", 4040, 0xb2160248f5b1e3c5ull, 0x28f4a766859dc5f5ull },
    { "ah-qu567", 1848, 0xe1b6367a5407ff4cull, 0xf88fa5c71d822a0cull },
    { "ah-cq", 398, 0x3562677531342e76ull, 0x3562677531342e76ull },
    { "yamaha-cl", 2612, 0xa5684d4bf70ce93dull, 0x2ce96df8053e9d3dull },
    { "yamaha-ql", 2204, 0x50f19a50443cdae5ull, 0x0255f03a9fbeaee5ull },
    { "yamaha-ls9", 1488, 0x80925103832554f9ull, 0xde40092b7923ccb1ull },
    { "yamaha-m7cl", 1616, 0xdc7026cf1e643f01ull, 0xba691f59750980c9ull },
    { "ah-qu", 2023, 0x6e421bf8329a50deull, 0xd94ea2fb7829a141ull },
    { "yamaha-pm5d", 1804, 0x5ae5a011fc18abcdull, 0xd8ed02b6a17a0e15ull },
    { "midi-cc", 256, 0xcd7e233143345ca5ull, 0x684e8df7ea961d25ull },
};

// Prints a failing case by its desk id instead of as raw bytes.
std::ostream& operator<< (std::ostream& os, const ConsoleDigest& d)
{
    return os << d.id;
}

// The hash depends on order, so moving rows changes it even if the set of targets stays the same.
// The count is reset here, so one variable can serve several calls.
uint64_t digestOf (const Desk& desk, int consoleChannel, int& picks)
{
    uint64_t h = 0xcbf29ce484222325ull;
    picks = 0;

    test::forEachPick (desk,
                       [&] (const Pick& p)
                       {
                           const auto t = targetOf (desk, consoleChannel, p);

                           // The order of these four fields is part of the digest. The cast turns
                           // -1 into 0xFFFFFFFF, so an unused number is hashed as a definite
                           // value, and the multiplication wraps at 64 bits as the hash intends.
                           for (const int v : { (int) t.kind, t.channel, t.ccOrNote, t.nrpn })
                               h = (h ^ static_cast<uint32_t> (v)) * 0x100000001b3ull;

                           ++picks;
                       });

    return h;
}

class ConsoleTargets : public ::testing::TestWithParam<ConsoleDigest>
{
};

TEST_P (ConsoleTargets, MatchTheProtocolDocuments)
{
    const auto& want = GetParam();
    const Desk& desk = test::deskById (want.id);
    int picks = 0;

    // The first column is computed for channel 1, written out here. The count is checked before
    // the second call overwrites it.
    EXPECT_EQ (digestOf (desk, 1, picks), want.onFirstChannel);
    EXPECT_EQ (picks, want.picks);
    EXPECT_EQ (digestOf (desk, desk.lastChannel, picks), want.onLastChannel);
}

// Packs a target into one sortable word; every field fits its bits (checked by the table tests).
uint64_t keyOf (const Target& t)
{
    // Adding 1 maps an unused -1 to 0, since a negative number would set the bits of the other
    // fields. From the top: kind from bit 48, 8 bits of channel, 16 of CC or note, 24 of NRPN.
    // Channel 1, CC 7 and no NRPN give 1 << 40 | 8 << 24 | 0, plus the kind.
    return (uint64_t) t.kind << 48 | (uint64_t) t.channel << 40 | (uint64_t) (t.ccOrNote + 1) << 24 |
           (uint64_t) (t.nrpn + 1);
}

TEST_P (ConsoleTargets, LeadBackToTheirPickAndNeverCollide)
{
    const Desk& desk = test::deskById (GetParam().id);
    std::vector<uint64_t> keys;
    int failures = 0;

    for (int a = desk.firstChannel; a <= desk.lastChannel; ++a)
    {
        // Keys are compared within one console channel; the same target may well return on
        // another, which is no collision.
        keys.clear();

        test::forEachPick (desk,
                           [&] (const Pick& p)
                           {
                               const auto t = targetOf (desk, a, p);
                               const auto back = pickOf (desk, a, t);
                               keys.push_back (keyOf (t));

                               // An empty result also differs from p, so a target that finds
                               // nothing counts as a failure. Ten are printed and the rest
                               // counted.
                               if (back != p && ++failures <= 10)
                                   ADD_FAILURE()
                                       << desk.id << " channel " << a << ": " << labelOf (desk, p) << " comes back as "
                                       << (back ? labelOf (desk, *back) : std::string ("nothing"));
                           });

        // Sorting puts equal keys side by side, which adjacent_find needs: it looks only at
        // neighbours.
        std::sort (keys.begin(), keys.end());
        const auto twin = std::adjacent_find (keys.begin(), keys.end());
        EXPECT_EQ (twin, keys.end()) << desk.id << " channel " << a << ": two picks share a target";
    }

    EXPECT_EQ (failures, 0);
}

INSTANTIATE_TEST_SUITE_P (AllConsoles, ConsoleTargets, ::testing::ValuesIn (kDigests),
                          test::testNameOfId<::testing::TestParamInfo<ConsoleDigest>>);

} // namespace
} // namespace vlm::desks
