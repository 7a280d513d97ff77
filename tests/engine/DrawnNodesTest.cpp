// A drawing's nodes are prepared once, when it is published: a voice that starts on them must
// hold, to the bit, the nodes of a voice that lays the same drawing out and prepares it itself,
// and a drawing published again in the same place must never pass for the one before it.

#include "engine/DrawnNodes.h"
#include "PlayerDriver.h"
#include "SchedulerHarness.h"
#include "engine/ClipPlayer.h"
#include "model/DrawnClip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using fwk::dsp::ClipPlayer;

/** 256 points over 0..1 through every shape, with bends and windows, varied by `seed`. */
vlm::DrawnClip drawingOf (int seed)
{
    vlm::DrawnClip clip;

    for (int i = 0; i < 256; ++i)
    {
        vlm::DrawnPoint p;
        p.x = static_cast<float> (i) / 255.0f;
        p.value = static_cast<float> ((i + seed) % 2 == 0 ? 5 + (i * 7) % 13 : 120 - (i * 3) % 11) + 0.3f;
        p.shape = static_cast<std::uint8_t> ((i + seed) % 8);
        p.bend = 0.1f * static_cast<float> ((i + seed) % 9) - 0.4f;
        p.from = i % 3 == 0 ? 0.0f : 0.1f * static_cast<float> (i % 4);
        p.to = i % 5 == 0 ? 1.0f : 0.7f + 0.03f * static_cast<float> (i % 7);

        if (p.shape == 7) // Hold keeps no window
        {
            p.from = 0.0f;
            p.to = 1.0f;
        }

        clip.add (p);
    }

    clip.points[0].value = 127.0f; // the top of the range, which 14 bits reach exactly
    return clip;
}

/** A tempo curve's time map that speeds up towards the middle and slows down after it. */
fwk::dsp::ClipTimeMap tempoMap()
{
    fwk::dsp::ClipTimeMap map;
    map.knots[map.count++] = { 0.0, 1.0, 2.0, 5.0, 0.0 };
    map.knots[map.count++] = { 0.5, 3.0, 3.0, 3.0, 0.0 };
    map.knots[map.count++] = { 1.0, 1.0, 1.0, 1.0, 0.0 };
    return map;
}

/** Every field of every node to the bit (the node's tail padding aside), and the timing. Nodes
    `got` has not timed yet are timed as they are read. */
void expectSameNodes (ClipPlayer& got, const ClipPlayer& want, const std::string& name)
{
    ASSERT_EQ (got.count, want.count) << name;
    EXPECT_EQ (got.lengthSamples, want.lengthSamples) << name;
    EXPECT_EQ (std::memcmp (&got.exactLength, &want.exactLength, sizeof (double)), 0) << name;
    EXPECT_EQ (got.level, want.level) << name;
    EXPECT_EQ (got.startSample, want.startSample) << name;
    constexpr auto fieldBytes = offsetof (ClipPlayer::Node, windowed) + sizeof (bool);

    for (std::size_t i = 0; i < got.count; ++i)
        ASSERT_EQ (std::memcmp (&got.node (i), &want.nodes[i], fieldBytes), 0) << name << ", node " << i;
}

/** Starts one voice on `drawing` in a scheduler of its own, with or without prepared nodes. */
struct OneStart
{
    std::unique_ptr<vlm::test::SchedulerHarness> h = std::make_unique<vlm::test::SchedulerHarness>();
    int voice = -1;

    OneStart (const vlm::SlotSettings& s, const vlm::DrawnClip& drawing, const fwk::dsp::ClipTimeMap* map,
              const vlm::DrawnNodes* nodes)
    {
        h->openBlock (64);
        voice = h->s().start (0, 1, s, &drawing, map, 7, h->s().context.blockStart, nodes);
    }

    ClipPlayer& player() const { return h->s().voice (voice); }
};

