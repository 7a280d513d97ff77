// Jumping ahead over a segment's steps must land exactly where walking them one by one lands:
// the same step, on the same sample, and the walk must go on from there unchanged.

#include "PlayerDriver.h"

#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using fwk::dsp::AutomationClip;
using fwk::dsp::ClipPlayer;

namespace
{
// One curve segment to jump along. A range of 0 to 16383 over 4800 samples packs 3.4 levels into a
// sample, while over 48000 samples a level lasts 2.9 samples.
struct JumpCase
{
    int shape;
    float bend;
    double from, to;
    double v0, v1;
    double samples; // length of the segment
};

void PrintTo (const JumpCase& c, std::ostream* os)
{
    *os << "shape=" << c.shape << ",bend=" << c.bend << ",window=" << c.from << ".." << c.to << ",values=" << c.v0
        << ".." << c.v1 << ",samples=" << c.samples;
}

// The clip is 1.0 long, so a caller that passes c.samples to beginPlain as the rate gets a segment
// of that many samples; the field is not read here. A segment takes its shape from its starting
// point, so the second point contributes only its time and value.
AutomationClip segmentOf (const JumpCase& c)
{
    AutomationClip clip;
    clip.length = 1.0;
    clip.add ({ 0.0, c.v0, static_cast<std::uint8_t> (c.shape), c.bend, c.from, c.to });
    clip.add ({ 1.0, c.v1, 0, 0.0f, 0.0, 1.0 });
    return clip;
}

struct WalkedStep
{
    std::int64_t sample, level;
};

/** Every step `advance` finds in `clip` over `samples`, from the first after the start. */
std::vector<WalkedStep> walkClip (const AutomationClip& clip, double samples, std::int64_t start)
{
    auto player = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*player, clip, samples, start);
    std::vector<WalkedStep> steps;

    // The first advance comes before the first reading, so the start level is not in the list. The
    // advance that finds nothing more clears playing and is not recorded. Steps that share a
    // sample stay separate entries.
    for (player->advance(); player->playing; player->advance())
        steps.push_back ({ player->stepSample, player->level });

    return steps;
}

std::vector<WalkedStep> walk (const JumpCase& c, std::int64_t start)
{
    return walkClip (segmentOf (c), c.samples, start);
}

/** The last walked step landing by `sample`, and the one after it. */
std::pair<WalkedStep, WalkedStep> walkedAround (const std::vector<WalkedStep>& steps, std::int64_t sample)
{
    // The steps must not be empty and must be in order of sample. With steps on 10, 12, 12 and 15,
    // asking for 12 gives the second step on 12 and the one on 15. A first step later than the
    // sample asked for is returned all the same, and at the end of the list both halves are the
    // last step.
    size_t i = 0;

    while (i + 1 < steps.size() && steps[i + 1].sample <= sample)
        ++i;

    return { steps[i], steps[std::min (i + 1, steps.size() - 1)] };
}

class SegmentJumps : public ::testing::TestWithParam<JumpCase>
{
};
} // namespace

// Takes a plain walk as the reference and moves a second player over the same segment block by
// block. Each round asks reachBy for the furthest step in the block, jumps there and takes one
// ordinary advance, whose step must be the walk's next. That advance shows that jumpTo left a
// state the player can continue from.
TEST_P (SegmentJumps, LandWhereTheWalkLandsAndTheWalkGoesOnUnchanged)
{
    const auto c = GetParam();
    constexpr std::int64_t start = 1000;
    constexpr std::int64_t block = 64;
    const auto steps = walk (c, start);
    ASSERT_GT (steps.size(), 10u);

    auto player = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*player, segmentOf (c), c.samples, start);
    player->advance();
    int jumps = 0;

    for (auto blockEnd = start + block; player->playing; blockEnd += block)
    {
        // blockEnd is exclusive, so the first block covers samples 1000 to 1063. A level of
        // kNoLevel means that reachBy has no answer within this segment, and the block is then
        // stepped through one by one.
        const auto reach = player->reachBy (blockEnd - 1);

        if (reach.level == ClipPlayer::kNoLevel)
        {
            // The segment ends in this block: walk it.
            while (player->playing && player->stepSample < blockEnd)
                player->advance();

            continue;
        }

        const auto [last, next] = walkedAround (steps, blockEnd - 1);
        ASSERT_EQ (reach.level, last.level) << "block ending at " << blockEnd;
        ASSERT_EQ (reach.sample, last.sample) << "block ending at " << blockEnd;

        // If the furthest step is the one the player already stands on, there is nothing to pass
        // over. Only real jumps are counted, so the final check fails if the shortcut was never
        // taken.
        if (reach.level != player->level)
        {
            player->jumpTo (reach);
            ++jumps;
        }

        player->advance();
        ASSERT_TRUE (player->playing);
        ASSERT_EQ (player->level, next.level) << "after the block ending at " << blockEnd;
        ASSERT_EQ (player->stepSample, next.sample) << "after the block ending at " << blockEnd;
    }

    EXPECT_GT (jumps, 0);
}

