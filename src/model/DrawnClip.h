#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** One point of a drawn curve. In a slot's drawing `value` is 0 to 127; in a tempo curve it is a
    tempo share (a multiplier of the slot's tempo). A blank point is all zero except `to` = 1.
*/
struct DrawnPoint
{
    float x = 0.0f;         ///< position 0 to 1 of the slot's length
    float value = 0.0f;     ///< 0 to 127, or a tempo share
    std::uint8_t shape = 0; ///< fwk::dsp::UnitCurve of the segment that starts here, 0 to 7
    float bend = 0.0f;      ///< -0.95 to 0.95, used by the Bend shape only
    float from = 0.0f;      ///< start of the segment's window on its unit curve
    float to = 1.0f;        ///< end of that window

    bool operator== (const DrawnPoint&) const = default;
};

/** A drawn curve of up to 256 points (a tempo curve keeps at most 64). Fewer than 2 points in use
    means "no drawing". Fixed size, so it can be copied on the audio thread without allocating.
*/
struct DrawnClip
{
    static constexpr std::size_t kMaxPoints = 256;

    std::array<DrawnPoint, kMaxPoints> points {};
    std::uint64_t count = 0;

    /** Points in use, never more than the array holds. */
    std::size_t size() const noexcept { return count < kMaxPoints ? static_cast<std::size_t> (count) : kMaxPoints; }

    /** Appends a point while there is room; returns false when the clip is full. */
    bool add (const DrawnPoint& point) noexcept;

    /** Equal counts and equal points in use; the unused tail is not compared. */
    bool operator== (const DrawnClip& other) const noexcept;
};

/** The most points a tempo curve keeps. */
constexpr std::size_t kMaxTempoPoints = 64;

/** True when the segment window from..to may stay on a segment of this shape: both ends finite,
    0 <= from < to <= 1, and the shape is neither Linear (0) nor Hold (7).
*/
bool keepsWindow (std::uint8_t shape, float from, float to) noexcept;

/** Repairs the segment that starts at a point: a finite bend within -0.95..0.95, a shape of 0 to
    7 (others become Linear), and a window only where it can apply (else 0..1). */
void repairSegment (DrawnPoint& point) noexcept;

/** Repairs a drawing in place: at most 256 points; x and value finite and in range (x 0..1,
    value 0..127); bend finite and within -0.95..0.95; shapes 8 and above become Linear; windows
    that cannot apply become 0..1; points sorted by x (stable); with 2 or more points the first
    lies at x 0 and the last at x 1. Pure, no allocation; any thread.
*/
void sanitize (DrawnClip& clip) noexcept;

/** Stable in-place sort of the points in use by x (insertion sort: no allocation, n <= 256). */
void sortByPosition (DrawnClip& clip) noexcept;

} // namespace vlm