TEST (DrawnNodes, AStartOnPreparedNodesHoldsTheNodesOfADrawingPreparedAtTheStart)
{
    struct Case
    {
        const char* name;
        int kind;        // 7-bit CC, 14-bit CC, 14-bit NRPN
        int timeMode;    // 0 seconds, 1 beats
        double duration; // seconds or beats
        bool tempoCurve; // beats follow a tempo curve's time map
        int points;      // of the drawing in use
        bool outside;    // a few points lie before the start or after the end (or nowhere)
    };

    const Case cases[] = {
        { "7-bit, seconds", 0, 0, 0.1, false, 256, false },
        { "14-bit CC, seconds", 1, 0, 1.0, false, 256, false },
        { "14-bit NRPN, long", 4, 0, 37.5, false, 256, false },
        { "7-bit, beats", 0, 1, 3.0, false, 256, false },
        { "14-bit NRPN, tempo curve", 4, 1, 2.0, true, 256, false },
        { "7-bit, tempo curve", 0, 1, 0.5, true, 256, false },
        { "two points", 1, 0, 0.05, false, 2, false },
        { "no length", 0, 0, 0.0, false, 256, false },
        { "7-bit, points outside", 0, 0, 0.1, false, 256, true },
        { "14-bit NRPN, beats, points outside", 4, 1, 3.0, false, 256, true },
    };

    const auto map = tempoMap();

    for (const auto& c : cases)
    {
        auto drawing = drawingOf (3);
        drawing.count = static_cast<std::uint64_t> (c.points);

        if (c.outside)
        {
            drawing.points[0].x = -0.25f;
            drawing.points[7].x = std::numeric_limits<float>::quiet_NaN();
            drawing.points[200].x = 1.5f;
        }

        auto s = vlm::test::rampSettings (0.0, 0.0, c.duration, c.kind);
        s.curve = 4;
        s.timeMode = static_cast<std::uint8_t> (c.timeMode);

        auto nodes = std::make_unique<vlm::DrawnNodes>();
        nodes->prepare (drawing, 1);
        ASSERT_EQ (nodes->size(), static_cast<std::size_t> (c.points)) << c.name;
        EXPECT_EQ (nodes->sharesWithinUnit(), ! c.outside) << c.name;

        const OneStart prepared (s, drawing, c.tempoCurve ? &map : nullptr, nodes.get());
        const OneStart laidOut (s, drawing, c.tempoCurve ? &map : nullptr, nullptr);
        ASSERT_EQ (prepared.voice >= 0, laidOut.voice >= 0) << c.name;

        if (laidOut.voice < 0)
            continue;

        EXPECT_EQ (prepared.player().usesTimeMap, c.tempoCurve) << c.name;

        // A start times the first segment only; the others are timed when they are reached.
        EXPECT_LE (prepared.player().timed, 2u) << c.name;
        EXPECT_EQ (prepared.player().readsShared(), c.points > 2 ? nodes->shaped() : nullptr) << c.name;

        expectSameNodes (prepared.player(), laidOut.player(), c.name);
        EXPECT_EQ (prepared.player().readsShared(), nullptr) << c.name;
    }
}

/** Starts `p` at `start` on `nodes`, under plain timing or, with `map`, a tempo curve's. */
void beginOn (ClipPlayer& p, const vlm::DrawnNodes& nodes, bool wide, double length, double rate,
              const fwk::dsp::ClipTimeMap* map, std::int64_t start)
{
    p.usesTimeMap = map != nullptr;
    p.samplesPerUnit = map != nullptr ? 0.0 : rate;
    p.samplesPerMapUnit = 0.0;

    if (map != nullptr)
    {
        p.timeMap.copyFrom (*map);
        ASSERT_TRUE (p.timeMap.finish());
        p.samplesPerMapUnit = rate;
    }

    p.rescaled = false;
    p.scale = 1.0;
    p.anchorSample = start;
    p.anchorPosition = 0.0;
    p.beginShaped (nodes.shaped(), nodes.shares(), nodes.values (wide), nodes.size(), length, start,
                   nodes.sharesWithinUnit());
}

// A player times a drawing's nodes only as its walk or a seek reaches them. Whatever it meets on
// the way (seeks forward and back, tempo changes, a restart), it must send exactly what a player
// that timed every node at its start sends, and end up holding the same nodes.
TEST (DrawnNodes, NodesTimedAsTheWalkReachesThemPlayAsNodesAllTimedAtTheStart)
{
    struct Case
    {
        const char* name;
        bool wide;
        double length; // in units of the rate: seconds, beats or the map's time
        double rate;   // samples per unit, or per unit of map time
        bool tempoCurve;
        bool outside;
    };

    const Case cases[] = {
        { "seconds, 7-bit", false, 0.1, 48000.0, false, false },
        { "seconds, 14-bit, long", true, 1.0, 44100.0, false, false },
        { "beats", false, 3.0, 60.0 * 48000.0 / 97.0, false, false },
        { "tempo curve, 14-bit", true, 2.0, 12000.0, true, false },
        { "points outside", false, 0.25, 48000.0, false, true },
    };

    const auto map = tempoMap();

    for (const auto& c : cases)
    {
        auto drawing = drawingOf (11);

        if (c.outside)
        {
            drawing.points[3].x = -0.5f;
            drawing.points[40].x = std::numeric_limits<float>::quiet_NaN();
            drawing.points[90].x = 1.25f; // a node out of order: later ones take its time
        }

        auto nodes = std::make_unique<vlm::DrawnNodes>();
        nodes->prepare (drawing, 1);

        ClipPlayer all, lazy;
        constexpr std::int64_t start = 1000;
        beginOn (all, *nodes, c.wide, c.length, c.rate, c.tempoCurve ? &map : nullptr, start);
        beginOn (lazy, *nodes, c.wide, c.length, c.rate, c.tempoCurve ? &map : nullptr, start);
        all.node (all.count - 1);

        ASSERT_EQ (all.timed, all.count) << c.name;
        ASSERT_EQ (lazy.timed, 2u) << c.name;
        const auto length = lazy.lengthSamples;
        ASSERT_GE (length, 4800) << c.name;

        // The same course for both: a stretch of blocks, a seek ahead, a tempo change, a seek
        // back, a restart and the whole clip.
        const auto play = [&] (ClipPlayer& p)
        {
            std::vector<vlm::test::Step> sent;
            const auto add = [&sent] (const std::vector<vlm::test::Step>& more)
            { sent.insert (sent.end(), more.begin(), more.end()); };

            add (vlm::test::drive (p, start, start + length / 5, 64));
            add (vlm::test::drive (p, start + length / 2, start + length / 2 + 2000, 64));
            p.rescaleAt (start + length / 2 + 2000, 1.37);
            add (vlm::test::drive (p, start + length / 2 + 2000, start + length * 3 / 4, 32));
            p.catchUp (start + length / 3);
            add (vlm::test::drive (p, start + length / 3, start + length / 3 + 640, 64));
            p.restartAt (start + length);
            add (vlm::test::drive (p, start + length, start + 3 * length, 64));
            return sent;
        };

        const auto want = play (all);
        const auto got = play (lazy);
        EXPECT_GT (want.size(), 100u) << c.name;
        EXPECT_EQ (got, want) << c.name;
        expectSameNodes (lazy, all, c.name);
    }
}