// Searches each later level from one fixed position, the first walked step. The player is not
// advanced between searches, so the results also depend on firstStepAt leaving it where it is.
TEST_P (SegmentJumps, TheFirstStepAtALevelLandsOnThatLevelsSample)
{
    const auto c = GetParam();
    constexpr std::int64_t start = 1000;
    const auto steps = walk (c, start);

    auto player = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*player, segmentOf (c), c.samples, start);
    player->advance();
    const auto direction = c.v1 > c.v0 ? 1 : -1;

    for (const auto& step : steps)
    {
        // Keeps only levels still ahead in the direction of travel. Rising from level 1, a step to
        // level 1 gives 0 and is skipped; falling from 16382, a step to 16300 gives -82 * -1 = 82
        // and is searched.
        if ((step.level - player->level) * direction <= 0)
            continue;

        const auto found = player->firstStepAt (step.level);
        ASSERT_EQ (found.level, step.level);
        ASSERT_EQ (found.sample, step.sample) << "level " << step.level;
    }

    // A level landing before the current step has none.
    const auto later = steps[steps.size() / 2];
    // The jump target is put together from the walk instead of being found by a search. From
    // halfway along, the first walked level lies behind the player, and a segment that runs one
    // way does not come back to it.
    player->jumpTo ({ later.level, later.sample, 0, false });
    EXPECT_EQ (player->firstStepAt (steps.front().level).level, ClipPlayer::kNoLevel);
}

// 14-bit ramps far denser than samples and far sparser, over every shape, windows and bends.
INSTANTIATE_TEST_SUITE_P (Shapes, SegmentJumps,
                          ::testing::Values (JumpCase { 0, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 },
                                             JumpCase { 0, 0.0f, 0.0, 1.0, 0.0, 16383.0, 48000.0 },
                                             JumpCase { 1, 0.0f, 0.0, 1.0, 16383.0, 0.0, 4800.0 },
                                             JumpCase { 2, 0.0f, 0.0, 1.0, 100.5, 9000.25, 24000.0 },
                                             JumpCase { 3, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 },
                                             JumpCase { 3, 0.0f, 0.0, 1.0, 16383.0, 0.0, 48000.0 },
                                             JumpCase { 4, 0.6f, 0.0, 1.0, 0.0, 16383.0, 9600.0 },
                                             JumpCase { 4, -0.8f, 0.0, 1.0, 12000.0, 3.0, 4800.0 },
                                             JumpCase { 5, 0.0f, 0.2, 0.7, 0.0, 127.0, 4800.0 },
                                             JumpCase { 6, 0.0f, 0.1, 0.9, 16383.0, 0.0, 4800.0 },
                                             JumpCase { 3, 0.0f, 0.25, 0.75, 0.0, 16383.0, 2000.0 }));

//==============================================================================
namespace
{
/** What a walk sends from the start: each step's level at its sample, levels landing on one
    sample folded into the furthest, the way the scheduler walks a clip.
*/
std::vector<WalkedStep> sent (ClipPlayer& player)
{
    // Uses the player up, running it from its present step to its end. Unlike walkClip it reads
    // before it advances, so the start level is included. Levels 1, 2 and 3 on samples 10, 10 and
    // 11 come out as level 2 on 10 and level 3 on 11.
    std::vector<WalkedStep> out;

    while (player.playing)
    {
        const auto level = player.level;
        const auto at = player.stepSample;
        player.advance();

        // The level just read is superseded when the next step shares its sample. playing is
        // tested first because an ended player has no next step, and its last level must be kept
        // whatever stepSample then holds.
        if (player.playing && player.stepSample == at)
            continue;

        out.push_back ({ at, level });
    }

    return out;
}

AutomationClip clipOf (std::initializer_list<std::pair<double, double>> points, int shape = 0)
{
    AutomationClip clip;
    clip.length = 1.0;

    for (const auto& [x, y] : points)
        clip.add ({ x, y, static_cast<std::uint8_t> (shape), 0.0f, 0.0, 1.0 });

    return clip;
}

struct FirstStepCase
{
    const char* name;
    AutomationClip clip;
    // The rate for the clip and, as the clips are 1.0 long, their length in samples. It is stated
    // apart from the JumpCase given to segmentOf, which does not use that field.
    double samples;
    bool readied; // the first segment has a level to step to
};

void PrintTo (const FirstStepCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstSteps : public ::testing::TestWithParam<FirstStepCase>
{
};
} // namespace

// Compares two players begun alike, one of which has its start level turned into a ready step by
// readyFirstStep. Both must send the same steps, also in the cases where there is nothing to
// ready.
TEST_P (FirstSteps, AReadiedFirstStepWalksOnExactlyAsTheWalkFromTheStart)
{
    const auto& c = GetParam();
    constexpr std::int64_t start = 5000;

    auto walked = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*walked, c.clip, c.samples, start);
    const auto expected = sent (*walked);
    ASSERT_FALSE (expected.empty());

