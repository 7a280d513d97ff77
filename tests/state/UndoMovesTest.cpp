/*
 * Checks the index arithmetic behind moving slots as a block. movedTo turns a set of slots and a
 * target into destination indexes, and moveOrder turns slots and destinations into a full order
 * that says which old slot stands at each new place. Both answer with an empty list when they
 * refuse their input, and movedTo also does so when nothing would move. Since a move is described
 * by two index lists, swapping them gives its undo, which the last two tests confirm on a worked
 * example and on random moves.
 */
#include "state/UndoMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace vlm::undo;

namespace
{
using Ints = std::vector<int32_t>;

// The target is a gap counted before the move: the block goes in front of the slot now at that
// index, and a target equal to count means the end.
struct MovedToCase
{
    int count;
    Ints moved;
    int target;
    Ints expected;
};

// An empty expected list means that moveOrder refuses the input.
struct MoveOrderCase
{
    int count;
    Ints moved;
    Ints destinations;
    Ints expected;
};

// Holds its own index in each place, so it serves both as the order that moves nothing and as a
// list whose values tell where a slot came from.
Ints identity (int count)
{
    Ints order ((std::size_t) count);
    for (int i = 0; i < count; ++i)
        order[(std::size_t) i] = i;
    return order;
}

// Entry p of the result is the slot that stood at order[p].
Ints applyOrder (const Ints& slots, const Ints& order)
{
    Ints result;
    for (const auto from : order)
        result.push_back (slots[(std::size_t) from]);
    return result;
}
} // namespace

TEST (UndoMoves, MovedToTable)
{
    // The first destination is the target less the moved slots that stood before it: { 2, 3 } to
    // 10 gives 10 - 2 = 8, and { 0, 15 } to 8 gives 8 - 1 = 7. In the last row the repeated 0
    // would be counted four times, giving 3 - 4 = -1.
    const std::vector<MovedToCase> cases {
        { 16, { 2, 3 }, 10, { 8, 9 } },
        { 16, { 2, 3 }, 2, {} }, // the block already stands there
        { 16, { 2, 3 }, 4, {} },
        { 16, { 5 }, 17, {} }, // target beyond the end
        { 16, { 16 }, 0, {} }, // moved slot beyond the end
        { 16, { 2, 3 }, -1, {} },
        { 16, { 2, 3 }, 16, { 14, 15 } },
        { 16, { 0, 15 }, 8, { 7, 8 } },
        { 5, { 1, 3 }, 5, { 3, 4 } },
        { 5, { 3, 4 }, 0, { 0, 1 } },
        { 5, { 1, 3 }, 2, { 1, 2 } },
        { 5, { 1, 3 }, 3, { 2, 3 } },
        { 5, { 0 }, 5, { 4 } },
        { 5, { 4 }, 0, { 0 } },
        { 5, { -1 }, 2, {} },
        { 5, {}, 2, {} },
        { 1, { 0 }, 1, {} },
        { 0, { 0 }, 0, {} },
        { 3, { 0, 0, 0, 0 }, 3, {} }, // a repeated index may not place the block below 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message()
                      << "count " << c.count << ", target " << c.target << ", " << ::testing::PrintToString (c.moved));
        EXPECT_EQ (movedTo (c.count, c.moved, c.target), c.expected);
    }
}

