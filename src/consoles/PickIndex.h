#pragma once

#include "consoles/Targets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vlm::desks
{

/** Every control of one console on one console channel, found by the target it sends to.

    Gives exactly what pickOf gives, without scanning the console's rows: each control compares
    a target in a fixed set of fields (its kind and channel, and its number, its second number or
    both), so the index keys every instance and target of a control by those fields and keeps,
    per key, the first pick in pickOf's order. A search probes one key per set of fields that the
    console's controls of that kind use, and the earliest pick among them wins.

    Immutable once built; any thread may search it without locking or allocating. */
class PickIndex
{
public:
    PickIndex (const Desk& desk, int consoleChannel);

    std::optional<Pick> find (SlotMessage kind, int channel, int ccOrNote, int nrpn) const noexcept;

    /** The index of console `deskIndex` (0..25) on `consoleChannel` (1..16), built on first use
        (allocating, under a lock) and kept until the plug-in is unloaded; null outside those
        ranges. Later calls take no lock. */
    static const PickIndex* of (int deskIndex, int consoleChannel);

    /** How many picks the index holds (one per distinct key). */
    int size() const noexcept { return count; }

private:
    /** One cell of the open-addressing table: a key (0 when empty) and its pick, packed so that
        a search touches one cache line. */
    struct Cell
    {
        uint64_t key = 0;
        uint16_t strip = 0, control = 0, number = 0, target = 0;

        /** pickOf's order: strips, then controls, then instances, then targets. */
        uint64_t order() const noexcept
        {
            return (uint64_t) strip << 48 | (uint64_t) control << 32 | (uint64_t) number << 16 | target;
        }
    };

    void add (uint64_t key, const Pick& pick);
    const Cell* lookUp (uint64_t key) const noexcept;

    std::vector<Cell> cells;
    uint64_t mask = 0;
    int count = 0;
    std::array<uint8_t, 32> fieldSets {}; // per kind: bit f set when some control compares set f
};

/** pickOf for a console of the table, through its index (a linear scan for a console channel
    outside 1..16). Any thread; allocates only when it builds the console's index. */
std::optional<Pick> findPick (int deskIndex, int consoleChannel, SlotMessage kind, int channel, int ccOrNote, int nrpn);

} // namespace vlm::desks
