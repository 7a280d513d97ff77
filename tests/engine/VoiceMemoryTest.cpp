// The voices' room for nodes and time maps grows with what the slots publish, and a voice plays
// the same whether its room was there from the start or grew while other voices played.

#include "engine/VoiceMemory.h"
#include "LargeCurves.h"
#include "SchedulerHarness.h"
#include "engine/TempoMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using vlm::VoiceMemory;
using vlm::test::SchedulerHarness;

TEST (VoiceMemory, RoomGrowsInPowersOfTwoWithinTheLimitsAndNeverShrinks)
{
    VoiceMemory memory (3, 2, 0);
    EXPECT_EQ (memory.first().nodes, 2u);
    EXPECT_EQ (memory.first().knots, 0u);

    struct Case
    {
        std::size_t nodes, knots;
        std::size_t nodeRoom, knotRoom;
        int made;
    };

    const Case cases[] = {
        { 2, 0, 2, 0, 1 },         // ramps fit from the start
        { 5, 0, 8, 0, 2 },         //
        { 3, 0, 8, 0, 2 },         // smaller needs change nothing
        { 8, 0, 8, 0, 2 },         //
        { 0, 100, 8, 128, 3 },     // a time map's knots
        { 200, 150, 256, 160, 4 }, // held to the largest clip and map
        { 999, 999, 256, 160, 4 }, // beyond them: nothing more to make
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (memory.reserve (c.nodes, c.knots));
        EXPECT_EQ (memory.nodeRoom(), c.nodeRoom) << c.nodes << " nodes";
        EXPECT_EQ (memory.knotRoom(), c.knotRoom) << c.knots << " knots";
        EXPECT_EQ (memory.blocksMade(), c.made) << c.nodes << " nodes, " << c.knots << " knots";
    }
}

TEST (VoiceMemory, ABlockIsFreedOnlyOnceTheRenderSideHasMovedOnFromIt)
{
    VoiceMemory memory (2, 2, 0);
    const auto* first = &memory.first();
    EXPECT_EQ (memory.takeNewer(), nullptr);

    ASSERT_TRUE (memory.reserve (16, 0));
    memory.freeLeft();
    EXPECT_EQ (memory.blocksFreed(), 0);

    const auto* grown = memory.takeNewer();
    ASSERT_NE (grown, nullptr);
    EXPECT_EQ (grown->nodes, 16u);
    EXPECT_EQ (grown->players, 2u);
    EXPECT_EQ (memory.takeNewer(), nullptr);

    // Taken but not yet adopted: the render side may still copy from the first block.
    memory.freeLeft();
    EXPECT_EQ (memory.blocksFreed(), 0);
    EXPECT_EQ (first->nodes, 2u);

    memory.adopted (*grown);
    memory.freeLeft();
    EXPECT_EQ (memory.blocksFreed(), 1);
    EXPECT_EQ (grown->nodes, 16u); // the newest stays
}

TEST (VoiceMemory, APostedBlockNeverTakenGoesWhenALargerOneReplacesIt)
{
    VoiceMemory memory (2, 2, 0);
    ASSERT_TRUE (memory.reserve (16, 0));
    ASSERT_TRUE (memory.reserve (64, 32));
    EXPECT_EQ (memory.blocksMade(), 3);
    EXPECT_EQ (memory.blocksFreed(), 1);

    const auto* taken = memory.takeNewer();
    ASSERT_NE (taken, nullptr);
    EXPECT_EQ (taken->nodes, 64u);
    EXPECT_EQ (taken->knots, 32u);
}

//==============================================================================

struct Growth
{
    bool adoptAtBlockStart = false; ///< else the starting voice finds its clip too large
    bool tempoCurve = false;        ///< the new voice counts beats over a tempo curve
    const char* name = "";
};

/** Eight voices on 14-bit ramps; then the room grows (the message thread's part) and a ninth
    voice starts on a 256-point drawing. With `adoptAtBlockStart` the voices take the new room at
    the start of that block, as a copy does.
*/
std::vector<vlm::test::Heard> playGrowing (SchedulerHarness& h, const Growth& growth)
{
    h.transport.playing = true;
    h.transport.tempo = 120.0;
    h.transport.position = 0.0;

    h.openBlock (256);
    for (int i = 0; i < 8; ++i)
    {
        auto s = vlm::test::rampSettings (i % 2 == 0 ? 0.0 : 127.0, i % 2 == 0 ? 127.0 : 0.0, 0.5 + 0.25 * i, 1);
        s.ccNumber = i;
        h.startAt (3 + 17 * i, i, s);
    }
    h.finishBlock();
    h.runUntil (4800, 256);

    const auto drawing = vlm::test::fullDrawing (3);
    fwk::dsp::ClipTimeMap map;
    EXPECT_TRUE (vlm::buildTempoMap (vlm::test::longTempoCurve (5), map));
    EXPECT_GT (map.count, 64u);

    h.s().voiceMemory().reserve (256, growth.tempoCurve ? map.count : 0);
    h.openBlock (256);
    if (growth.adoptAtBlockStart)
        h.s().adoptVoiceMemory();

    auto drawn = vlm::test::rampSettings (0.0, 0.0, 4.0, 1);
    drawn.ccNumber = 20;
    drawn.curve = 4;
    drawn.timeMode = growth.tempoCurve ? 1 : 0;
    EXPECT_GE (h.startAt (101, 8, drawn, &drawing, growth.tempoCurve ? &map : nullptr), 0);
    h.finishBlock();

    h.runUntil (48000 * 3, 256);
    return h.heard;
}

TEST (VoiceMemory, GrowingWhileVoicesPlayChangesNothingTheyOrANewVoiceSend)
{
    const Growth growths[] = {
        { true, true, "taken at the block start, tempo curve" },
        { false, true, "taken at the voice start, tempo curve" },
        { false, false, "taken at the voice start, plain timing" },
    };

    for (const auto& growth : growths)
    {
        auto full = std::make_unique<SchedulerHarness>();
        const auto expected = playGrowing (*full, growth);
        EXPECT_EQ (full->s().voiceMemory().blocksMade(), 1);

        auto small = std::make_unique<SchedulerHarness> (2, 0);
        const auto heard = playGrowing (*small, growth);
        EXPECT_EQ (small->s().voiceMemory().blocksMade(), 2);
        EXPECT_EQ (small->s().voiceMemory().nodeRoom(), 256u);

        ASSERT_GT (expected.size(), 1000u) << growth.name;
        ASSERT_EQ (heard.size(), expected.size()) << growth.name;
        for (size_t i = 0; i < heard.size(); ++i)
            ASSERT_EQ (heard[i], expected[i]) << "message " << i << ", " << growth.name;
    }
}

TEST (VoiceMemory, AVoiceWhoseRoomNeverGrewPlaysOnlyTheFirstPointsItHolds)
{
    // The room bounds what a voice prepares: the slot store's growth before publishing is what
    // lets a drawing play in full.
    auto small = std::make_unique<SchedulerHarness> (2, 0);
    const auto drawing = vlm::test::fullDrawing (1);
    auto drawn = vlm::test::rampSettings (0.0, 0.0, 1.0, 0);
    drawn.curve = 4;

    small->openBlock (256);
    const auto index = small->startAt (0, 0, drawn, &drawing);
    ASSERT_GE (index, 0);
    EXPECT_EQ (small->s().voice (index).count, 2u);
    small->finishBlock();

    auto full = std::make_unique<SchedulerHarness>();
    full->openBlock (256);
    EXPECT_EQ (full->s().voice (full->startAt (0, 0, drawn, &drawing)).count, 256u);
    full->finishBlock();
}

} // namespace
