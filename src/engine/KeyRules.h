#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** What releasing every key of a press does to the slot it started. */
enum class NoteOffAction : int32_t
{
    keepsGoing = 0,
    stops = 1,
    stopsAndResets = 2
};

/** What pressing a running slot's key again does. */
enum class PressAgainAction : int32_t
{
    restarts = 0,
    keepsGoing = 1,
    stops = 2
};

/** One key event of a block: its sample in the block, the note (-1: all notes off, from CC 120
    or CC 123) and whether it is a note-on with a velocity above 0.
*/
struct KeyEvent
{
    int32_t sample = 0;
    int32_t note = 0;
    bool on = false;
};

/** A fixed list of key events; what does not fit is lost. Audio thread only. */
class KeyEventList
{
public:
    static constexpr int kCapacity = 512;

    bool add (const KeyEvent& e) noexcept
    {
        if (size >= kCapacity)
            return false;

        events[static_cast<std::size_t> (size++)] = e;
        return true;
    }

    void clear() noexcept { size = 0; }
    int count() const noexcept { return size; }
    const KeyEvent& operator[] (int i) const noexcept { return events[static_cast<std::size_t> (i)]; }

    /** Becomes a copy of `other` (only its events in use are copied). */
    void copyFrom (const KeyEventList& other) noexcept
    {
        size = other.size;

        for (int i = 0; i < size; ++i)
            events[static_cast<std::size_t> (i)] = other.events[static_cast<std::size_t> (i)];
    }

private:
    std::array<KeyEvent, kCapacity> events {};
    int32_t size = 0;
};

} // namespace vlm
