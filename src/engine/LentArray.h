#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace fwk::dsp
{

/** A fixed run of elements that a voice works in, kept either in storage lent to it (its share of
    the copy's voice memory, which grows while the copy lives) or in storage of its own (a player
    made alone, by tests and benches).

    Assigning copies elements, never storage: a player copied onto another (the hand-off's scratch
    voice) keeps its own place. Only copying construction allocates; assignment and `lend` never
    allocate or free, so both are safe on the audio thread.
*/
template <typename T> class LentArray
{
public:
    /** Nothing to hold until storage is lent. */
    LentArray() noexcept = default;

    /** Storage of its own for `size` elements. Allocates. */
    explicit LentArray (std::size_t size)
        : owned (size > 0 ? std::make_unique<T[]> (size) : nullptr)
        , data (owned.get())
        , length (owned != nullptr ? size : 0)
    {
    }

    /** Storage of its own as large as `other`'s, holding a copy of it. Allocates. */
    LentArray (const LentArray& other)
        : LentArray (other.length)
    {
        *this = other;
    }

    /** Copies as many of `other`'s elements as both hold. Neither allocates nor frees. */
    LentArray& operator= (const LentArray& other) noexcept
    {
        if (this != &other)
            std::copy_n (other.data, std::min (length, other.length), data);

        return *this;
    }

    T& operator[] (std::size_t i) noexcept { return data[i]; }
    const T& operator[] (std::size_t i) const noexcept { return data[i]; }

    T* begin() noexcept { return data; }
    const T* begin() const noexcept { return data; }

    /** How many elements the storage holds. */
    std::size_t size() const noexcept { return length; }

    /** Moves onto `storage` of `size` elements, taking the first `keep` elements along (as many as
        both hold). The storage left behind is neither read nor written again; storage of its own
        stays with the object until it is destroyed, so nothing is freed here. Audio thread safe.
    */
    void lend (T* storage, std::size_t size, std::size_t keep) noexcept
    {
        if (storage != data)
            std::copy_n (data, std::min ({ keep, length, size }), storage);

        data = storage;
        length = size;
    }

private:
    std::unique_ptr<T[]> owned;
    T* data = nullptr;
    std::size_t length = 0;
};

} // namespace fwk::dsp
