#pragma once

#include "engine/ClipPlayer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vlm
{

/** The storage a copy's voices keep their prepared nodes and time-map knots in, sized for what the
    copy's slots can need rather than for the worst case: room for the largest drawing any slot
    has published (2 nodes for ramps) and for the largest time map (none until a slot has a tempo
    curve). Room only grows while the copy lives.

    The message thread makes a larger block before it publishes anything that needs it
    (`reserve`); the block waits in a single-place mailbox until the render thread takes it
    (`takeNewer`), moves every voice onto it and says so (`adopted`). Blocks the render thread has
    left are freed on the message thread, at its next `reserve` or `freeLeft`, or with this
    object: the render thread never allocates, frees, locks or waits here.
*/
class VoiceMemory
{
public:
    using Node = fwk::dsp::ClipPlayer::Node;
    using Knot = fwk::dsp::ClipTimeMap::Knot;

    static constexpr std::size_t kMaxNodes = fwk::dsp::ClipPlayer::kMaxNodes;
    static constexpr std::size_t kMaxKnots = fwk::dsp::ClipTimeMap::kMaxKnots;

    /** Room for `nodes` nodes and `knots` knots for each of `players` players. */
    struct Block
    {
        std::size_t players = 0, nodes = 0, knots = 0;
        std::uint64_t generation = 0;
        std::unique_ptr<Node[]> nodeData;
        std::unique_ptr<Knot[]> knotData;

        Node* nodesOf (std::size_t player) const noexcept { return nodeData.get() + player * nodes; }
        Knot* knotsOf (std::size_t player) const noexcept { return knotData.get() + player * knots; }
    };

    /** Makes the first block, which the render thread holds from the start (`first`). Allocates;
        the room is held to 0..256 nodes and 0..160 knots.
    */
    VoiceMemory (std::size_t players, std::size_t nodes, std::size_t knots);
    ~VoiceMemory();

    //==============================================================================
    // Any thread but the render thread (serialised inside)

    /** Makes sure the render thread will find room for a clip of `nodes` points and a time map
        of `knots` knots before anything needing them is published: when the newest block is too
        small, makes one large enough (room rounded up to a power of two, within the limits) and
        posts it. Frees the blocks the render thread has left. False when a block was needed and
        could not be made (nothing else changes: the voices keep the room they have).
    */
    bool reserve (std::size_t nodes, std::size_t knots);

    /** Frees the blocks the render thread has left. */
    void freeLeft();

    /** The room of the newest block made (what the render thread will have once it takes it). */
    std::size_t nodeRoom() const;
    std::size_t knotRoom() const;

    /** Blocks made and blocks freed since construction (the first block counts as made). */
    int blocksMade() const;
    int blocksFreed() const;

    //==============================================================================
    // The render thread (never allocates, frees, locks or waits)

    /** The block the render thread starts with. */
    const Block& first() const noexcept { return *firstBlock; }

    /** The block posted since the last take, or nullptr. */
    const Block* takeNewer() noexcept;

    /** The render thread has moved every voice onto `block` and no longer reads the older ones. */
    void adopted (const Block& block) noexcept;

private:
    std::unique_ptr<Block> makeBlock (std::size_t nodes, std::size_t knots, std::uint64_t generation) const;
    void freeLeftLocked();

    const std::size_t players;
    Block* firstBlock = nullptr;

    mutable std::mutex lock;                    // guards blocks and the counts; never taken by the render thread
    std::vector<std::unique_ptr<Block>> blocks; // oldest first; the last is the newest made
    int made = 0, freed = 0;

    std::atomic<Block*> pending { nullptr };
    std::atomic<std::uint64_t> inUse { 0 }; // generation the render thread has adopted
};

} // namespace vlm
