#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{
struct DrawnClip;
}

namespace fwk::dsp
{

/** A curve prepared for playing: points laid out over `length` (seconds or beats, see `musical`),
    values already in the target's range. Fixed size, so the audio thread can fill it in place.
*/
struct AutomationClip
{
    static constexpr std::size_t kMaxPoints = 256;

    struct Point
    {
        double x = 0.0;         ///< position 0..length
        double y = 0.0;         ///< value (0..127, or 0..16383 for the 14-bit kinds)
        std::uint8_t shape = 0; ///< UnitCurve of the segment that starts here
        float bend = 0.0f;      ///< Bend amount
        double from = 0.0;      ///< segment window start
        double to = 1.0;        ///< segment window end
    };

    bool musical = false; ///< the length counts beats rather than seconds (read by the scheduler)
    double length = 0.0;  ///< length in its unit; point positions are in the same unit
    std::array<Point, kMaxPoints> points {};
    std::size_t count = 0; ///< points in use

    void clear() noexcept { count = 0; }

    /** Appends a point while there is room; returns false when the clip is full. */
    bool add (const Point& point) noexcept;
};

} // namespace fwk::dsp

namespace vlm
{

/** The 14-bit value of a 7-bit value: v * 128 up to 64, then 8192 + (v - 64) * 8191 / 63, so 64
    gives 8192 and 127 gives exactly 16383.
*/
double fourteenBitOf (double value7) noexcept;

/** Lays a drawing out over `length`: every point in use (at most 256) at its position times the
    length, with its value, shape, bend and window. Audio thread safe.
*/
void layOutDrawing (const DrawnClip& drawing, double length, bool musical, fwk::dsp::AutomationClip& clip) noexcept;

/** Lays a plain ramp out over `length`: the start value at 0 and the end value at the length,
    with the slot's Curve kind as the shape when it is 1 to 3 (Exponential, Logarithmic,
    S-Curve), else Linear. Audio thread safe.
*/
void layOutRamp (double startValue, double endValue, int curveKind, double length, bool musical,
                 fwk::dsp::AutomationClip& clip) noexcept;

/** Rescales every point value from 0..127 to the 14-bit range with `fourteenBitOf`. */
void rescaleToFourteenBit (fwk::dsp::AutomationClip& clip) noexcept;

} // namespace vlm
