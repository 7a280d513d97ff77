/*
 * Decides which input events pass, stores the passed ones and writes them back within a byte
 * budget. For each event decide comes first, then keep if it passed, and writeTo reads what keep
 * appended since startBlock. The pass and block bits and the held-note table are separate state
 * that outlives the block.
 */
#include "engine/MidiThru.h"

#include <cstring>

namespace vlm
{

namespace
{
template <size_t N> bool takeBit (std::array<uint64_t, N>& bits, int index) noexcept
{
    auto& word = bits[static_cast<size_t> (index >> 6)];
    const auto bit = uint64_t { 1 } << (index & 63);
    const bool was = (word & bit) != 0;
    word &= ~bit;
    return was;
}

template <size_t N> void setBit (std::array<uint64_t, N>& bits, int index) noexcept
{
    bits[static_cast<size_t> (index >> 6)] |= uint64_t { 1 } << (index & 63);
}
} // namespace

bool MidiThru::decide (ThruMode mode, const uint8_t* data, int size, bool noteOn, bool noteOff,
                       bool startsSlot) noexcept
{
    const bool passesRest = mode == ThruMode::allButTriggers || mode == ThruMode::all;

    if (size == 1 && (data[0] & 0xF0) == 0x80)
        return false; // a note-off status without its note

    if (! noteOn && ! noteOff)
        return passesRest;

    // Channel and note form one index from 0 to 2047: channel 2, note 60 gives 2 * 128 + 60 = 316,
    // which is bit 60 of word 4.
    const int bit = (data[0] & 0x0F) * 128 + (data[1] & 0x7F);

    if (noteOn)
    {
        const bool passes = mode == ThruMode::all || (mode == ThruMode::allButTriggers && ! startsSlot);
        setBit (passes ? thruPassed : thruBlocked, bit);
        return passes;
    }

    // A note-off goes the way its note-on went.
    if (takeBit (thruPassed, bit))
        return true;

    // A note struck twice, once passed and once blocked, has both bits set: its first note-off
    // passes above and its second stops here.
    if (takeBit (thruBlocked, bit))
        return false;

    // No note-on is remembered, as after clearNoteMemory, so the mode's rule for other events
    // applies.
    return passesRest;
}

void MidiThru::keep (const uint8_t* data, int size, int sample) noexcept
{
    // Comparing with the room left, instead of adding size to bytesUsed, keeps a huge size from
    // overflowing.
    if (numEvents >= kMaxEvents || size <= 0 || size > kMaxBytes - bytesUsed)
        return;

    std::memcpy (thruBytes.data() + bytesUsed, data, static_cast<size_t> (size));
    thruEvents[static_cast<size_t> (numEvents++)] = { sample, bytesUsed, size };
    bytesUsed += size;
}

int MidiThru::writeTo (juce::MidiBuffer& midi, int budget) const noexcept
{
    int used = 0;

    for (int i = 0; i < numEvents; ++i)
    {
        const auto& e = thruEvents[static_cast<size_t> (i)];

        // Stopping at the first misfit, even if a later event is smaller, keeps the output an
        // unbroken start of the input. A budget of 20 takes two 3-byte messages (9 each).
        if (used + e.size + 6 > budget)
            break;

        midi.addEvent (thruBytes.data() + e.offset, e.size, e.sample);
        used += e.size + 6;
    }

    return used;
}

void MidiThru::noteHeld (int channel, int note, bool on) noexcept
{
    auto& channels = heldNotes[static_cast<size_t> (note & 127)];
    const auto bit = static_cast<uint16_t> (1u << (channel & 15));

    // A repeated note-on or note-off changes nothing, which keeps numHeld equal to the number of
    // set bits.
    if (((channels & bit) != 0) == on)
        return;

    channels = static_cast<uint16_t> (channels ^ bit);
    numHeld += on ? 1 : -1;
}

void MidiThru::allNotesOff (int channel) noexcept
{
    const auto bit = static_cast<uint16_t> (1u << (channel & 15));

    for (auto& channels : heldNotes)
    {
        if ((channels & bit) != 0)
        {
            channels = static_cast<uint16_t> (channels & ~bit);
            --numHeld;
        }
    }
}

void MidiThru::clearHeld() noexcept
{
    heldNotes.fill (0);
    numHeld = 0;
}

void MidiThru::clearNoteMemory() noexcept
{
    thruPassed.fill (0);
    thruBlocked.fill (0);
}

} // namespace vlm
