#pragma once

#include "engine/CcEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** A read-only view of a block's messages: the CcEvents of a table of records (the processor's
    `Outgoing` entries, whose field `event` holds them) or of a plain CcEvent array. Copying the
    view copies two pointers; the table must outlive the call it is handed to.
*/
class StripMessages
{
public:
    StripMessages() noexcept = default;

    StripMessages (const CcEvent* events, int count) noexcept
        : first (reinterpret_cast<const unsigned char*> (events))
        , size (events != nullptr ? count : 0)
        , stride (sizeof (CcEvent))
    {
    }

    /** Any record with a CcEvent member called `event`. */
    template <typename Record>
    StripMessages (const Record* records, int count) noexcept
        : first (records != nullptr ? reinterpret_cast<const unsigned char*> (&records->event) : nullptr)
        , size (records != nullptr ? count : 0)
        , stride (sizeof (Record))
    {
    }

    int count() const noexcept { return size; }

    /** The event of record `i`: the records lie `stride` bytes apart, so reading one is an
        addition, not a call (the strip reads every message of a block more than once).
    */
    const CcEvent& operator[] (int i) const noexcept
    {
        return *reinterpret_cast<const CcEvent*> (first + static_cast<std::ptrdiff_t> (i) * stride);
    }

private:
    const unsigned char* first = nullptr;
    int size = 0;
    std::ptrdiff_t stride = sizeof (CcEvent);
};

/** The channel-strip writer of one copy: writes a block's messages into the host's MIDI buffer
    without going over the block's byte budget. When they would not fit, only the newest message
    of each continuous control is offered (switch messages always are), and what still does not
    fit is owed to the next block, where it goes out first, at sample 0.

    Everything is fixed in size and lives inside the processor; the audio thread only. Nothing
    here allocates, locks or waits.
*/
class StripWriter
{
public:
    static constexpr int kMaxOwed = 256;
    static constexpr int kMaxMessages = 16384;

    /** Writes the owed messages, then the block's messages (already sorted by sample) into `midi`.
        `used` is the byte cost already in the buffer (MIDI Thru) and `budget` the block's strip
        budget; a message costs its bytes plus 6 each, exactly what juce::MidiBuffer stores.
        At most kMaxMessages block messages are read.

        Does not allocate provided the buffer's capacity was reserved ahead, with
        `midi.ensureSize (budget)` outside the audio thread or before the thru events are added:
        what this adds never takes the buffer's size past `budget` when `used` is its size.
        `knownOver` says the messages are over the budget although their count may not show it:
        the block's voices left out values that only the newest-per-control selection would have
        dropped. Audio thread only.
    */
    void write (juce::MidiBuffer& midi, StripMessages messages, int used, int budget, bool knownOver = false) noexcept;

    /** What the owed messages cost in the strip. Audio thread. */
    int64_t owedCost() const noexcept;

    /** Forgets everything owed (stops, bypass, prepareToPlay, a silent copy). Audio thread. */
    void dropOwed() noexcept { owedCount = 0; }

    int getOwedCount() const noexcept { return owedCount; }
    const CcEvent& getOwed (int index) const noexcept { return owed[(size_t) juce::jlimit (0, kMaxOwed - 1, index)]; }

private:
    using MessageBits = std::array<uint64_t, kMaxMessages / 64>;
    using OwedBits = std::array<uint64_t, kMaxOwed / 64>;

    class ControlSets;

    void selectNewest (StripMessages messages, int count, MessageBits& keepMessages, OwedBits& keepOwed) noexcept;

    std::array<CcEvent, kMaxOwed> owed {};
    int32_t owedCount = 0;

    // One bit per channel and NRPN number: the NRPN part of the newest-per-control selection.
    // Too big to clear on every call: cleared only after a call that set bits in it, and then only
    // the words that hold one.
    std::array<uint64_t, 16 * 16384 / 64> nrpnSeen {};
    std::array<uint64_t, 16 * 16384 / 64 / 64> nrpnSeenWords {}; // one bit per word of nrpnSeen in use
    bool nrpnSeenUsed = false;
};

} // namespace vlm
