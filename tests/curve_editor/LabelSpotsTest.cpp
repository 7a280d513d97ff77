/*
 * Checks where dot labels go in a plot: spotBox turns a spot number into a box, chooseSpot picks
 * the spot for one dot, and placeLabels does so for a list of dots while updating a Memory.
 * Obstacles, other dots and labels already placed rule a spot out, while the curve's envelope is a
 * softer rule that gives way when no spot clears it. Memory carries the chosen spots from one
 * paint to the next, so labels do not jump about. Fixed scenes pin the distances, and random
 * scenes then check the same rules together.
 */
#include "curve_editor/LabelSpots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace vlm::labels
{
namespace
{
// Spans x 40 to 440 and y 20 to 220, with y growing downwards; the expected boxes below depend on
// these edges.
const Box kPlot { 40.0f, 20.0f, 400.0f, 200.0f };

Scene oneDot (float x, float y)
{
    Scene s;
    s.plot = kPlot;
    s.dots = { { x, y } };
    return s;
}

/** A column range under x0..x1 standing at y: an envelope built by hand to steer the curve tests. */
Envelope columnsAt (int x0, int x1, float y)
{
    Envelope e;
    e.first = x0;
    e.y.assign ((size_t) (x1 - x0), { y, y });
    return e;
}

// Offers the dots in index order, all with one text width. The memory is read and written, so a
// test can prepare it before the call and inspect it after.
std::vector<Placed> placeAll (const Scene& s, Memory& memory, float width = 20.0f)
{
    std::vector<int> order ((size_t) s.dots.size());
    std::iota (order.begin(), order.end(), 0);
    return placeLabels (
        s, order, [width] (int) { return width; }, memory);
}

TEST (LabelSpots, SpotBoxesSitAboveBelowAndBesideTheEnds)
{
    Scene s;
    s.plot = kPlot;
    s.dots = { { 100, 100 }, { 200, 120 }, { 300, 80 } };
    struct Case
    {
        int dot, spot;
        bool ok;
        Box box;
    };
    // With a 12 px high box, spot 0 ends 8 px above the dot: 120 - 8 - 12 = 100. Spots 1 and 2
    // rise by 6 px each, and spots 3 and 5 start 8 and 20 px below the dot. Beside an end dot the
    // gap is 9, 15 or 21 px for spots 6, 7 and 8: to the right of the first dot, to the left of
    // the last. Inner dots have no side spots, and a spot or dot number out of range yields false.
    const Case cases[] = {
        { 1, 0, true, { 190, 100, 20, 12 } },
        { 1, 1, true, { 190, 94, 20, 12 } },
        { 1, 2, true, { 190, 88, 20, 12 } },
        { 1, 3, true, { 190, 128, 20, 12 } },
        { 1, 5, true, { 190, 140, 20, 12 } },
        { 0, 6, true, { 109, 94, 20, 12 } },
        { 0, 8, true, { 121, 94, 20, 12 } },
        { 2, 7, true, { 265, 74, 20, 12 } },
        { 1, 6, false, {} },
        { 1, 9, false, {} },
        { 3, 0, false, {} },
    };
    for (const auto& c : cases)
    {
        Box b;
        ASSERT_EQ (spotBox (s, c.dot, c.spot, 20, b), c.ok) << c.dot << "/" << c.spot;
        if (c.ok)
        {
            EXPECT_EQ (b, c.box) << c.dot << "/" << c.spot;
        }
    }
    // Held inside the plot's sides: at most plot.right + 6 - w, then at least plot.x + 2.
    s.dots = { { 45, 100 }, { 440, 100 } };
    Box b;
    // Centred on x 45, a 30 px box would start at 30, so it moves to 40 + 2. The dot at 440 would
    // give 425, which is pulled back to 440 + 6 - 30 = 416.
    ASSERT_TRUE (spotBox (s, 0, 0, 30, b));
    EXPECT_EQ (b.x, 42.0f);
    ASSERT_TRUE (spotBox (s, 1, 3, 30, b));
    EXPECT_EQ (b.x, 416.0f);
}

TEST (LabelSpots, TakesAboveThenBelowThenBesideThenNone)
{
    Memory m;
    auto s = oneDot (200, 100);
    // The last argument is the remembered spot, with -1 for none.
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 0);
    s = oneDot (200, 10); // the box above would leave the plot by more than 6 px
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 3);
    s = oneDot (200, 100);
    // The boxes above the dot span y 68 to 92 and those below 108 to 132, so these two bars hit
    // all six. The side box at y 94 to 106 fits between them.
    s.obstacles = { { 150, 70, 100, 23 }, { 150, 107, 100, 30 } };
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 6);
    // Covers x 205 to 265, which takes the three side boxes starting at 209, 215 and 221 as well.
    // A lone dot does not try its left side.
    s.obstacles.push_back ({ 205, 80, 60, 40 });
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), -1);
    EXPECT_TRUE (placeAll (s, m).empty());
    // Memory stores the spot plus one, so 0 means the dot has no label.
    EXPECT_EQ (m.spots[0], 0);
    // An obstacle without area blocks nothing.
    s.obstacles = { { 190, 80, 0, 30 }, { 150, 85, 100, 0 } };
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 0);
}

