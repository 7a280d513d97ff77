#pragma once

#include <cstdint>
#include <vector>

/** The index arithmetic of moving a block of slots, shared by the slot operations and by undo and
    redo of a move. Pure functions; any thread.
*/
namespace vlm::undo
{

/** The positions that the slots at `moved` take when they are moved, as one block in their listed
    order, into the gap before position `target` (0 to count; count means the end).

    Empty when count is 0 or less, `moved` is empty, `target` or any moved index lies outside the
    slot list, or nothing would move. Callers pass ascending lists; a list that repeats an index is
    only refused here when the block would leave the slot list (moveOrder refuses it in any case).
    Example: movedTo (16, { 2, 3 }, 10) is { 8, 9 }.
*/
std::vector<int32_t> movedTo (int count, const std::vector<int32_t>& moved, int target);

/** The new order of all `count` positions when the slots at `moved` go to `destinations` (same
    length, both strictly ascending, within 0..count - 1; 1 <= count <= 256): entry p is the
    current position of the slot that goes to position p. Slots that do not move keep their
    relative order. Empty when the lists are invalid.
    Example: moveOrder (5, { 1, 3 }, { 3, 4 }) is { 0, 2, 4, 1, 3 }.
*/
std::vector<int32_t> moveOrder (int count, const std::vector<int32_t>& moved,
                                const std::vector<int32_t>& destinations);

} // namespace vlm::undo
