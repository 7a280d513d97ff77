#pragma once

// What the framework's binary form of a value tree spells, shared by the structure check, the
// reader and the writer so the three cannot disagree.

#include <cstdint>
#include <cstring>

namespace fwk::params
{

/** The framework's markers of a property value's kind. */
enum Marker : uint8_t
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8,
    undefinedMarker = 9
};

/** How many of the first `size` bytes are ASCII before the first that is not. Eight bytes at a
    time: the long texts of a state (fans, note sets) are plain ASCII. */
inline size_t asciiPrefix (const char* bytes, size_t size) noexcept
{
    size_t i = 0;
    for (uint64_t word = 0; i + 8 <= size; i += 8)
    {
        std::memcpy (&word, bytes + i, 8);
        if ((word & 0x8080808080808080ull) != 0)
            break;
    }
    while (i < size && (unsigned char) bytes[i] < 0x80)
        ++i;
    return i;
}

} // namespace fwk::params