TEST (LabelSpots, InnerDotsNeverGoBesideAndOtherDotsBlock)
{
    Scene s;
    s.plot = kPlot;
    s.dots = { { 100, 100 }, { 200, 100 }, { 300, 100 } };
    s.obstacles = { { 150, 70, 100, 23 }, { 150, 107, 100, 30 } };
    // The same bars sent a lone dot's label to its side; a dot with neighbours on both sides goes
    // without one.
    EXPECT_EQ (chooseSpot (s, 1, 20, {}, -1), -1);
    // A neighbour's dot square right under the spot above pushes the label below.
    s = {};
    s.plot = kPlot;
    // The neighbour's 11 px square covers y 80.5 to 91.5 and meets the box above at y 80 to 92.
    // Spot 2, at y 68 to 80, would miss it, so the result 3 also shows that the near spot below
    // comes before the far one above.
    s.dots = { { 200, 100 }, { 204, 86 } };
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 3);
}

TEST (LabelSpots, PlacedLabelsKeepThreePixelsApartSideways)
{
    Scene s;
    s.plot = kPlot;
    s.dots = { { 200, 100 } };
    // The box above starts at x 190. Left ends at 188, which becomes 191 with the 3 px gap and
    // overlaps; far ends at 185, which becomes 188 and does not.
    const Box left { 168, 80, 20, 12 }; // ends 2 px short of the label's box above: too close
    const Box far { 165, 80, 20, 12 };  // ends 5 px short: far enough
    const Box lefts[] = { left };
    const Box fars[] = { far };
    EXPECT_EQ (chooseSpot (s, 0, 20, lefts, -1), 3);
    EXPECT_EQ (chooseSpot (s, 0, 20, fars, -1), 0);
}

TEST (LabelSpots, AvoidsTheCurveWithTwoPixels)
{
    auto s = oneDot (200, 100);
    s.envelope = columnsAt (150, 250, 85); // runs through the box above
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 3);
    // Spot 1 ends at y 86 and would clear this curve by 7.5 px, yet spot 3 is expected, because
    // the near spot on the other side is tried before moving further away.
    s.envelope = columnsAt (150, 250, 93.5f); // 1.5 px under the box above: too close
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 3);
    s.envelope = columnsAt (150, 250, 94.5f); // 2.5 px under it: clear
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 0);
    s.envelope = columnsAt (150, 250, 0);
    // Replaces the flat line with a low and high pair per column. Unlike an obstacle, a curve in
    // the way everywhere must not cost the dot its label.
    s.envelope.y.assign (100, { 0.0f, 300.0f }); // the curve fills every column: no spot clears it
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, -1), 0) << "no spot clears: the first that fits";
}