// The render thread may read a slot's revision from before a publication beside the drawing from
// after it, and slots moved by copying carry their revisions along: only the number that the
// publication wrote beside its nodes tells the drawing a voice prepared from the one in its place
// now. Whatever the revision says, a voice starting on nodes published anew in the same place
// takes the new ones.
TEST (DrawnNodes, NodesCopiedFromAPreparationAreWhatPreparingGivesUnderTheirOwnNumber)
{
    // Over nodes of a longer drawing, so that nothing of what stood there before passes through.
    for (const int points : { 0, 1, 2, 37, 256 })
    {
        auto drawing = drawingOf (points);
        drawing.count = (std::uint64_t) points;
        auto prepared = std::make_unique<vlm::DrawnNodes>();
        prepared->prepare (drawing, 4);
        auto want = std::make_unique<vlm::DrawnNodes>();
        want->prepare (drawingOf (1), 1);
        want->prepare (drawing, 9);
        auto got = std::make_unique<vlm::DrawnNodes>();
        got->prepare (drawingOf (1), 1);
        got->copyFrom (*prepared, 9);

        const auto name = std::to_string (points) + " points";
        ASSERT_EQ (got->size(), want->size()) << name;
        EXPECT_EQ (got->publication(), 9u) << name;
        EXPECT_EQ (got->sharesWithinUnit(), want->sharesWithinUnit()) << name;
        const auto n = want->size();
        EXPECT_EQ (std::memcmp (got->shaped(), want->shaped(), n * sizeof (ClipPlayer::Node)), 0) << name;
        EXPECT_EQ (std::memcmp (got->shares(), want->shares(), n * sizeof (double)), 0) << name;
        EXPECT_EQ (std::memcmp (got->values (false), want->values (false), n * sizeof (double)), 0) << name;
        EXPECT_EQ (std::memcmp (got->values (true), want->values (true), n * sizeof (double)), 0) << name;
    }
}

TEST (DrawnNodes, ADrawingPublishedAgainInTheSamePlaceNeverPassesForTheOldOne)
{
    struct Change
    {
        const char* name;
        bool republished; // new points in the same place, with a new number
        bool sameVoice;   // the first voice ended and gives its place to the second
        int kind;
    };

    const Change changes[] = {
        { "republished, other voice", true, false, 0 },       { "republished, same voice", true, true, 0 },
        { "republished, same voice, 14-bit", true, true, 4 }, { "unchanged, other voice", false, false, 0 },
        { "unchanged, same voice", false, true, 1 },
    };

    for (const auto& c : changes)
    {
        auto drawing = drawingOf (0);
        auto nodes = std::make_unique<vlm::DrawnNodes>();
        nodes->prepare (drawing, 1);

        auto settings = vlm::test::rampSettings (0.0, 0.0, 1.0, c.kind);
        settings.curve = 4;

        auto h = std::make_unique<vlm::test::SchedulerHarness>();
        h->openBlock (64);
        auto& s = h->s();
        const auto a = s.start (0, 1, settings, &drawing, nullptr, 7, s.context.blockStart, nodes.get());
        ASSERT_GE (a, 0) << c.name;

        if (c.sameVoice)
            s.stopAll();

        if (c.republished)
        {
            drawing = drawingOf (5);
            nodes->prepare (drawing, 2);
        }

        settings.ccNumber = 9; // another control: the first voice plays on unless it was stopped
        const auto b = s.start (0, 1, settings, &drawing, nullptr, 7, s.context.blockStart, nodes.get());
        ASSERT_GE (b, 0) << c.name;
        EXPECT_EQ (b == a, c.sameVoice) << c.name;

        const OneStart fresh (settings, drawing, nullptr, nullptr);
        ASSERT_GE (fresh.voice, 0) << c.name;

        expectSameNodes (s.voice (b), fresh.player(), c.name);
    }
}

} // namespace
