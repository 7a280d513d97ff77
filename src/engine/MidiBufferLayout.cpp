#include "engine/MidiBufferLayout.h"

#include "engine/MessageEncoding.h"

#include <cstring>

namespace vlm::bufferlayout
{

int layOutByRecipe (const CcEvent& e, int32_t sample, uint8_t* out) noexcept
{
    // The recipe's messages are whole: a channel message has its status's length, a System
    // Exclusive one ends at its only F7. addEvent keeps all of their bytes.
    const auto encoded = encodeMessages (e);
    const uint8_t* bytes = encoded.bytes.data();
    uint8_t* d = out;

    for (int i = 0; i < encoded.count; ++i)
    {
        const auto length = encoded.lengths[static_cast<size_t> (i)];
        juce::writeUnaligned<int32_t> (d, sample);
        juce::writeUnaligned<uint16_t> (d + 4, static_cast<uint16_t> (length));
        std::memcpy (d + 6, bytes, length);
        d += 6 + length;
        bytes += length;
    }

    return static_cast<int> (d - out);
}

} // namespace vlm::bufferlayout