TEST (LabelSpots, RememberedSpotHoldsUntilTheFirstClearsByFour)
{
    auto s = oneDot (200, 100);
    // The two thresholds keep a label from flickering: 94.5 - 92 = 2.5 px is enough to choose the
    // spot above afresh, but not enough to pull a label back from a remembered spot.
    s.envelope = columnsAt (150, 250, 94.5f); // the box above clears by 2 but not by 4
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, 3), 3);
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, 4), 4);
    // Now 97 - 92 = 5 px are free, more than the 4 needed to return.
    s.envelope = columnsAt (150, 250, 97); // now clears by 4: back to the first choice
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, 3), 0);
    s.envelope = columnsAt (150, 250, 112); // the remembered spot no longer clears the curve
    EXPECT_EQ (chooseSpot (s, 0, 20, {}, 3), 0);

    // Through the memory: kept while the count is unchanged, forgotten when it changes.
    Memory m;
    m.count = 1;
    // A stored 4 stands for spot 3, the same case as the direct call above.
    m.spots[0] = 4;
    s.envelope = columnsAt (150, 250, 94.5f);
    auto placed = placeAll (s, m);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0].spot, 3);
    EXPECT_EQ (m.spots[0], 4);
    // The scene has one dot, so a count of 2 marks the memory as belonging to another clip. The
    // old spot is dropped, the choice starts afresh, and both the count and the spot are
    // rewritten.
    m.count = 2;
    placed = placeAll (s, m);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0].spot, 0);
    EXPECT_EQ (m.count, 1);
    EXPECT_EQ (m.spots[0], 1);
}

TEST (LabelSpots, EnvelopeCoversTheColumnsBetweenTheEndsAndCountsJumps)
{
    const Dot dots[] = { { 10.5f, 50 }, { 14.0f, 50 }, { 14.0f, 90 }, { 17.5f, 90 } };
    // A step: flat at 50 up to x 14, flat at 90 after.
    const auto curve = [] (float x) { return x < 14.0f ? 50.0f : 90.0f; };
    // Column k covers x from k to k + 1 and holds the lowest and highest y there. The dots are
    // needed besides the curve function, because at a jump the function returns one of the two
    // values: column 14 samples 90 throughout and gets its 50 from the dot at x 14.
    const auto e = envelopeOf (dots, 0, 100, curve);
    EXPECT_EQ (e.first, 10);
    ASSERT_EQ (e.y.size(), 8u); // columns 10..17
    EXPECT_EQ (e.y[0], std::make_pair (50.0f, 50.0f));
    EXPECT_EQ (e.y[3], std::make_pair (50.0f, 90.0f)) << "column 13 reaches the jump at its right edge";
    EXPECT_EQ (e.y[4], std::make_pair (50.0f, 90.0f)) << "column 14 holds the jump's dots";
    EXPECT_EQ (e.y[6], std::make_pair (90.0f, 90.0f));
    // Held to the plot: no columns left of plot.x.
    EXPECT_EQ (envelopeOf (dots, 12, 100, curve).first, 12);
    // The plot starts at x 20, right of the last dot at 17.5, so no column is left.
    EXPECT_TRUE (envelopeOf (dots, 20, 100, curve).y.empty());
    EXPECT_TRUE (envelopeOf ({}, 0, 100, curve).y.empty());
}

/** A random clip in a random view with random obstacles, its curve straight between the dots. */
Scene randomScene (std::mt19937& rng)
{
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    Scene s;
    s.plot = { 20 + 40 * u (rng), 10 + 20 * u (rng), 80 + 700 * u (rng), 40 + 260 * u (rng) };
    // The product of two random numbers favours small clips; about one scene in twenty gets 300
    // more dots.
    const auto n = (int) (1 + 60 * u (rng) * u (rng) + (u (rng) < 0.05f ? 300 : 0));
    const auto spread = 1.0f + 2.0f * u (rng);
    // Dots start up to 40 px left of the plot and may run far past its right side, as in a zoomed
    // view.
    for (int i = 0; i < n; ++i)
        s.dots.push_back ({ s.plot.x - 40 + (s.plot.w + 80) * spread * u (rng), s.plot.y + s.plot.h * u (rng) });
    // The curve function below uses a binary search, so the dots must be in x order.
    std::sort (s.dots.begin(), s.dots.end(), [] (const Dot& a, const Dot& b) { return a.x < b.x; });
    for (int k = (int) (4 * u (rng)); k > 0; --k)
        s.obstacles.push_back (
            { s.plot.x + s.plot.w * u (rng), s.plot.y + s.plot.h * u (rng), 11 + 60 * u (rng), 11 + 30 * u (rng) });
    const auto dots = s.dots;
    s.envelope = envelopeOf (s.dots, s.plot.x, s.plot.right(),
                             [dots] (float x)
                             {
                                 // Finds the first dot at or right of x. Outside the dots the end
                                 // values are held; between two dots the line is interpolated.
                                 auto it = std::lower_bound (dots.begin(), dots.end(), x,
                                                             [] (const Dot& d, float v) { return d.x < v; });
                                 if (it == dots.begin())
                                     return it->y;
                                 if (it == dots.end())
                                     return dots.back().y;
                                 const auto& a = *(it - 1);
                                 return a.x == it->x ? it->y : a.y + (it->y - a.y) * (x - a.x) / (it->x - a.x);
                             });
    return s;
}

