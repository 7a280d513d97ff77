// The block's hand-off of long moves to the shared port's send thread: the rest of a voice's
// move is rendered ahead into a move of the copy's pool, which the send thread plays on its own
// clock even when the host stops calling.

#include "engine/ControlKey.h"
#include "engine/HandoffPool.h"
#include "engine/MessageEncoding.h"
#include "processor/VlmProcessor.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int kWindow = 1024;     // samples rendered per step
constexpr int kFullBudget = 8192; // rendered events a block may spend on hand-offs

/** Puts a voice's messages into one move as timed port events. */
class MoveSink final : public vlm::MessageSink
{
public:
    MoveSink (vlm::PortEvent* moveEvents, uint64_t startNs, double sampleRate) noexcept
        : events (moveEvents)
        , blockStartNs (startNs)
        , rate (sampleRate)
    {
    }

    void put (const vlm::CcEvent& e, uint64_t) noexcept override
    {
        if (overflowed)
            return;

        const auto time = blockStartNs + (uint64_t) std::floor ((double) std::max (0, e.sample) * 1.0e9 / rate);
        vlm::PortEventGroup group;
        const int n = vlm::toPortEvents (e, time, group);

        if (count + n > vlm::HandoffPool::kEventsPerMove)
        {
            overflowed = true;
            return;
        }

        for (int i = 0; i < n; ++i)
            events[count++] = group[(size_t) i];
    }

    vlm::PortEvent* events;
    uint64_t blockStartNs;
    double rate;
    int count = 0;
    bool overflowed = false;
};
} // namespace

bool VlmProcessor::handOff (vlm::HandoffPool& pool, int index, uint64_t blockStartNs, double rate, int blockLength,
                            int& budget) noexcept
{
    auto& v = scheduler.voice (juce::jlimit (0, vlm::Scheduler::kVoices - 1, index));
    const auto blockStart = scheduler.context.blockStart;

    if (vlm::isFourteenBitKind (v.kind) || v.endSample() - blockStart > std::numeric_limits<int32_t>::max())
    {
        v.handOffTried = true;
        return true;
    }

    const int m = pool.claimFree();

    if (m < 0)
        return false;

    const int budgetAtStart = budget;
    MoveSink sink (pool.move (m).events, blockStartNs, rate > 0.0 ? rate : 48000.0);
    scheduler.beginHandOff (v.ownIndex);
    auto from = blockStart + std::max (0, blockLength);

    for (;;)
    {
        if (sink.count >= budget)
        {
            // Too long for what is left of this block's budget: a later block may try again,
            // unless even a whole budget could not hold it.
            budget -= sink.count;
            pool.abandon (m);
            v.handOffTried = budgetAtStart == kFullBudget;
            return true;
        }

        const bool playing = scheduler.renderHandOff (from, from + kWindow, sink);
        from += kWindow;

        if (sink.overflowed)
        {
            pool.abandon (m);
            budget -= sink.count;
            v.handOffTried = true;
            v.handedOff = false;
            return true;
        }

        if (! playing)
            break;
    }

    budget -= sink.count;

    if (sink.count > 0)
        pool.publish (m, sink.count, v.playingClaim, v.ownIndex, v.startStamp);
    else
        pool.abandon (m);

    v.handedOff = true;
    v.handOffTried = true;
    v.owes = false;
    return true;
}