TEST (UndoMoves, MoveOrderTable)
{
    Ints lastToFirst = identity (256);
    std::rotate (lastToFirst.begin(), lastToFirst.end() - 1, lastToFirst.end());
    Ints firstToLast = identity (256);
    std::rotate (firstToLast.begin(), firstToLast.begin() + 1, firstToLast.end());

    // Moved slots take their destinations and the rest fill the gaps in their old order: { 1, 3 }
    // to { 3, 4 } leaves 0, 2, 4 in front. A slot that stays put yields the identity here, not an
    // empty list as in movedTo. Counts run from 1 to 256.
    const std::vector<MoveOrderCase> cases {
        { 5, { 1, 3 }, { 3, 4 }, { 0, 2, 4, 1, 3 } },
        { 5, { 3, 4 }, { 1, 3 }, { 0, 3, 1, 4, 2 } },
        { 5, { 0, 4 }, { 0, 1 }, { 0, 4, 1, 2, 3 } },
        { 5, { 1 }, { 1 }, { 0, 1, 2, 3, 4 } },
        { 1, { 0 }, { 0 }, { 0 } },
        { 256, { 255 }, { 0 }, lastToFirst },
        { 256, { 0 }, { 255 }, firstToLast },
        { 5, { 1, 1 }, { 2, 3 }, {} }, // repeated index
        { 5, { 1, 2 }, { 3 }, {} },    // lengths differ
        { 5, { 3, 1 }, { 0, 1 }, {} }, // not ascending
        { 5, { 1, 2 }, { 3, 3 }, {} },
        { 5, { 1 }, { 5 }, {} },
        { 5, { -1 }, { 0 }, {} },
        { 5, {}, {}, {} },
        { 0, { 0 }, { 0 }, {} },
        { 257, { 0 }, { 1 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "count " << c.count << ", " << ::testing::PrintToString (c.moved)
                                           << " to " << ::testing::PrintToString (c.destinations));
        EXPECT_EQ (moveOrder (c.count, c.moved, c.destinations), c.expected);
    }
}

TEST (UndoMoves, WorkedMoveAndItsUndo)
{
    const Ints slots { 10, 11, 12, 13, 14 };
    const Ints moved { 1, 3 };
    const auto destinations = movedTo (5, moved, 5);
    ASSERT_EQ (destinations, (Ints { 3, 4 }));

    const auto after = applyOrder (slots, moveOrder (5, moved, destinations));
    EXPECT_EQ (after, (Ints { 10, 12, 14, 11, 13 }));
    EXPECT_EQ (applyOrder (after, moveOrder (5, destinations, moved)), slots);
}

// Every block move matches moving the elements of a list by hand, and its undo puts every slot back.
TEST (UndoMoves, RandomBlockMovesMatchListModelAndUndo)
{
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random (20240611u);

    for (int round = 0; round < 3000; ++round)
    {
        const int count = std::uniform_int_distribution<int> (1, 256) (random);
        const int wanted = std::uniform_int_distribution<int> (1, std::min (count, 12)) (random);

        // Cutting a shuffled identity gives distinct indexes, and sorting them is required because
        // moveOrder refuses a list that does not ascend.
        Ints moved = identity (count);
        std::shuffle (moved.begin(), moved.end(), random);
        moved.resize ((std::size_t) wanted);
        std::sort (moved.begin(), moved.end());

        const int target = std::uniform_int_distribution<int> (0, count) (random);
        SCOPED_TRACE (::testing::Message() << "round " << round << ", count " << count << ", target " << target << ", "
                                           << ::testing::PrintToString (moved));

        // The list model: take the moved slots out, then put them back as a block in front of the
        // slot that stood at the target.
        const auto slots = identity (count);
        Ints expected;
        // The target stays in the list even when it moves, as a marker for the insertion point.
        // With count 5, moved { 1, 3 } and target 3 this leaves 0, 2, 3, 4; the marker 3 is erased
        // and the block goes in before 4, giving 0, 2, 1, 3, 4.
        for (int i = 0; i < count; ++i)
            if (i == target || ! std::binary_search (moved.begin(), moved.end(), i))
                expected.push_back (i);
        // For a target equal to count nothing is found, so this is end() and the block is
        // appended.
        auto at = std::find (expected.begin(), expected.end(), target);
        if (target < count && std::binary_search (moved.begin(), moved.end(), target))
        {
            // The target slot itself moves; the block goes where it stood among the rest.
            at = expected.erase (at);
        }
        expected.insert (at, moved.begin(), moved.end());

        const auto destinations = movedTo (count, moved, target);

        // A move that changes nothing has no destinations, so there is no order to build or undo.
        if (expected == slots)
        {
            EXPECT_TRUE (destinations.empty());
            continue;
        }

        ASSERT_EQ (destinations.size(), moved.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_EQ (expected[(std::size_t) destinations[i]], moved[i]);

        const auto order = moveOrder (count, moved, destinations);
        ASSERT_EQ (order.size(), (std::size_t) count);
        const auto after = applyOrder (slots, order);
        EXPECT_EQ (after, expected);

        const auto back = moveOrder (count, destinations, moved);
        ASSERT_EQ (back.size(), (std::size_t) count);
        EXPECT_EQ (applyOrder (after, back), slots);
    }
}
