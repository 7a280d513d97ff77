// Rendering a voice ahead for the hand-off: a copy of the voice plays on, window by window, into
// the move's sink, with the same steps, filters and pacing as the block's own rendering. And
// which shared nodes the voices, that copy included, still read.

#include "engine/Scheduler.h"

namespace vlm
{

Scheduler::Voice& Scheduler::beginHandOff (int index) noexcept
{
    handoffVoice = voice (index);
    handoffVoice.handedOff = false;
    return handoffVoice;
}

bool Scheduler::renderHandOff (int64_t windowStart, int64_t windowEnd, MessageSink& sink) noexcept
{
    if (handoffVoice.active)
        renderVoice (handoffVoice, windowStart, windowEnd, sink, nullptr);

    return handoffVoice.active;
}

bool Scheduler::readsShared (const fwk::dsp::ClipPlayer::Node* shaped) const noexcept
{
    // Only a voice in play walks on and times further nodes: one that ended starts afresh.
    const auto reads = [shaped] (const Voice& v) { return v.active && v.readsShared() == shaped; };

    if (shaped == nullptr)
        return false;

    if (reads (handoffVoice))
        return true;

    for (const auto& v : voices)
        if (reads (v))
            return true;

    return false;
}

} // namespace vlm