TEST (LabelSpots, RandomClipsNeverOverlapAndRepaintsKeepEveryLabel)
{
    std::mt19937 rng (35);
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    int labelled = 0;
    for (int round = 0; round < 400; ++round)
    {
        const auto s = randomScene (rng);
        std::vector<int> order;
        for (int i = 0; i < (int) s.dots.size(); ++i)
            if (u (rng) < 0.8f)
                order.push_back (i);
        // The order decides which dots claim their space first, so it is a shuffled subset here,
        // while widths stay indexed by dot.
        std::shuffle (order.begin(), order.end(), rng);
        std::vector<float> widths;
        for (size_t i = 0; i < s.dots.size(); ++i)
            widths.push_back (6 + 50 * u (rng));
        const auto width = [&] (int i) { return widths[(size_t) i]; };

        Memory m;
        const auto placed = placeLabels (s, order, width, m);
        labelled += (int) placed.size();
        const auto n = std::min ((int) s.dots.size(), kMaxLabelled);
        ASSERT_EQ (m.count, n);
        for (size_t a = 0; a < placed.size(); ++a)
        {
            const auto& p = placed[a];
            const auto& b = p.box;
            ASSERT_LT (p.index, n);
            // Together with the count of non-zero entries further down, this shows that memory
            // holds the placed labels and nothing stale.
            EXPECT_EQ (m.spots[(size_t) p.index], p.spot + 1);
            EXPECT_EQ (b.h, 12.0f);
            EXPECT_EQ (b.w, std::ceil (widths[(size_t) p.index]) + 4.0f);
            EXPECT_GE (b.y, s.plot.y - 6);
            EXPECT_LE (b.bottom(), s.plot.bottom() + 6);
            EXPECT_GE (b.x, s.plot.x + 2);
            EXPECT_LE (b.right(), s.plot.right() + 6);
            for (const auto& o : s.obstacles)
                EXPECT_FALSE (overlaps (b, o)) << "round " << round;
            for (size_t j = 0; j < s.dots.size(); ++j)
                if ((int) j != p.index)
                {
                    EXPECT_FALSE (overlaps (b, { s.dots[j].x - 5.5f, s.dots[j].y - 5.5f, 11, 11 }))
                        << "round " << round << " label " << p.index << " dot " << j;
                }
            // Comparing with earlier labels covers every pair once. Widening the earlier box by 3
            // px on both sides tests the sideways gap in either direction. The curve is not
            // checked, since a label may cross it when no spot is clear.
            for (size_t c = 0; c < a; ++c)
                EXPECT_FALSE (overlaps (b, { placed[c].box.x - 3, placed[c].box.y, placed[c].box.w + 6, 12 }))
                    << "round " << round;
        }
        int remembered = 0;
        for (const auto spot : m.spots)
            remembered += spot != 0;
        EXPECT_EQ (remembered, (int) placed.size());

        // A repaint with nothing changed keeps every label where it was, twice over.
        for (int again = 0; again < 2; ++again)
        {
            // Passes in the memory that the previous call wrote. The second repaint would show a
            // drift that one repaint leaves behind in the memory.
            const auto next = placeLabels (s, order, width, m);
            ASSERT_EQ (next.size(), placed.size()) << "round " << round;
            for (size_t a = 0; a < placed.size(); ++a)
            {
                EXPECT_EQ (next[a].index, placed[a].index);
                EXPECT_EQ (next[a].spot, placed[a].spot);
                EXPECT_EQ (next[a].box, placed[a].box);
            }
        }
    }
    // Over 400 rounds this asks for more than five labels a round on average; without it the loop
    // could pass by placing none.
    EXPECT_GT (labelled, 2000) << "the scenes must leave room for labels";
}

} // namespace
} // namespace vlm::labels