    auto readied = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*readied, c.clip, c.samples, start);
    // A first segment resting at 40, or one from 0.2 to 0.7, has no whole level to step to, so the
    // call answers false. In either case the player stays on the start sample.
    ASSERT_EQ (readied->readyFirstStep(), c.readied);
    EXPECT_EQ (readied->stepReady, c.readied);
    EXPECT_EQ (readied->stepSample, start);

    if (c.readied)
    {
        // A step like any other: the furthest level by a later sample is found from it.
        const auto [last, next] = walkedAround (expected, start + 63);
        const auto reach = readied->reachBy (start + 63);

        // reachBy may have no answer from here, so only an actual one is compared. expected comes
        // from sent, which keeps the furthest level of a sample, and so matches what reachBy looks
        // for.
        if (reach.level != ClipPlayer::kNoLevel)
        {
            EXPECT_EQ (reach.level, last.level);
            EXPECT_EQ (reach.sample, last.sample);
        }
    }

    const auto got = sent (*readied);
    ASSERT_EQ (got.size(), expected.size());

    for (size_t i = 0; i < got.size(); ++i)
    {
        ASSERT_EQ (got[i].sample, expected[i].sample) << "step " << i;
        ASSERT_EQ (got[i].level, expected[i].level) << "step " << i;
    }
}

// The first level alone on the start sample (sparse and slow-starting curves), several levels on
// it (steep ramps), fractional starts, a flat first segment, no whole level in the first segment,
// one point only, and a first point after the clip's start.
INSTANTIATE_TEST_SUITE_P (
    Clips, FirstSteps,
    ::testing::Values (
        FirstStepCase { "sCurve14", segmentOf ({ 3, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 }), 4800.0, true },
        FirstStepCase { "steepLinear", segmentOf ({ 0, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 }), 4800.0, true },
        FirstStepCase { "steepFalling", segmentOf ({ 1, 0.0f, 0.0, 1.0, 16383.0, 0.0, 4800.0 }), 4800.0, true },
        FirstStepCase { "sparse7bit", segmentOf ({ 0, 0.0f, 0.0, 1.0, 0.0, 127.0, 4800.0 }), 4800.0, true },
        FirstStepCase { "fractional", segmentOf ({ 2, 0.0f, 0.0, 1.0, 100.5, 9000.25, 24000.0 }), 24000.0, true },
        FirstStepCase { "windowed", segmentOf ({ 5, 0.0f, 0.2, 0.7, 0.0, 127.0, 4800.0 }), 4800.0, true },
        FirstStepCase { "flatFirst", clipOf ({ { 0.0, 40.0 }, { 0.3, 40.0 }, { 1.0, 0.0 } }), 4800.0, false },
        FirstStepCase { "noWholeLevel", clipOf ({ { 0.0, 0.2 }, { 0.5, 0.7 }, { 1.0, 90.0 } }), 4800.0, false },
        FirstStepCase { "onePoint", clipOf ({ { 0.0, 64.0 } }), 4800.0, false },
        FirstStepCase { "laterFirstPoint", clipOf ({ { 0.25, 10.0 }, { 1.0, 120.0 } }, 3), 4800.0, true }));

