#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace vlm
{

/** MIDI Thru modes, as the "thru" parameter stores them. */
enum class ThruMode : int
{
    allButTriggers = 0,
    all = 1,
    none = 2
};

/** How the copy passes host MIDI on, and what it remembers of held notes.

    `decide` applies the Thru rules to one input event, remembering which note-ons were passed
    and which were blocked so that each note-off follows its note-on (even after the mode or the
    slots changed in between). Passed events are copied into a fixed store before the host buffer
    is cleared, and written back within the block's byte budget. The held-note table counts the
    notes held per channel for the shared port.

    Render thread only; nothing allocates (writing back needs the host buffer's capacity, which
    the block reserves first).
*/
class MidiThru
{
public:
    static constexpr int kMaxEvents = 512;
    static constexpr int kMaxBytes = 8192;

    /** Forgets the block's passed events. */
    void startBlock() noexcept
    {
        numEvents = 0;
        bytesUsed = 0;
    }

    /** Whether the event passes under `mode`. `noteOn` and `noteOff` are the classification of the
        event (a note-on with velocity 0 is a note-off); `startsSlot` whether a note-on's note
        starts a slot.
    */
    bool decide (ThruMode mode, const uint8_t* data, int size, bool noteOn, bool noteOff, bool startsSlot) noexcept;

    /** Copies a passing event while fewer than 512 passed and its bytes fit; else drops it. */
    void keep (const uint8_t* data, int size, int sample) noexcept;

    /** Adds the kept events to `midi` in input order while the bytes added (each counted as its
        size + 6, what the buffer stores) stay within `budget`. Returns the bytes added.
    */
    int writeTo (juce::MidiBuffer& midi, int budget) const noexcept;

    /** A note-on or note-off on a channel 0 to 15. */
    void noteHeld (int channel, int note, bool on) noexcept;

    /** CC 120 or CC 123 on a channel: every note of it counts as released. */
    void allNotesOff (int channel) noexcept;

    /** Forgets every held note (stops, bypass). */
    void clearHeld() noexcept;

    /** Forgets which note-ons were passed or blocked (prepareToPlay). */
    void clearNoteMemory() noexcept;

    int heldNoteCount() const noexcept { return numHeld; }
    uint16_t heldChannelsOf (int note) const noexcept { return heldNotes[static_cast<size_t> (note & 127)]; }
    int keptEvents() const noexcept { return numEvents; }

private:
    struct Passed
    {
        int32_t sample = 0;
        int32_t offset = 0;
        int32_t size = 0;
    };

    using NoteBits = std::array<uint64_t, 2048 / 64>;

    std::array<Passed, kMaxEvents> thruEvents {};
    std::array<uint8_t, kMaxBytes> thruBytes {};
    int32_t numEvents = 0;
    int32_t bytesUsed = 0;

    std::array<uint16_t, 128> heldNotes {};
    int32_t numHeld = 0;

    NoteBits thruPassed {};
    NoteBits thruBlocked {};
};

} // namespace vlm
