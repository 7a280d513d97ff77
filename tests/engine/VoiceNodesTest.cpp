// The prepared points every voice holds are packed (single-precision bend and window ends): the
// curve they give must be exactly the one of the drawing, and a voice with a full drawing must
// play the same while every other voice plays too.

#include "SchedulerHarness.h"
#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/UnitCurve.h"
#include "model/DrawnClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace
{
using fwk::dsp::AutomationClip;
using fwk::dsp::ClipPlayer;
using fwk::dsp::UnitCurve;

/** 256 points over 0..1, rising and falling, through every shape, with bends and windows. */
vlm::DrawnClip fullDrawing()
{
    vlm::DrawnClip clip;

    for (int i = 0; i < 256; ++i)
    {
        vlm::DrawnPoint p;
        p.x = static_cast<float> (i) / 255.0f;
        p.value = static_cast<float> ((i % 2 == 0 ? 10 : 110) + (i * 7) % 13) + 0.3f;
        p.shape = static_cast<std::uint8_t> (i % 8);
        p.bend = 0.1f * static_cast<float> (i % 9) - 0.4f;
        p.from = i % 3 == 0 ? 0.0f : 0.1f * static_cast<float> (i % 4);
        p.to = i % 5 == 0 ? 1.0f : 0.7f + 0.03f * static_cast<float> (i % 7);

        if (p.shape == 7) // Hold does not rise inside a window: it keeps none
        {
            p.from = 0.0f;
            p.to = 1.0f;
        }
        clip.add (p);
    }

    return clip;
}

TEST (VoiceNodes, ADrawnWindowGivesExactlyTheDrawingsCurve)
{
    const auto drawing = fullDrawing();
    AutomationClip clip;
    vlm::layOutDrawing (drawing, 2.0, false, clip);

    auto player = std::make_unique<ClipPlayer>();
    player->samplesPerUnit = 48000.0;
    player->begin (clip, 0);
    ASSERT_EQ (player->count, 256u);

    int windowed = 0;

    for (std::size_t i = 0; i < player->count; ++i)
    {
        const auto& p = drawing.points[i];
        const auto& node = player->nodes[i];
        const auto shape = static_cast<UnitCurve> (p.shape);
        windowed += node.windowed ? 1 : 0;

        EXPECT_EQ (node.bend, p.bend) << i;

        if (node.windowed)
        {
            EXPECT_EQ (node.from, p.from) << i;
            EXPECT_EQ (node.to, p.to) << i;
        }

        for (int k = 0; k <= 16; ++k)
        {
            const auto t = k / 16.0;
            EXPECT_EQ (node.curve (t), fwk::dsp::windowedCurve (shape, t, p.bend, p.from, p.to)) << i << " " << t;
        }
    }

    EXPECT_GT (windowed, 100); // the drawing really exercises windows
}

// A window handed over in double precision is read as the single-precision numbers a drawing can
// hold, the same for every use of the node.
TEST (VoiceNodes, AWindowInDoublePrecisionIsReadInSinglePrecision)
{
    AutomationClip clip;
    clip.length = 1.0;
    clip.add ({ 0.0, 0.0, 3, 0.0f, 0.1, 0.7 });
    clip.add ({ 1.0, 127.0, 0, 0.0f, 0.0, 1.0 });

    auto player = std::make_unique<ClipPlayer>();
    player->samplesPerUnit = 1000.0;
    player->begin (clip, 0);

    const auto& node = player->nodes[0];
    ASSERT_TRUE (node.windowed);
    EXPECT_EQ (node.from, 0.1f);
    EXPECT_EQ (node.to, 0.7f);

    for (int k = 0; k <= 8; ++k)
    {
        const auto t = k / 8.0;
        EXPECT_EQ (node.curve (t), fwk::dsp::windowedCurve (UnitCurve (3), t, 0.0, 0.1f, 0.7f)) << t;
    }
}

// One voice plays a full drawing alone, then again while 127 other voices play ramps on other
// controls: its messages are the same, step for step.
TEST (VoiceNodes, AFullDrawingPlaysTheSameBesideAHundredAndTwentySevenVoices)
{
    const auto drawing = fullDrawing();
    auto drawn = vlm::test::rampSettings (0.0, 0.0, 1.0);
    drawn.curve = 4;
    drawn.ccNumber = 100;

    const auto run = [&] (bool crowded)
    {
        auto h = std::make_unique<vlm::test::SchedulerHarness>();
        h->openBlock (64);
        const auto voice = h->startAt (5, 0, drawn, &drawing);

        if (crowded)
        {
            for (int k = 1; k < vlm::Scheduler::kVoices; ++k)
            {
                auto s = vlm::test::rampSettings (k % 2 == 0 ? 0.0 : 127.0, k % 2 == 0 ? 127.0 : 0.0, 0.25 + 0.01 * k);
                s.midiChannel = 2 + k % 15;
                s.ccNumber = k % 100;
                EXPECT_GE (h->startAt (5 + k % 50, k, s), 0) << k;
            }

            EXPECT_EQ (h->s().activeCount(), vlm::Scheduler::kVoices);
        }

        h->finishBlock();
        h->runUntil (60000);

        std::vector<vlm::test::Heard> own;
        std::copy_if (h->heard.begin(), h->heard.end(), std::back_inserter (own),
                      [voice] (const vlm::test::Heard& m) { return m.voice == voice; });
        return own;
    };

    const auto alone = run (false);
    const auto crowded = run (true);
    EXPECT_GT (alone.size(), 1000u);
    EXPECT_EQ (alone, crowded);
}

// A voice started on a drawing may take the nodes another voice (or itself, before) prepared,
// but only from the same published drawing, length, rate and kind: whatever differs, its nodes
// are exactly those of a voice started alone on the same inputs.
TEST (VoiceNodes, AStartOnADrawingHasTheNodesOfAFreshStartWhateverStartedBefore)
{
    struct Change
    {
        const char* name;
        bool newPoints; // the drawing is published anew (new points, new revision)
        double seconds;
        int kind;
        bool sameVoice; // the first voice has ended and gives its place to the second
    };

    const Change changes[] = {
        { "nothing", false, 1.0, 0, false },
        { "nothing, same voice", false, 1.0, 0, true },
        { "points", true, 1.0, 0, false },
        { "points, same voice", true, 1.0, 0, true },
        { "length", false, 1.5, 0, false },
        { "length, same voice", false, 0.5, 0, true },
        { "14-bit kind", false, 1.0, 1, false },
        { "14-bit kind, same voice", false, 1.0, 4, true },
        { "length and points", true, 2.0, 0, false },
    };

    for (const auto& c : changes)
    {
        auto drawing = fullDrawing();
        auto first = vlm::test::rampSettings (0.0, 0.0, 1.0);
        first.curve = 4;

        auto h = std::make_unique<vlm::test::SchedulerHarness>();
        h->openBlock (64);
        auto& s = h->s();
        const auto a = s.start (0, 1, first, &drawing, nullptr, 7, s.context.blockStart);
        ASSERT_GE (a, 0) << c.name;

        if (c.sameVoice)
            s.stopAll();

        uint32_t revision = 7;

        if (c.newPoints)
        {
            drawing.points[100].value = 3.0f;
            drawing.points[101].shape = 2;
            revision = 8;
        }

        auto second = vlm::test::rampSettings (0.0, 0.0, c.seconds, c.kind);
        second.curve = 4;
        second.ccNumber = 9; // another control: the first voice plays on unless it was stopped
        const auto b = s.start (0, 1, second, &drawing, nullptr, revision, s.context.blockStart);
        ASSERT_GE (b, 0) << c.name;
        EXPECT_EQ (b == a, c.sameVoice) << c.name;

        auto fresh = std::make_unique<vlm::test::SchedulerHarness>();
        fresh->openBlock (64);
        const auto r = fresh->s().start (0, 1, second, &drawing, nullptr, revision, fresh->s().context.blockStart);
        ASSERT_GE (r, 0) << c.name;

        const auto& got = s.voice (b);
        const auto& want = fresh->s().voice (r);
        ASSERT_EQ (got.count, want.count) << c.name;
        EXPECT_EQ (got.lengthSamples, want.lengthSamples) << c.name;
        EXPECT_EQ (got.level, want.level) << c.name;
        // Every field of every node to the bit (the node's tail padding aside).
        constexpr auto fieldBytes = offsetof (ClipPlayer::Node, windowed) + sizeof (bool);

        for (std::size_t i = 0; i < got.count; ++i)
            ASSERT_EQ (std::memcmp (&got.nodes[i], &want.nodes[i], fieldBytes), 0) << c.name << ", node " << i;
    }
}

} // namespace
