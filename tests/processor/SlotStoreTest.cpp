/*
 * Checks the slot store one call at a time: what is stored, what is published and what the render
 * thread's readers then get. Drawings are stored and published by a single setDrawn call, while
 * fans and tempo curves take two steps under the slot lock, a put that changes the stored copy and
 * a publish that hands it to the reader. Results are read back both through the processor's
 * getters and through the store's ForAudio functions. Tests that look at isStateChanged call
 * forgetChanges first, so that the flag speaks for the call under test alone.
 */
#include "SlotFixture.h"

#include "engine/TempoMap.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using vlm::DrawnClip;
using vlm::DrawnPoint;

class SlotStore : public vlm::test::SlotFixture
{
};

// Ordered comparisons with NaN are false, so a range check written as "reject if below or above"
// lets it through. The cases using it hold the sanitising code to handling it explicitly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

//==============================================================================
// Drawings

TEST_F (SlotStore, AnEmptyDrawingOnASlotWithoutStoreMakesNoStoreButMovesTheRevision)
{
    // Clears the flag so that the check below can only be satisfied by setDrawn. The empty drawing
    // counts as a change even though there is nothing to store.
    forgetChanges();
    const auto before = processor->getDrawnRevision (4);

    processor->setDrawn (4, DrawnClip {});

    EXPECT_FALSE (processor->store().hasDrawnStore (4));
    EXPECT_GT (processor->getDrawnRevision (4), before);
    EXPECT_TRUE (processor->isStateChanged());
    EXPECT_FALSE (processor->hasDrawing (4));
}

TEST_F (SlotStore, AnEmptyDrawingOnASlotWithAStorePublishesTheEmptyClip)
{
    processor->setDrawn (4, clipOf ({ 10, 90, 30 }));
    ASSERT_TRUE (processor->store().hasDrawnStore (4));
    EXPECT_EQ (processor->store().readDrawnForAudio (4).count, 3u);

    // The store exists now, so the empty clip has to go through it; if it were skipped as in the
    // test above, the reader would keep getting the three old points.
    processor->setDrawn (4, DrawnClip {});
    EXPECT_TRUE (processor->store().hasDrawnStore (4)); // kept for the life of the copy
    EXPECT_EQ (processor->store().readDrawnForAudio (4).count, 0u);
    EXPECT_FALSE (processor->hasDrawing (4));
}

TEST_F (SlotStore, EveryPublicationDrawsAHigherRevisionAndTheReaderGetsTheNewestDrawing)
{
    auto last = processor->getDrawnRevision (9);
    for (int i = 1; i <= 5; ++i)
    {
        processor->setDrawn (9, clipOf ({ 0, (float) i * 20 }));
        // Because of this publication the revision of slot 9 may rise by more than one per round,
        // hence the check for greater rather than for an exact step.
        processor->setDrawn (200, clipOf ({ 5, 6 })); // other slots draw from the same counter
        const auto revision = processor->getDrawnRevision (9);
        EXPECT_GT (revision, last);
        last = revision;
    }

    // Two publications since the last read: only the second is seen.
    processor->store().readDrawnForAudio (9);
    processor->setDrawn (9, clipOf ({ 1, 2 }));
    processor->setDrawn (9, clipOf ({ 3, 4, 5 }));
    const auto& seen = processor->store().readDrawnForAudio (9);
    ASSERT_EQ (seen.count, 3u);
    EXPECT_EQ (seen.points[2].value, 5.0f);
    EXPECT_EQ (processor->getSlotShape (9).revision, processor->getDrawnRevision (9));
}

// Valid slots are 0 to 255. Slots 0 and 255 are checked as well, since an index clamped instead of
// refused would put the drawing there.
TEST_F (SlotStore, SetDrawnRefusesSlotsOutsideTheCopy)
{
    forgetChanges();
    processor->setDrawn (-1, clipOf ({ 1, 2 }));
    processor->setDrawn (256, clipOf ({ 1, 2 }));
    EXPECT_FALSE (processor->isStateChanged());
    EXPECT_FALSE (processor->hasDrawing (0));
    EXPECT_FALSE (processor->hasDrawing (255));
}

