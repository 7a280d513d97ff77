// Rendering a voice ahead for the hand-off: a copy of the voice plays on, window by window, into
// the move's sink, with the same steps, filters and pacing as the block's own rendering.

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

} // namespace vlm
