#include "engine/VoiceMemory.h"

#include <algorithm>
#include <new>

namespace vlm
{

namespace
{
/** Room for `wanted`, rounded up to a power of two so that a drawing growing point by point
    makes a new block only now and then; never above `most`. */
std::size_t roomFor (std::size_t wanted, std::size_t most) noexcept
{
    if (wanted == 0)
        return 0;

    std::size_t room = 2;

    while (room < wanted && room < most)
        room *= 2;

    return std::min (room, most);
}
} // namespace

VoiceMemory::VoiceMemory (std::size_t playerCount, std::size_t nodes, std::size_t knots)
    : players (playerCount)
{
    blocks.push_back (makeBlock (std::min (nodes, kMaxNodes), std::min (knots, kMaxKnots), 0));
    firstBlock = blocks.back().get();
    made = 1;
}

VoiceMemory::~VoiceMemory() = default;

std::unique_ptr<VoiceMemory::Block> VoiceMemory::makeBlock (std::size_t nodes, std::size_t knots,
                                                            std::uint64_t generation) const
{
    auto block = std::make_unique<Block>();
    block->players = players;
    block->nodes = nodes;
    block->knots = knots;
    block->generation = generation;

    if (nodes > 0)
        block->nodeData = std::make_unique<Node[]> (players * nodes);

    if (knots > 0)
        block->knotData = std::make_unique<Knot[]> (players * knots);

    return block;
}

//==============================================================================
bool VoiceMemory::reserve (std::size_t nodes, std::size_t knots)
{
    const std::lock_guard<std::mutex> guard (lock);
    freeLeftLocked();

    const auto& newest = *blocks.back();
    nodes = std::min (nodes, kMaxNodes);
    knots = std::min (knots, kMaxKnots);

    if (nodes <= newest.nodes && knots <= newest.knots)
        return true;

    try
    {
        auto grown = makeBlock (std::max (newest.nodes, roomFor (nodes, kMaxNodes)),
                                std::max (newest.knots, roomFor (knots, kMaxKnots)), newest.generation + 1);
        blocks.push_back (std::move (grown));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    ++made;

    // Posted after it is complete; whatever the render thread has not taken yet is superseded
    // by it, and having never been seen there, goes at once.
    if (auto* skipped = pending.exchange (blocks.back().get(), std::memory_order_acq_rel))
    {
        const auto at =
            std::find_if (blocks.begin(), blocks.end(), [skipped] (const auto& b) { return b.get() == skipped; });

        if (at != blocks.end())
        {
            blocks.erase (at);
            ++freed;
        }
    }

    return true;
}

void VoiceMemory::freeLeft()
{
    const std::lock_guard<std::mutex> guard (lock);
    freeLeftLocked();
}

void VoiceMemory::freeLeftLocked()
{
    // Every block older than the one the render thread has adopted is left for good: it moves on
    // to newer blocks only. The newest block always stays.
    const auto adoptedGeneration = inUse.load (std::memory_order_acquire);

    while (blocks.size() > 1 && blocks.front()->generation < adoptedGeneration)
    {
        blocks.erase (blocks.begin());
        ++freed;
    }
}

std::size_t VoiceMemory::nodeRoom() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return blocks.back()->nodes;
}

std::size_t VoiceMemory::knotRoom() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return blocks.back()->knots;
}

int VoiceMemory::blocksMade() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return made;
}

int VoiceMemory::blocksFreed() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return freed;
}

//==============================================================================
const VoiceMemory::Block* VoiceMemory::takeNewer() noexcept
{
    if (pending.load (std::memory_order_relaxed) == nullptr)
        return nullptr;

    return pending.exchange (nullptr, std::memory_order_acq_rel);
}

void VoiceMemory::adopted (const Block& block) noexcept
{
    inUse.store (block.generation, std::memory_order_release);
}

} // namespace vlm