// Reading is more lenient than writing: 300 is read as slot 255, which has the drawing, and -5 as
// slot 0, which has none.
TEST_F (SlotStore, GettersClampTheSlotIndex)
{
    processor->setDrawn (255, clipOf ({ 1, 2 }));
    EXPECT_TRUE (processor->hasDrawing (300));
    EXPECT_EQ (processor->getDrawn (300).count, 2u);
    EXPECT_FALSE (processor->hasDrawing (-5));
}

TEST_F (SlotStore, StoredDrawingsAreSanitised)
{
    // count 300: the array holds 256, so 256 survive
    DrawnClip big = clipOf ({ 0, 1 });
    // The count is forced past the array by hand, which a loop trusting it would follow beyond the
    // last element.
    big.count = 300;
    processor->setDrawn (1, big);
    EXPECT_EQ (processor->getDrawn (1).count, 256u);

    // x -0.5, NaN and 2 become 0, 0 and 1; values, bends and shapes are held to their ranges
    DrawnClip clip;
    // The fields are x, value, shape, bend, and the from and to of the window. Shape 9 is not a
    // known one and becomes 0, and a bend of -3 is held to -0.95.
    clip.add ({ -0.5f, 200.0f, 9, -3.0f, 0.0f, 1.0f });
    clip.add ({ kNaN, kInf, 2, kNaN, 0.2f, 0.8f });
    clip.add ({ 2.0f, -4.0f, 1, 3.0f, 0.0f, 1.0f });
    processor->setDrawn (2, clip);
    const auto got = processor->getDrawn (2);
    ASSERT_EQ (got.count, 3u);
    EXPECT_EQ (got.points[0].x, 0.0f);
    EXPECT_EQ (got.points[0].value, 127.0f);
    EXPECT_EQ (got.points[0].shape, 0);
    EXPECT_FLOAT_EQ (got.points[0].bend, -0.95f);
    EXPECT_EQ (got.points[1].x, 0.0f); // the NaN point, kept in its place by the stable sort
    // Infinity becomes 0 and not the upper limit, unlike the finite 200 above, which is held to
    // 127.
    EXPECT_EQ (got.points[1].value, 0.0f);
    EXPECT_EQ (got.points[1].bend, 0.0f);
    EXPECT_EQ (got.points[1].from, 0.2f); // a Logarithmic segment keeps its window
    EXPECT_EQ (got.points[2].x, 1.0f);
    EXPECT_EQ (got.points[2].value, 0.0f);
    EXPECT_FLOAT_EQ (got.points[2].bend, 0.95f);
}

TEST_F (SlotStore, PointsAreSortedStablyAndTheEndsMovedToZeroAndOne)
{
    // The points arrive in falling order, with two at 0.5 whose values 2 and 4 tell them apart.
    // Sorted, the values read 3, 2, 4, 1; then the first x moves from 0.2 to 0 and the last from
    // 0.9 to 1.
    DrawnClip clip;
    clip.add ({ 0.9f, 1.0f, 0, 0, 0, 1 });
    clip.add ({ 0.5f, 2.0f, 0, 0, 0, 1 });
    clip.add ({ 0.2f, 3.0f, 0, 0, 0, 1 });
    clip.add ({ 0.5f, 4.0f, 0, 0, 0, 1 });
    processor->setDrawn (3, clip);
    const auto got = processor->getDrawn (3);
    ASSERT_EQ (got.count, 4u);
    const float xs[] = { 0.0f, 0.5f, 0.5f, 1.0f };
    const float values[] = { 3.0f, 2.0f, 4.0f, 1.0f };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (got.points[i].x, xs[i]) << i;
        EXPECT_EQ (got.points[i].value, values[i]) << i;
    }

    // A single point keeps its position.
    DrawnClip one;
    // Moving the ends would ask this point to be at 0 and at 1 at once, so it is left at 0.4.
    one.add ({ 0.4f, 60.0f, 0, 0, 0, 1 });
    processor->setDrawn (5, one);
    EXPECT_EQ (processor->getDrawn (5).points[0].x, 0.4f);
}

// One segment shape with a from/to window, and whether the window should survive storing. A window
// that is not kept falls back to the full 0 to 1.
struct WindowCase
{
    uint8_t shape;
    float from, to;
    bool kept;
};

class SegmentWindows : public vlm::test::SlotFixture, public ::testing::WithParamInterface<WindowCase>
{
};

