#pragma once

#include <cstdint>

namespace vlm
{

/** A copy's pool of moves rendered ahead for the port's send thread.

    Minimal stand-in until the shared MIDI port lands: it holds no moves, so every call finds
    nothing to cancel or detach. The block and the scheduler already call it where a voice's
    handed-off move must end or be let go.
*/
class HandoffPool
{
public:
    /** Every live move becomes cancelled. Any thread. */
    void cancelAll() noexcept {}

    /** Cancels the live moves of one start of one voice (voice index and start stamp). Audio thread. */
    void cancelVoice (int voice, int64_t stamp) noexcept
    {
        (void) voice;
        (void) stamp;
    }

    /** Lets every live move go on without its voice: no voice-based cancellation matches it any
        more. Audio thread.
    */
    void detachAll() noexcept {}

    /** The number of live moves. Any thread. */
    int numLive() const noexcept { return 0; }
};

} // namespace vlm
