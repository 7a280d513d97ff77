#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** Hands whole records from one writer thread to one reader thread without a lock, a wait or an
    allocation. The writer fills its own buffer and swaps it into the middle; the reader swaps the
    middle buffer out when it is newer than its own. At every moment the three indexes are a
    permutation of 0, 1 and 2, so neither side ever touches the buffer the other one holds: the
    reader always sees a complete record, the newest one published before its last swap.

    Writer: one thread at a time (the message thread, under the copy's slot mutex).
    Reader: one thread at a time (the render thread). Neither side allocates or blocks. */
template <typename Record>
class TripleBuffer
{
public:
    TripleBuffer() = default;

    //==============================================================================
    // Writer side

    /** Copies `record` into the writer's buffer and publishes it. */
    void publish (const Record& record) noexcept
    {
        buffers[(size_t) writeIndex] = record;
        publishWritten();
    }

    /** The writer's own buffer, for a record built in place before `publishWritten`. */
    Record& writable() noexcept { return buffers[(size_t) writeIndex]; }

    /** Publishes the writer's buffer as it stands and takes the old middle buffer as the next
        one to write. */
    void publishWritten() noexcept
    {
        const auto old = middle.exchange (writeIndex | kFresh);
        writeIndex = old & kIndexMask;
    }

    //==============================================================================
    // Reader side

    /** The newest complete record. The reference stays valid, and its content unchanged, until
        this reader's next `read`. Two publications between two reads leave only the second. */
    const Record& read() noexcept
    {
        if ((middle.load() & kFresh) != 0)
        {
            const auto old = middle.exchange (readIndex);
            readIndex = old & kIndexMask;
        }
        return buffers[(size_t) readIndex];
    }

    /** The record the reader took last, without looking for a newer one. */
    const Record& lastRead() const noexcept { return buffers[(size_t) readIndex]; }

    /** True when a record newer than the reader's is waiting. Any thread; a hint only. */
    bool hasFresh() const noexcept { return (middle.load() & kFresh) != 0; }

private:
    static constexpr int32_t kFresh = 4;
    static constexpr int32_t kIndexMask = 3;

    std::array<Record, 3> buffers {};
    int32_t writeIndex = 0;           // the writer's
    int32_t readIndex = 1;            // the reader's
    std::atomic<int32_t> middle { 2 }; // the third buffer, plus kFresh while it is newer than the reader's

    TripleBuffer (const TripleBuffer&) = delete;
    TripleBuffer& operator= (const TripleBuffer&) = delete;
};

} // namespace vlm