// The window belongs to the point that starts the segment, so points[0] carries it and points[1]
// only closes the segment. Both the shape and the bounds decide: 0.2 to 0.8 survives on shape 1
// but not on shape 0, and 0.8 to 0.2 is dropped even on shape 1.
TEST_P (SegmentWindows, OnlyAValidWindowOnACurvedSegmentSurvives)
{
    const auto c = GetParam();
    DrawnClip clip;
    clip.add ({ 0.0f, 0.0f, c.shape, 0.0f, c.from, c.to });
    clip.add ({ 1.0f, 127.0f, 0, 0.0f, 0.0f, 1.0f });
    processor->setDrawn (7, clip);
    const auto got = processor->getDrawn (7).points[0];
    if (c.kept)
    {
        EXPECT_EQ (got.from, c.from);
        EXPECT_EQ (got.to, c.to);
    }
    else
    {
        EXPECT_EQ (got.from, 0.0f);
        EXPECT_EQ (got.to, 1.0f);
    }
}

// The cases run as SlotStore/SegmentWindows.*, so a test filter of SlotStore.* does not select
// them. The rejected windows on curved shapes cover reversed bounds, an end above 1, a start below
// 0 and a NaN start.
INSTANTIATE_TEST_SUITE_P (SlotStore, SegmentWindows,
                          ::testing::Values (WindowCase { 0, 0.2f, 0.8f, false }, // Linear
                                             WindowCase { 7, 0.2f, 0.8f, false }, // Hold
                                             WindowCase { 1, 0.2f, 0.8f, true },  // Exponential
                                             WindowCase { 1, 0.8f, 0.2f, false },
                                             WindowCase { 1, 0.0f, 1.5f, false },
                                             WindowCase { 3, -0.1f, 0.5f, false },
                                             WindowCase { 3, kNaN, 0.5f, false }));

TEST_F (SlotStore, RampAndDefaultDrawings)
{
    vlm::SlotSettings settings;
    settings.startValue = 20;
    settings.endValue = 100;
    // The curve setting becomes the shape of the first point. The last point gets shape 0, as no
    // segment follows it.
    settings.curve = 3;
    auto ramp = VlmProcessor::rampAsDrawing (settings);
    ASSERT_EQ (ramp.count, 2u);
    EXPECT_EQ (ramp.points[0].x, 0.0f);
    EXPECT_EQ (ramp.points[0].value, 20.0f);
    EXPECT_EQ (ramp.points[0].shape, 3);
    EXPECT_EQ (ramp.points[1].x, 1.0f);
    EXPECT_EQ (ramp.points[1].value, 100.0f);
    EXPECT_EQ (ramp.points[1].shape, 0);
    EXPECT_EQ (ramp.points[0].to, 1.0f);

    settings.curve = 4; // Drawn has no plain shape: Linear
    EXPECT_EQ (VlmProcessor::rampAsDrawing (settings).points[0].shape, 0);

    const auto d = VlmProcessor::defaultDrawing();
    ASSERT_EQ (d.count, 2u);
    EXPECT_EQ (d.points[0].value, 0.0f);
    EXPECT_EQ (d.points[1].x, 1.0f);
    EXPECT_EQ (d.points[1].value, 127.0f);
}

//==============================================================================
// Fans

TEST_F (SlotStore, FanCountsAreHeldToTheirRangeAndEmptyFansMakeNoStore)
{
    // Held for the whole test. A std::mutex cannot be taken twice by one thread, so the calls
    // below, fanOf and getFanSize included, must not lock it themselves.
    const std::lock_guard<std::mutex> lock (processor->getSlotLock());

    vlm::Fan none;
    none.count = -3;
    processor->putFanLocked (10, none);
    EXPECT_FALSE (processor->store().hasFanStore (10));
    EXPECT_EQ (processor->publishFanLocked (10), 0);

    vlm::Fan big;
    big.count = 200;
    // Index 126 is the last one inside the limit of 127, so this target shows that holding the
    // count down does not cut off one entry too many.
    big.targets[126] = { 99, 16000 };
    processor->putFanLocked (10, big);
    // The stored fan is already limited before publishing, so the limit is applied by the put and
    // not left to the publish.
    EXPECT_EQ (processor->fanOf (10).count, 127);
    EXPECT_EQ (processor->publishFanLocked (10), 127);
    EXPECT_EQ (processor->getFanSize (10), 127);
    EXPECT_EQ (processor->store().readFanForAudio (10).targets[126].second, 16000);

    // The same fan that made no store above is now written, because the reader must be able to see
    // the slot become empty.
    processor->putFanLocked (10, none); // with a store: stored, as 0
    EXPECT_EQ (processor->fanOf (10).count, 0);
    EXPECT_EQ (processor->publishFanLocked (10), 0);
    EXPECT_EQ (processor->store().readFanForAudio (10).count, 0);
}

