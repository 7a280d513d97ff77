/*
 * Compares the fast search, findPick with its PickIndex, against the plain row scan pickOf, which
 * serves as the reference. For each desk, forEachPick supplies valid picks, targetOf turns them
 * into targets, and a local check asks both searches about each target and about altered copies of
 * it. Two further tests cover the index itself: which desks and channels it accepts, and that it
 * is built once and then reused.
 */
#include "ConsoleTestSupport.h"

#include <random>

namespace vlm::desks
{
namespace
{

// The index must answer every search exactly as the row scan does: the targets of every control,
// the same targets with the numbers their kind ignores changed, near misses, and random searches.
class PickIndexOfConsole : public ::testing::TestWithParam<int>
{
};

std::string describe (const Target& t)
{
    return "kind " + std::to_string (t.kind) + " channel " + std::to_string (t.channel) + " number " +
           std::to_string (t.ccOrNote) + " second " + std::to_string (t.nrpn);
}

TEST_P (PickIndexOfConsole, FindsWhatTheScanFinds)
{
    const int index = GetParam();
    const Desk& desk = kDesks[(size_t) index];
    int failures = 0;
    int found = 0;

    const auto check = [&] (int a, const Target& q)
    {
        // The scan gets the target whole and the index gets it field by field. Both answers are
        // optionals, so agreeing on "nothing" counts as a match.
        const auto want = pickOf (desk, a, q);
        const auto got = findPick (index, a, static_cast<SlotMessage> (q.kind), q.channel, q.ccOrNote, q.nrpn);
        // Counts hits, so the check at the end can tell real agreement from two searches that both
        // find nothing throughout.
        found += want ? 1 : 0;

        if (got != want && ++failures <= 10)
            ADD_FAILURE() << desk.id << " channel " << a << ", " << describe (q) << ": index "
                          << (got ? labelOf (desk, *got) : "nothing") << ", scan "
                          << (want ? labelOf (desk, *want) : "nothing");
    };

    // The fixed seed, shifted by the desk's index, gives each desk its own searches and repeats
    // them on every run, so a failure can be reproduced.
    std::mt19937 random (1234u + (unsigned) index);

    for (const int a : { desk.firstChannel, desk.lastChannel })
    {
        test::forEachPick (desk,
                           [&] (const Pick& p)
                           {
                               const auto t = targetOf (desk, a, p);
                               check (a, t);

                               // One step up or down in a single number: often a neighbouring
                               // pick, sometimes just past the end of a row.
                               for (const auto& [dc, dn] : { std::pair { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } })
                                   check (a, { t.kind, t.channel, t.ccOrNote + dc, t.nrpn + dn });

                               // From here each query spoils one or two fields: -1 as an unused
                               // number, the top values 127 and 16383, the next channel, negatives
                               // other than -1, and 1 << 21, far above 14 bits. An index that cut
                               // such numbers to fewer bits could find a pick the scan does not.
                               check (a, { t.kind, t.channel, -1, t.nrpn });
                               check (a, { t.kind, t.channel, t.ccOrNote, -1 });
                               check (a, { t.kind, t.channel, 127, 16383 });
                               check (a, { t.kind, t.channel + 1, t.ccOrNote, t.nrpn });
                               check (a, { t.kind, t.channel, t.ccOrNote, -5 });
                               check (a, { t.kind, t.channel, -7, t.nrpn });
                               check (a, { t.kind, t.channel, t.ccOrNote, 1 << 21 });
                               check (a, { t.kind, t.channel, 1 << 21, t.nrpn });
                           });

        // Kinds run from 0 to 31 and channels from 1 to 16. Braces evaluate left to right, so the
        // order of the random draws is fixed too.
        for (int i = 0; i < 20000; ++i)
            check (a, { (uint8_t) (random() % 32), 1 + (int) (random() % 16), (int) (random() % 128),
                        (int) (random() % 16384) });
    }

    EXPECT_GT (found, 0);
}

INSTANTIATE_TEST_SUITE_P (EveryConsole, PickIndexOfConsole, ::testing::Range (0, kNumDesks),
                          [] (const auto& info) { return std::string ("desk") + std::to_string (info.param); });

TEST (PickIndex, OutsideTheTableFindsNothing)
{
    // Desks count from 0 to kNumDesks - 1 and channels from 1 to 16; one step beyond either end
    // gives a null index, and findPick turns a bad desk into no result.
    EXPECT_EQ (PickIndex::of (-1, 1), nullptr);
    EXPECT_EQ (PickIndex::of (kNumDesks, 1), nullptr);
    EXPECT_EQ (PickIndex::of (0, 0), nullptr);
    EXPECT_EQ (PickIndex::of (0, 17), nullptr);
    EXPECT_FALSE (findPick (-1, 1, SlotMessage::cc, 1, 7, 0));
}

TEST (PickIndex, IsBuiltOncePerConsoleAndChannel)
{
    const auto* first = PickIndex::of (0, 1);
    ASSERT_NE (first, nullptr);
    // The same pointer must come back, so callers share one index for each pair of desk and
    // channel.
    EXPECT_EQ (PickIndex::of (0, 1), first);
    EXPECT_NE (PickIndex::of (0, 2), first);
    EXPECT_GT (first->size(), 0);
}

} // namespace
} // namespace vlm::desks
