#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** One extra target of a slot: a CC or note number and an NRPN-like second number. */
struct FanTarget
{
    int32_t number = 0;  // 0 to 127
    int32_t second = 0;  // 0 to 16383

    bool operator== (const FanTarget&) const = default;
};

/** A slot's extra targets; they play the slot's curve on the slot's own message kind and channel. */
struct Fan
{
    static constexpr int kMaxTargets = 127;

    int32_t count = 0;
    std::array<FanTarget, kMaxTargets> targets {};

    bool operator== (const Fan& other) const noexcept
    {
        if (count != other.count)
            return false;
        for (int i = 0; i < count && i < kMaxTargets; ++i)
            if (! (targets[(size_t) i] == other.targets[(size_t) i]))
                return false;
        return true;
    }
};

/** A set of MIDI notes 0 to 127: bit n of words[0] is note n, bit n - 64 of words[1] note n. */
struct NoteSet
{
    std::array<uint64_t, 2> words {};

    bool contains (int note) const noexcept
    {
        return note >= 0 && note < 128 && ((words[(size_t) (note >> 6)] >> (note & 63)) & 1u) != 0;
    }
    void add (int note) noexcept
    {
        if (note >= 0 && note < 128)
            words[(size_t) (note >> 6)] |= uint64_t { 1 } << (note & 63);
    }
    void remove (int note) noexcept
    {
        if (note >= 0 && note < 128)
            words[(size_t) (note >> 6)] &= ~(uint64_t { 1 } << (note & 63));
    }
    int size() const noexcept { return __builtin_popcountll (words[0]) + __builtin_popcountll (words[1]); }
    bool empty() const noexcept { return words[0] == 0 && words[1] == 0; }
    /** The lowest note of the set, or -1 when it is empty. */
    int lowest() const noexcept
    {
        if (words[0] != 0)
            return __builtin_ctzll (words[0]);
        if (words[1] != 0)
            return 64 + __builtin_ctzll (words[1]);
        return -1;
    }
    /** The set of one note (empty for a note outside 0 to 127). */
    static NoteSet of (int note) noexcept
    {
        NoteSet set;
        set.add (note);
        return set;
    }

    bool operator== (const NoteSet&) const = default;
};

/** The range a slot's tempo curve spans, as shares of the slot's tempo. */
struct TempoRange
{
    float low = 0.625f;
    float high = 1.25f;

    bool operator== (const TempoRange&) const = default;
};

} // namespace vlm