TEST_F (SlotStore, ClearFanEmptiesThePublishedFanInsideTheBracket)
{
    vlm::Fan fan;
    fan.count = 2;
    fan.targets[0] = { 20, 0 };
    fan.targets[1] = { 21, 5 };
    {
        // The inner scope releases the lock before the getter and clearFan are called.
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        processor->putFanLocked (6, fan);
        processor->publishFanLocked (6);
    }
    EXPECT_EQ (processor->getFan (6), fan);
    forgetChanges();
    const auto writes = processor->writers().slotWriteCount (6);
    const auto generation = processor->writers().generation();

    processor->clearFan (6);

    EXPECT_EQ (processor->getFan (6).count, 0);
    EXPECT_EQ (processor->getFanSize (6), 0);
    EXPECT_EQ (processor->store().readFanForAudio (6).count, 0);
    // A bracket raises the count once on opening and once on closing, so exactly one bracket adds
    // 2 and leaves the count even.
    EXPECT_EQ (processor->writers().slotWriteCount (6), writes + 2);
    EXPECT_EQ (processor->writers().generation(), generation + 2);
    EXPECT_EQ (processor->writers().busy(), 0);
    EXPECT_TRUE (processor->isStateChanged());

    // Nothing left to clear: nothing happens.
    forgetChanges();
    processor->clearFan (6);
    // An unchanged count shows that no bracket was opened at all, so clearing an empty fan does
    // not make a reader postpone its snapshot.
    EXPECT_EQ (processor->writers().slotWriteCount (6), writes + 2);
    EXPECT_FALSE (processor->isStateChanged());
}

//==============================================================================
// The writers' bracket

TEST_F (SlotStore, ABracketOverSeveralSlotsKeepsEveryOneOfThemOddUntilItCloses)
{
    auto& w = processor->writers();
    const auto generation = w.generation();
    {
        // Both ends belong to the range, so slots 3, 4 and 5 are bracketed; slots 2 and 6 are
        // checked as the neighbours on either side.
        const vlm::SlotWriters::Bracket bracket (w, 3, 5);
        for (int slot = 3; slot <= 5; ++slot)
            EXPECT_FALSE (vlm::SlotWriters::isSteady (w.slotWriteCount (slot))) << slot;
        EXPECT_TRUE (vlm::SlotWriters::isSteady (w.slotWriteCount (2)));
        EXPECT_TRUE (vlm::SlotWriters::isSteady (w.slotWriteCount (6)));
        EXPECT_EQ (w.busy(), 3);
        // The generation moves once per slot, not once per bracket: 3 on opening and 3 more on
        // closing make the 6 expected below.
        EXPECT_EQ (w.generation(), generation + 3);
    }
    for (int slot = 3; slot <= 5; ++slot)
        EXPECT_EQ (w.slotWriteCount (slot), 2) << slot;
    EXPECT_EQ (w.busy(), 0);
    EXPECT_EQ (w.generation(), generation + 6);

    // A reader that started before a write sees that the slot changed under it.
    const auto before = w.slotWriteCount (4);
    {
        const vlm::SlotWriters::Bracket bracket (w, 4);
    }
    EXPECT_FALSE (w.unchangedSince (4, before));
    EXPECT_TRUE (w.unchangedSince (5, w.slotWriteCount (5)));

    // An empty range brackets nothing.
    {
        // First above last is accepted as an empty range and leaves the busy count alone.
        const vlm::SlotWriters::Bracket bracket (w, 5, 4);
        EXPECT_EQ (w.busy(), 0);
    }
}

//==============================================================================
// Tempo stores

