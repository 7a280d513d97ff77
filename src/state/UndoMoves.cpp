#include "state/UndoMoves.h"

#include "model/Fields.h"

#include <bitset>
#include <cstddef>

namespace vlm::undo
{

std::vector<int32_t> movedTo (int count, const std::vector<int32_t>& moved, int target)
{
    if (count <= 0 || moved.empty() || target < 0 || target > count)
        return {};

    // Every moved slot that stands before the gap leaves it, so the block lands that much lower.
    int64_t first = target;

    for (const auto m : moved)
    {
        if (m < 0 || m >= count)
            return {};

        if (m < target)
            --first;
    }

    const auto k = (int64_t) moved.size();

    // Only a list that repeats an index can push the block past either end of the slot list;
    // positions outside it would be no move at all.
    if (first < 0 || first + k > count)
        return {};

    std::vector<int32_t> result;
    result.reserve (moved.size());

    for (int64_t i = 0; i < k; ++i)
        result.push_back ((int32_t) (first + i));

    if (result == moved)
        return {};

    return result;
}

namespace
{
bool isAscendingWithin (const std::vector<int32_t>& list, int count) noexcept
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] < 0 || list[i] >= count)
            return false;

        if (i > 0 && list[i] <= list[i - 1])
            return false;
    }

    return true;
}
} // namespace

std::vector<int32_t> moveOrder (int count, const std::vector<int32_t>& moved,
                                const std::vector<int32_t>& destinations)
{
    if (count < 1 || count > kMaxSlots || moved.empty() || moved.size() != destinations.size())
        return {};

    if (! isAscendingWithin (moved, count) || ! isAscendingWithin (destinations, count))
        return {};

    std::bitset<kMaxSlots> isMoved, isDestination;

    for (const auto m : moved)
        isMoved.set ((std::size_t) m);
    for (const auto d : destinations)
        isDestination.set ((std::size_t) d);

    std::vector<int32_t> order;
    order.reserve ((std::size_t) count);

    std::size_t nextMoved = 0;
    int nextKept = 0; // the lowest position not yet used that does not move

    for (int p = 0; p < count; ++p)
    {
        if (isDestination[(std::size_t) p])
        {
            order.push_back (moved[nextMoved++]);
        }
        else
        {
            while (isMoved[(std::size_t) nextKept])
                ++nextKept;

            order.push_back (nextKept++);
        }
    }

    return order;
}

} // namespace vlm::undo
