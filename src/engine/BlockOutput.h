#pragma once

#include "engine/CcEvent.h"
#include "engine/MessageEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** One message produced in a block: its sample, a running number that keeps messages of one
    sample in the order they were made, and the event itself.
*/
struct Outgoing
{
    int32_t sample = 0;
    int32_t order = 0;
    CcEvent event;
};

/** Where the scheduler's `send` puts a message. The block's output table is one sink; the
    hand-off renderer has its own.
*/
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    /** Takes one message of the voice `event.voice`; `controlKey` is the control it is for.
        Audio thread; must not allocate, lock or wait.
    */
    virtual void put (const CcEvent& event, uint64_t controlKey) noexcept = 0;

    /** True while only the newest value of each continuous control will go out: a voice may then
        leave out the values that a later value of its own, in the same block, supersedes.
    */
    virtual bool supersedesOlderValues() const noexcept { return false; }

    /** While the block's messages go down the strip alone and are not yet known to go over its
        budget: the bytes they may still cost before they do. Negative otherwise.
    */
    virtual int64_t bytesBeforeOver() const noexcept { return -1; }

    /** The messages still to come certainly cost more than `bytesBeforeOver`: from here on only the
        newest value of each continuous control goes out.
    */
    virtual void knownToGoOver() noexcept {}

    /** True for the block's output table: the scheduler then puts each message into it with a
        direct, inlined call rather than a virtual one (one call per message of every voice).
    */
    bool isBlockTable() const noexcept { return blockTable; }

protected:
    bool blockTable = false;
};

/** The messages of one block, fixed in size. Up to 16128 messages are kept in production order;
    beyond that each voice keeps only its newest message (older ones of another control are
    flushed while room remains), so a runaway block still ends with every control's last value.

    Audio thread only; nothing here allocates.
*/
class BlockOutput final : public MessageSink
{
public:
    BlockOutput() noexcept { blockTable = true; }

    static constexpr int kCapacity = 16384;
    static constexpr int kAppendLimit = 16128;
    static constexpr int kVoices = 128;

    /** Empties the table and the per-voice newest entries, and restarts the order numbers. */
    void startBlock() noexcept;

    void put (const CcEvent& event, uint64_t controlKey) noexcept override
    {
        if (stripOnly)
            stripBytesLeft -= stripCost (event);

        if (size < kAppendLimit)
        {
            auto& message = outgoing[static_cast<std::size_t> (size++)];
            message.sample = event.sample;
            message.order = order++;
            message.event = event;
            return;
        }

        putBeyondLimit (event, controlKey);
    }

    /** For this block only: it goes down the strip alone, `bytesLeft` of the strip's budget are
        left for its messages (after MIDI Thru and what was owed), and it cannot fill the table.
        Once its messages cost more than that, the strip writer keeps only the newest message of
        each continuous control, so voices may skip the values it would drop.
    */
    void dropSupersededOverBudget (int64_t bytesLeft) noexcept
    {
        stripOnly = true;
        stripBytesLeft = bytesLeft;
    }

    /** The block's messages cost more than the strip's budget left for them: they already do, or
        the voices showed that they will.
    */
    bool certainlyOver() const noexcept { return stripOnly && (stripBytesLeft < 0 || willGoOver); }

    bool supersedesOlderValues() const noexcept override { return certainlyOver(); }

    int64_t bytesBeforeOver() const noexcept override { return stripOnly && ! certainlyOver() ? stripBytesLeft : -1; }

    void knownToGoOver() noexcept override { willGoOver = stripOnly; }

    /** Appends every held per-voice newest message while the table has room (block step 20). */
    void flushLatest() noexcept;

    /** Sorts the table by sample, then by order number. `length` is the block's: with every
        sample inside it the sort counts samples (linear time); otherwise it compares.
    */
    void sort (int length) noexcept;

    int count() const noexcept { return size; }
    const Outgoing* data() const noexcept { return outgoing.data(); }
    const Outgoing& operator[] (int i) const noexcept { return outgoing[static_cast<std::size_t> (i)]; }

private:
    struct Latest
    {
        Outgoing message;
        uint64_t controlKey = 0;
        bool full = false;
    };

    void append (const Outgoing& message) noexcept;

    /** A message once the table holds kAppendLimit: it becomes its voice's newest. */
    void putBeyondLimit (const CcEvent& event, uint64_t controlKey) noexcept;

    bool sortByCounting (int length) noexcept;

    static constexpr int kMaxCountedLength = 8192;

    std::array<Outgoing, kCapacity> outgoing {};
    int32_t size = 0;
    int32_t order = 0;
    bool inOrder = true; // table positions follow the order numbers (no newest-of-voice flushed)
    bool stripOnly = false;
    bool willGoOver = false;
    int64_t stripBytesLeft = 0;

    static_assert (kCapacity <= 65536, "table positions are kept in 16 bits");
    std::array<uint16_t, kCapacity> destination {}; // where each entry goes in the counted sort
    std::array<int32_t, kMaxCountedLength + 1> perSample {};

    std::array<Latest, kVoices> latestOfVoice {};
    std::array<uint64_t, kVoices / 64> latestFull {}; // which latestOfVoice entries are full
};

} // namespace vlm