TEST_F (SlotStore, TempoStoresAreMadeForCurvesAndPublishTheirTimeMaps)
{
    const std::lock_guard<std::mutex> lock (processor->getSlotLock());
    // An empty curve on a slot without a store creates none, and the reader still gets a valid map
    // with no knots.
    processor->putTempoLocked (12, DrawnClip {});
    EXPECT_FALSE (processor->store().hasTempoStore (12));
    EXPECT_EQ (processor->store().readTempoMapForAudio (12).count, 0u);

    auto curve = clipOf ({ 1.0f, 2.0f });
    processor->putTempoLocked (12, curve);
    ASSERT_TRUE (processor->store().hasTempoStore (12));
    EXPECT_EQ (processor->store().readTempoMapForAudio (12).count, 0u); // not published yet

    processor->publishTempoLocked (12);
    // Built directly from the same curve, to compare with what publishing made of it.
    fwk::dsp::ClipTimeMap expected;
    ASSERT_TRUE (vlm::buildTempoMap (curve, expected));
    const auto& seen = processor->store().readTempoMapForAudio (12);
    ASSERT_EQ (seen.count, expected.count);
    EXPECT_DOUBLE_EQ (seen.totalTime(), expected.totalTime());
    EXPECT_EQ (processor->tempoOf (12), curve);

    // The store stays, as with drawings, and the reader gets an empty map once the publish has
    // run.
    processor->putTempoLocked (12, DrawnClip {}); // emptied, not freed
    processor->publishTempoLocked (12);
    EXPECT_EQ (processor->store().readTempoMapForAudio (12).count, 0u);
    EXPECT_TRUE (processor->store().hasTempoStore (12));
}

TEST_F (SlotStore, APublishedTimeMapAlwaysBelongsToTheCurveInUse)
{
    // Publishing an unchanged curve again keeps its map; any other curve, or a map handed in
    // from elsewhere, must not survive the next publication of the curve.
    const std::lock_guard<std::mutex> lock (processor->getSlotLock());
    const auto slow = clipOf ({ 1.0f, 0.5f });
    const auto fast = clipOf ({ 1.0f, 3.0f });
    fwk::dsp::ClipTimeMap slowMap, fastMap;
    ASSERT_TRUE (vlm::buildTempoMap (slow, slowMap));
    ASSERT_TRUE (vlm::buildTempoMap (fast, fastMap));
    // The steps below tell the two maps apart by total time alone, so equal times would make them
    // prove nothing.
    ASSERT_NE (slowMap.totalTime(), fastMap.totalTime());

    const auto publishedTime = [&] { return processor->store().readTempoMapForAudio (3).totalTime(); };

    // The steps share slot 3 and run in order, each starting from what the one before left behind,
    // so moving one changes what the others test. An expected time of 0.0 stands for an empty map.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        double expected;
    };
    const std::vector<Step> steps {
        { "first curve", [&] { processor->putTempoLocked (3, slow); }, slowMap.totalTime() },
        { "same curve again", [&] { processor->putTempoLocked (3, slow); }, slowMap.totalTime() },
        { "other curve", [&] { processor->putTempoLocked (3, fast); }, fastMap.totalTime() },
        { "away and back",
          [&]
          {
              // Two puts without a publish between them: the stored curve ends as the one last
              // published, and the map must still be the fast one.
              processor->putTempoLocked (3, slow);
              processor->putTempoLocked (3, fast);
          },
          fastMap.totalTime() },
        { "map handed in",
          [&]
          {
              // Replaces the published map while the stored curve stays the fast one. If the next
              // publish skipped its work merely because the curve is unchanged, the reader would
              // be left with the slow map.
              processor->store().publishTempoMapLocked (3, slowMap);
              processor->putTempoLocked (3, fast);
          },
          fastMap.totalTime() },
        { "emptied", [&] { processor->putTempoLocked (3, DrawnClip {}); }, 0.0 },
        { "back after empty", [&] { processor->putTempoLocked (3, fast); }, fastMap.totalTime() },
    };
    for (const auto& step : steps)
    {
        step.change();
        processor->publishTempoLocked (3);
        // An empty map is recognised by its knot count, so its total time is not consulted.
        if (step.expected == 0.0)
            EXPECT_EQ (processor->store().readTempoMapForAudio (3).count, 0u) << step.what;
        else
            EXPECT_DOUBLE_EQ (publishedTime(), step.expected) << step.what;
    }
}