//==============================================================================
TEST (SearchKeys, PlayersOnEqualCurvesAtEqualStepsShareAKeyAndOneSearchServesBoth)
{
    const auto clip = segmentOf ({ 3, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 });
    auto first = std::make_unique<ClipPlayer>();
    auto second = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*first, clip, 4800.0, 700);
    vlm::test::beginPlain (*second, clip, 4800.0, 700);

    const auto key = second->searchKey();
    ASSERT_TRUE (key == first->searchKey());
    ASSERT_TRUE (first->readyFirstStep());
    EXPECT_FALSE (key == first->searchKey()); // its step has moved on

    // second does not search for itself; it takes over what first found. That holds only because
    // their keys matched beforehand, since a step belongs to one curve, start sample and position.
    // The walk below then shows that the state taken is enough to play on from.
    second->takeSearch (first->searchState());
    EXPECT_TRUE (second->searchKey() == first->searchKey());
    EXPECT_TRUE (second->searchesAlike (*first));

    auto walked = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*walked, clip, 4800.0, 700);
    const auto expected = sent (*walked);
    const auto got = sent (*second);
    ASSERT_EQ (got.size(), expected.size());

    for (size_t i = 0; i < got.size(); ++i)
    {
        ASSERT_EQ (got[i].sample, expected[i].sample) << "step " << i;
        ASSERT_EQ (got[i].level, expected[i].level) << "step " << i;
    }
}

TEST (SearchKeys, ATakenSearchBringsItsGuidesAlong)
{
    // A sparse ramp (levels land samples apart) and a steep one (several levels to a sample).
    for (const auto samples : { 48000.0, 4800.0 })
    {
        const auto clip = segmentOf ({ 0, 0.0f, 0.0, 1.0, 0.0, 16383.0, samples });
        auto first = std::make_unique<ClipPlayer>();
        auto second = std::make_unique<ClipPlayer>();
        vlm::test::beginPlain (*first, clip, samples, 700);
        vlm::test::beginPlain (*second, clip, samples, 700);
        // Both guides are set to the opposite of those in first, so agreement afterwards can only
        // come from takeSearch.
        second->apart = ! first->apart;
        second->steep = ! first->steep;
        ASSERT_TRUE (first->readyFirstStep());

        second->takeSearch (first->searchState());
        EXPECT_EQ (second->apart, first->apart) << samples;
        EXPECT_EQ (second->steep, first->steep) << samples;
        // With 48000 samples for 16383 levels, steps lie 2.9 samples apart and the guide is set;
        // with 4800, several levels share a sample and it is not.
        EXPECT_EQ (first->apart, samples > 16383.0) << samples;
    }
}

