#pragma once

#include "model/SlotTypes.h"

#include <atomic>
#include <cstdint>

namespace vlm
{

/** Notes played while the trigger-note picker listens. The message thread opens and closes learn
    requests and takes what was learned; the render thread adds each note-on while learning is on.
    A note learned while the two words are being taken is returned now or by the next take, never
    lost. */
class NoteLearning
{
public:
    /** Message thread. The first request clears what was learned before and starts learning; the
        last release stops it. Releasing more often than requesting does nothing. */
    void request (bool on) noexcept
    {
        if (on)
        {
            if (requests++ == 0)
            {
                learned[0].store (0);
                learned[1].store (0);
                learning.store (true);
            }
        }
        else if (requests > 0)
        {
            if (--requests == 0)
                learning.store (false);
        }
    }

    /** Message thread: the notes learned since the last take, cleared as they are taken. */
    NoteSet take() noexcept
    {
        NoteSet set;
        set.words[0] = learned[0].exchange (0);
        set.words[1] = learned[1].exchange (0);
        return set;
    }

    /** Any thread; the render thread reads it once per block. */
    bool isLearning() const noexcept { return learning.load(); }

    /** Render thread: records one note-on (0 to 127; others are ignored). */
    void learn (int note) noexcept
    {
        if (note >= 0 && note < 128)
            learned[(size_t) (note >> 6)].fetch_or (uint64_t { 1 } << (note & 63));
    }

    int32_t openRequests() const noexcept { return requests; }

private:
    std::atomic<bool> learning { false };
    int32_t requests = 0; // message thread only
    std::array<std::atomic<uint64_t>, 2> learned {};
};

} // namespace vlm
