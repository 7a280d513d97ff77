#pragma once

#include <cstddef>
#include <optional>

namespace fwk::ui
{

/** The vertical metrics a TrueType or OpenType file states, in its font units. */
struct FaceMetrics
{
    int unitsPerEm = 0;
    int ascender = 0;  // hhea ascender, above the baseline (positive)
    int descender = 0; // hhea descender, below the baseline (negative)
    int capHeight = 0; // OS/2 capital height; 0 when the file has no such field

    /** The em as a share of the ascender-to-descender span: the framework sizes a face's glyphs so
        that this span is the font's height, so a font of height h has an em of h * emShare(). */
    float emShare() const { return static_cast<float> (unitsPerEm) / static_cast<float> (ascender - descender); }
};

/** Reads the metrics from the font file's head, hhea and OS/2 tables; nothing when the data is
    not such a file or a table is missing or short. Any thread, allocates nothing. */
std::optional<FaceMetrics> readFaceMetrics (const void* data, size_t size);

} // namespace fwk::ui