TEST (SearchKeys, AnythingASearchReadsTellsKeysApart)
{
    const auto clip = segmentOf ({ 3, 0.0f, 0.0, 1.0, 0.0, 16383.0, 4800.0 });
    auto base = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*base, clip, 4800.0, 700);
    base->readyFirstStep();
    const auto key = base->searchKey();

    struct Change
    {
        const char* what;
        std::function<void (ClipPlayer&)> apply;
    };

    // Each entry alters something a search depends on. A field that a search reads but the key
    // leaves out would let players on different curves share a result, so a new field of that kind
    // needs an entry here too. Some entries leave a node at odds with itself, such as windowed set
    // over a full window: the stored fields count, not the curve they make.
    const std::vector<Change> changes {
        { "start", [] (ClipPlayer& p) { p.startSample += 1; } },
        { "step", [] (ClipPlayer& p) { p.stepSample += 1; } },
        { "level", [] (ClipPlayer& p) { p.level += 1; } },
        { "last level", [] (ClipPlayer& p) { p.lastLevel -= 1; } },
        { "next level", [] (ClipPlayer& p) { p.nextLevel += 1; } },
        { "segment end time", [] (ClipPlayer& p) { p.nodes[1].time += 1.0; } },
        { "segment end value", [] (ClipPlayer& p) { p.nodes[1].value -= 1.0; } },
        { "shape", [] (ClipPlayer& p) { p.nodes[0].shape = 0; } },
        { "bend", [] (ClipPlayer& p) { p.nodes[0].bend = 0.5f; } },
        { "window", [] (ClipPlayer& p) { p.nodes[0].to = 0.5f; } },
        { "window start", [] (ClipPlayer& p) { p.nodes[0].from = 0.25f; } },
        { "windowed", [] (ClipPlayer& p) { p.nodes[0].windowed = true; } },
        { "window's value", [] (ClipPlayer& p) { p.nodes[0].fromValue = 0.125; } },
        { "window's span", [] (ClipPlayer& p) { p.nodes[0].span = 0.5; } },
        { "segment start value", [] (ClipPlayer& p) { p.nodes[0].value += 1.0; } },
        { "segment end position", [] (ClipPlayer& p) { p.nodes[1].position = 0.5; } },
        { "segment", [] (ClipPlayer& p) { p.segment = 1; } },
        { "direction", [] (ClipPlayer& p) { p.direction = -1; } },
        { "steepness", [] (ClipPlayer& p) { p.steep = ! p.steep; } },
        { "ended", [] (ClipPlayer& p) { p.playing = false; } },
        { "node count", [] (ClipPlayer& p) { p.count = 3; } },
        { "time scale", [] (ClipPlayer& p) { p.rescaleAt (800, 1.5); } },
        { "not ready", [] (ClipPlayer& p) { p.stepReady = false; } },
        { "tempo curve", [] (ClipPlayer& p) { p.usesTimeMap = true; } },
    };

    for (const auto& change : changes)
    {
        // A new player for each change keeps the changes from adding up, and the assertions before
        // the change show that the difference afterwards is due to it alone.
        auto other = std::make_unique<ClipPlayer>();
        vlm::test::beginPlain (*other, clip, 4800.0, 700);
        other->readyFirstStep();
        ASSERT_TRUE (other->searchKey() == key);
        ASSERT_TRUE (other->searchesAlike (*base) && base->searchesAlike (*other));
        change.apply (*other);
        EXPECT_FALSE (other->searchKey() == key) << change.what;
        EXPECT_FALSE (other->searchesAlike (*base)) << change.what;
        EXPECT_FALSE (base->searchesAlike (*other)) << change.what;
    }

    // Both rescaled alike: equal again.
    auto rescaled = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*rescaled, clip, 4800.0, 700);
    rescaled->readyFirstStep();
    rescaled->rescaleAt (800, 1.5);
    auto same = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*same, clip, 4800.0, 700);
    same->readyFirstStep();
    same->rescaleAt (800, 1.5);
    EXPECT_TRUE (same->searchKey() == rescaled->searchKey());
    EXPECT_TRUE (same->searchesAlike (*rescaled));
    // Scale and anchor sample still agree, so the anchor position has to count by itself.
    same->anchorPosition += 0.5;
    EXPECT_FALSE (same->searchesAlike (*rescaled));

    // Without a key nothing is equal, not even the player to itself.
    base->usesTimeMap = true;
    EXPECT_FALSE (base->searchKey() == base->searchKey());
    EXPECT_FALSE (base->searchesAlike (*base));
}

//==============================================================================
TEST (SegmentEndJumps, LandOnWalkedStepsAndTheWalkGoesOnUnchangedOverTheSegmentsEnds)
{
    // 40 short segments over every shape, with bends and windows, rising and falling, several of
    // them steeper than a level per sample: a block often holds a segment's end or two.
    AutomationClip clip;
    clip.length = 1.0;

    // The points lie 2000 / 39 = 51 samples apart, less than a block of 64. Values begin 0.5, 53,
    // 106, 31.5 and 84, so the curve turns often, and the drop from 106 to 31.5 averages about 1.5
    // levels per sample.
    for (int i = 0; i < 40; ++i)
        clip.add ({ (double) i / 39.0, (double) ((i * 53) % 128) + (i % 3 == 0 ? 0.5 : 0.0), (std::uint8_t) (i % 8),
                    (float) ((i % 5) - 2) * 0.3f, i % 3 == 1 ? 0.2 : 0.0, i % 3 == 1 ? 0.8 : 1.0 });

    constexpr std::int64_t start = 1000;
    constexpr double samples = 2000.0;
    const auto steps = walkClip (clip, samples, start);
    ASSERT_GT (steps.size(), 200u);

    auto player = std::make_unique<ClipPlayer>();
    vlm::test::beginPlain (*player, clip, samples, start);
    player->advance();
    size_t at = 0; // the walked step the player stands on
    int jumps = 0;

    for (auto blockEnd = start + 64; player->playing; blockEnd += 64)
    {
        // At the top of each round the player stands on steps[at]. One block can take several
        // rounds, because a jump stays within its segment and the advance after it may enter the
        // next.
        while (player->playing && player->stepSample < blockEnd)
        {
            ASSERT_LT (at, steps.size());
            ASSERT_EQ (player->stepSample, steps[at].sample) << "step " << at;
            ASSERT_EQ (player->level, steps[at].level) << "step " << at;

            const auto reach = player->reachBeforeSegmentEnd (blockEnd - 1);

            if (reach.level != ClipPlayer::kNoLevel && reach.level != player->level)
            {
                // Looks for the jump's target in the walk, forward only. Sample and level must
                // both match, since the curve rises and falls and the same level returns on other
                // samples.
                auto j = at + 1;

                while (j < steps.size() && ! (steps[j].sample == reach.sample && steps[j].level == reach.level))
                    ++j;

                ASSERT_LT (j, steps.size()) << "a jump from step " << at << " to a step the walk never makes";
                EXPECT_LT (reach.sample, blockEnd);
                player->jumpTo (reach);
                at = j;
                ++jumps;
            }

            // The advance and the count go together, jump or not. The last advance ends the
            // playing and still counts, which leaves the index one past the last step, equal to
            // steps.size().
            player->advance();
            ++at;
        }
    }

    EXPECT_EQ (at, steps.size());
    EXPECT_GT (jumps, 20);
}

