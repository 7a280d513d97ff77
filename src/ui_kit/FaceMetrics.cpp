/*
 * Reads big-endian fields straight out of a font file in memory. readFaceMetrics finds each table
 * through findTable, which accepts only tables lying wholly inside the data, then checks the
 * table's length before it reads at fixed offsets.
 */
#include "ui_kit/FaceMetrics.h"

#include <cstdint>
#include <utility>

namespace fwk::ui
{
namespace
{
struct Bytes
{
    const uint8_t* data;
    size_t size;

    // Subtracting instead of adding at + count keeps a huge offset from wrapping round and passing
    // the test. The readers below check nothing, so a range must be proven first.
    bool has (size_t at, size_t count) const { return at <= size && count <= size - at; }
    unsigned u16 (size_t at) const { return static_cast<unsigned> (data[at] << 8 | data[at + 1]); }
    // The narrowing cast restores the sign: 0xFF00 reads as -256.
    int s16 (size_t at) const { return static_cast<int16_t> (u16 (at)); }
    uint32_t u32 (size_t at) const { return static_cast<uint32_t> (u16 (at)) << 16 | u16 (at + 2); }
};

/** The table's offset and length from the file's table directory, or a length of 0. */
std::pair<size_t, size_t> findTable (const Bytes& b, const char (&tag)[5])
{
    if (! b.has (0, 12))
        return { 0, 0 };
    const unsigned tables = b.u16 (4);
    for (unsigned i = 0; i < tables; ++i)
    {
        // The directory follows a 12-byte header in 16-byte entries, so the third entry starts at
        // 44.
        const size_t entry = 12 + 16 * static_cast<size_t> (i);
        if (! b.has (entry, 16))
            break;
        const auto* t = b.data + entry;
        if (t[0] == tag[0] && t[1] == tag[1] && t[2] == tag[2] && t[3] == tag[3])
        {
            const size_t offset = b.u32 (entry + 8), length = b.u32 (entry + 12);
            return b.has (offset, length) ? std::pair (offset, length) : std::pair<size_t, size_t> (0, 0);
        }
    }
    return { 0, 0 };
}
} // namespace

std::optional<FaceMetrics> readFaceMetrics (const void* data, size_t size)
{
    if (data == nullptr)
        return std::nullopt;
    const Bytes b { static_cast<const uint8_t*> (data), size };
    const auto [head, headLength] = findTable (b, "head");
    const auto [hhea, hheaLength] = findTable (b, "hhea");
    if (headLength < 54 || hheaLength < 36)
        return std::nullopt;

    FaceMetrics m;
    m.unitsPerEm = static_cast<int> (b.u16 (head + 18));
    m.ascender = b.s16 (hhea + 4);
    m.descender = b.s16 (hhea + 6);
    // OS/2 versions 2 and later carry the capital height at byte 88.
    const auto [os2, os2Length] = findTable (b, "OS/2");
    // The field takes two bytes from 88, hence a length of at least 90; otherwise capHeight stays
    // 0.
    if (os2Length >= 90 && b.u16 (os2) >= 2)
        m.capHeight = b.s16 (os2 + 88);
    // Keeps emShare from dividing by zero or giving a share that is not positive.
    if (m.unitsPerEm <= 0 || m.ascender - m.descender <= 0)
        return std::nullopt;
    return m;
}

} // namespace fwk::ui
