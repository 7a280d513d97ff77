/*
 * Checks that a player begun through a PreparedNodes store ends up with the same nodes as one that
 * prepares them itself. A first player fills the store from a base clip, then a second begins with
 * a clip or rate changed in one detail, and its nodes are compared bit for bit with those of a
 * player without a store. A third player then begins from what the second left behind. The order
 * matters, since all three share one store and each begin may replace its content. A separate test
 * covers a clip too large for the store.
 */
#include "PlayerDriver.h"

#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/PreparedNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

using fwk::dsp::AutomationClip;
using fwk::dsp::ClipPlayer;
using fwk::dsp::PreparedNodes;

namespace
{
// Comparing bytes tells -0.0 from 0.0, which == would call equal, and accepts a NaN with identical
// bits, which == would reject.
template <typename Number> bool sameBits (Number a, Number b)
{
    return std::memcmp (&a, &b, sizeof (Number)) == 0;
}

// Fields are compared one by one, not as one block of memory, so any padding in Node cannot make
// equal nodes differ. A new field in Node has to be added here, or a stale value in it goes
// unnoticed.
bool sameNode (const ClipPlayer::Node& a, const ClipPlayer::Node& b)
{
    return sameBits (a.time, b.time) && sameBits (a.value, b.value) && sameBits (a.fromValue, b.fromValue) &&
           sameBits (a.span, b.span) && sameBits (a.position, b.position) && sameBits (a.bend, b.bend) &&
           sameBits (a.from, b.from) && sameBits (a.to, b.to) && a.shape == b.shape && a.windowed == b.windowed;
}

/** A windowed S-curve from 10 to 100 and on to 40: three points, so every field is in play. */
AutomationClip baseClip()
{
    AutomationClip clip;
    clip.length = 2.0;
    clip.add ({ 0.0, 10.0, 3, 0.25f, 0.125, 0.75 });
    clip.add ({ 1.0, 100.0, 1, 0.0f, 0.0, 1.0 });
    clip.add ({ 2.0, 40.0, 0, 0.0f, 0.0, 1.0 });
    return clip;
}

constexpr double kRate = 4800.0;

// The change edits the clip and the rate in place, both starting from the base values. The name
// becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores.
struct Variant
{
    const char* what;
    std::function<void (AutomationClip&, double&)> change;
};

// GoogleTest finds this overload through the argument's type and prints the variant's name in
// place of its raw bytes.
void PrintTo (const Variant& v, std::ostream* os)
{
    *os << v.what;
}

// Gives the smallest change a double can have, so a store that compared its inputs with a
// tolerance would hand out the old nodes and fail.
double nextUp (double v)
{
    return std::nextafter (v, std::numeric_limits<double>::infinity());
}

class PreparedNodesReuse : public ::testing::TestWithParam<Variant>
{
};
} // namespace

// A player begun through the kept nodes of a slightly different clip (or the same one) has
// exactly the nodes that preparing its own clip gives, bit for bit.
TEST_P (PreparedNodesReuse, GivesExactlyTheNodesOfAFreshBegin)
{
    auto clip = baseClip();
    auto rate = kRate;
    GetParam().change (clip, rate);

    PreparedNodes prepared;
    ClipPlayer first;
    first.samplesPerUnit = kRate;
    first.begin (baseClip(), 0, &prepared);

    ClipPlayer reused;
    reused.samplesPerUnit = rate;
    // The store was filled by a player starting at sample 0, while this one starts at 100, so kept
    // nodes must not depend on the start.
    reused.begin (clip, 100, &prepared);

    ClipPlayer fresh;
    vlm::test::beginPlain (fresh, clip, rate, 100);

    // The loop below indexes both node arrays up to fresh.count, so a differing count ends the
    // test here.
    ASSERT_EQ (reused.count, fresh.count);
    EXPECT_EQ (reused.lengthSamples, fresh.lengthSamples);
    for (std::size_t i = 0; i < fresh.count; ++i)
        EXPECT_TRUE (sameNode (reused.nodes[i], fresh.nodes[i])) << "node " << i;

    // What was kept now is this clip's: a third player from it matches as well.
    ClipPlayer again;
    again.samplesPerUnit = rate;
    again.begin (clip, 200, &prepared);
    for (std::size_t i = 0; i < fresh.count; ++i)
        EXPECT_TRUE (sameNode (again.nodes[i], fresh.nodes[i])) << "node " << i;
}

INSTANTIATE_TEST_SUITE_P (
    PreparedNodes, PreparedNodesReuse,
    ::testing::Values (
        Variant { "same", [] (AutomationClip&, double&) {} },
        Variant { "rateOneStepUp", [] (AutomationClip&, double& r) { r = nextUp (r); } },
        Variant { "halfTheRate", [] (AutomationClip&, double& r) { r /= 2.0; } },
        Variant { "longer", [] (AutomationClip& c, double&) { c.length = 2.5; } },
        Variant { "negativeZeroStart", [] (AutomationClip& c, double&) { c.points[0].x = -0.0; } },
        Variant { "positionOneStepUp", [] (AutomationClip& c, double&) { c.points[1].x = nextUp (1.0); } },
        Variant { "valueOneStepUp", [] (AutomationClip& c, double&) { c.points[1].y = nextUp (100.0); } },
        Variant { "otherShape", [] (AutomationClip& c, double&) { c.points[0].shape = 2; } },
        Variant { "otherBend", [] (AutomationClip& c, double&) { c.points[0].bend = 0.5f; } },
        Variant { "otherWindowStart", [] (AutomationClip& c, double&) { c.points[0].from = 0.25; } },
        Variant { "otherWindowEnd", [] (AutomationClip& c, double&) { c.points[0].to = 0.5; } },
        Variant { "fewerPoints", [] (AutomationClip& c, double&) { c.count = 2; } }),
    [] (const auto& c) { return std::string (c.param.what); });

// Clips larger than the kept room and time-mapped players prepare their own nodes and leave
// nothing behind that a later player could take.
TEST (PreparedNodes, ALargeClipIsNotKept)
{
    AutomationClip large;
    large.length = 1.0;
    // The inclusive bound gives kRoom + 1 points, one more than the store has room for, spread
    // over positions 0 to 1.
    for (std::size_t i = 0; i <= PreparedNodes::kRoom; ++i)
        large.add ({ (double) i / (double) PreparedNodes::kRoom, (double) i, 0, 0.0f, 0.0, 1.0 });

    PreparedNodes prepared;
    const auto clip = baseClip();
    // Fills the store by hand, so that the first check after the large clip can show the old entry
    // is gone. The nodes' content does not matter, as only matches() is asked, and the temporary
    // player lives until the call returns.
    prepared.keep (clip, clip.count, clip.length, kRate, ClipPlayer().nodes.begin());
    ASSERT_TRUE (prepared.matches (clip, clip.count, clip.length, kRate));

    ClipPlayer player;
    player.samplesPerUnit = kRate;
    player.begin (large, 0, &prepared);

    EXPECT_FALSE (prepared.matches (clip, clip.count, clip.length, kRate));
    // Asks with kRoom points, not the clip's own count, to catch a store that kept just the part
    // of the large clip that fits.
    EXPECT_FALSE (prepared.matches (large, PreparedNodes::kRoom, large.length, kRate));
}