TEST (SegmentEndJumps, TheSegmentsLastStepIsOneTheWalkMakesAndNothingOnItsSampleTurnsBack)
{
    // Short segments that rise and fall, many steeper than a level per sample, so that the next
    // segment's first step often shares the end's sample, sometimes turning back.
    for (const double samples : { 700.0, 2000.0, 9000.0 })
    {
        AutomationClip clip;
        clip.length = 1.0;

        // The points lie about 12, 34 or 153 samples apart for the three lengths, so a block of 64
        // spans several segments at 700 and only part of one at 9000. The factor of 97 makes the
        // moves steep: the first rises from 0.5 to 5141, over 400 levels a sample at the shortest
        // length.
        for (int i = 0; i < 60; ++i)
            clip.add ({ (double) i / 59.0, (double) ((i * 53) % 128) * 97.0 + (i % 3 == 0 ? 0.5 : 0.0),
                        (std::uint8_t) (i % 8), (float) ((i % 5) - 2) * 0.3f, i % 3 == 1 ? 0.2 : 0.0,
                        i % 3 == 1 ? 0.8 : 1.0 });

        constexpr std::int64_t start = 1000;
        const auto steps = walkClip (clip, samples, start);
        ASSERT_GT (steps.size(), 200u);

        auto player = std::make_unique<ClipPlayer>();
        vlm::test::beginPlain (*player, clip, samples, start);
        player->advance();
        size_t at = 0;
        int jumps = 0, refused = 0;

        for (auto blockEnd = start + 64; player->playing; blockEnd += 64)
        {
            while (player->playing && player->stepSample < blockEnd)
            {
                ASSERT_LT (at, steps.size());
                ASSERT_EQ (player->stepSample, steps[at].sample) << "step " << at << ", " << samples;
                ASSERT_EQ (player->level, steps[at].level) << "step " << at << ", " << samples;

                // Read before the jump or advance, which may take the player into a segment going
                // the other way. It serves as a sign below: with a positive direction and an end
                // at level 500, a further step on the same sample may bring 501 but not 499.
                const auto direction = player->direction;
                const auto end = player->segmentEndStep (blockEnd - 1);
                const auto before = player->reachBeforeSegmentEnd (blockEnd - 1);

                if (end.level != ClipPlayer::kNoLevel)
                {
                    auto j = at + 1;

                    while (j < steps.size() && ! (steps[j].sample == end.sample && steps[j].level == end.level))
                        ++j;

                    ASSERT_LT (j, steps.size()) << "a jump from step " << at << " to a step the walk never makes";
                    EXPECT_LT (end.sample, blockEnd);

                    // Whatever lands on the end's sample after it goes on beyond it.
                    for (auto k = j + 1; k < steps.size() && steps[k].sample == end.sample; ++k)
                        ASSERT_GT ((steps[k].level - end.level) * direction, 0) << "step " << k << ", " << samples;

                    player->jumpTo (end);
                    at = j;
                    ++jumps;
                }
                else if (before.level != ClipPlayer::kNoLevel)
                {
                    ++refused; // the segment ends in the block, but the next one turns back
                }

                // Also reached without a jump, so a refused end is walked one step at a time and
                // the turn itself is checked against the walk.
                player->advance();
                ++at;
            }
        }

        EXPECT_EQ (at, steps.size());
        // Each length has to show both outcomes, ends that were jumped to and ends that were
        // refused, or one branch would go untested there.
        EXPECT_GT (jumps, 5) << samples;
        EXPECT_GT (refused, 0) << samples;
    }
}
