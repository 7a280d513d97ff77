#include "curve_editor/Shapes.h"

#include <algorithm>
#include <cmath>

namespace vlm::shapes
{
namespace
{
constexpr std::uint8_t kLinear = 0;
constexpr std::uint8_t kSCurve = 3;
constexpr std::uint8_t kHold = 7;

/** A lane value held to 0..127; a value that is not a number counts as 0. */
float lane (float value) noexcept
{
    return std::isnan (value) ? 0.0f : std::clamp (value, 0.0f, 127.0f);
}

/** Appends points computed in double precision and stored as floats. */
struct Writer
{
    edits::Fragment points;

    void add (double x, double value, std::uint8_t shape)
    {
        DrawnPoint point;
        point.x = (float) x;
        point.value = (float) value;
        point.shape = shape;
        points.push_back (point);
    }
};

/** Sine and Triangle: up to b and back to a in every cycle, ending at a. */
edits::Fragment wave (double length, double a, double b, int c, std::uint8_t kind)
{
    Writer w;
    w.points.reserve ((std::size_t) c * 2 + 1);

    for (int i = 0; i < c; ++i)
    {
        w.add ((double) i / c * length, a, kind);
        w.add ((i + 0.5) / c * length, b, kind);
    }

    w.add (length, a, kLinear);
    return std::move (w.points);
}

/** The first half of each cycle at a, the second at b, with vertical jumps; ends at b. */
edits::Fragment square (double length, double a, double b, int c)
{
    Writer w;
    w.points.reserve ((std::size_t) c * 4);

    for (int i = 0; i < c; ++i)
    {
        const auto half = (i + 0.5) / c * length;
        w.add ((double) i / c * length, a, kLinear);
        w.add (half, a, kLinear);
        w.add (half, b, kLinear);

        if (i + 1 < c)
            w.add ((double) (i + 1) / c * length, b, kLinear);
    }

    w.add (length, b, kLinear);
    return std::move (w.points);
}

/** A ramp from a to b in every cycle, dropping straight back to a at each boundary. */
edits::Fragment saw (double length, double a, double b, int c)
{
    Writer w;
    w.points.reserve ((std::size_t) c * 2);

    for (int i = 0; i < c; ++i)
    {
        w.add ((double) i / c * length, a, kLinear);

        if (i + 1 < c)
            w.add ((double) (i + 1) / c * length, b, kLinear);
    }

    w.add (length, b, kLinear);
    return std::move (w.points);
}

/** c held steps from a to b, the last step already at b. */
edits::Fragment steps (double length, double a, double b, int c)
{
    Writer w;
    w.points.reserve ((std::size_t) c + 1);

    for (int i = 0; i < c; ++i)
    {
        const auto fraction = c > 1 ? (double) i / (c - 1) : 0.0;
        w.add ((double) i / c * length, a + (b - a) * fraction, kHold);
    }

    w.add (length, b, kLinear);
    return std::move (w.points);
}
} // namespace

const char* nameOf (Shape shape) noexcept
{
    const auto i = (int) shape;
    return i >= 0 && i < (int) kNames.size() ? kNames[(std::size_t) i] : "";
}

const char* nameOf (Linked linked) noexcept
{
    const auto i = (int) linked;
    return i >= 0 && i < (int) kLinkedNames.size() ? kLinkedNames[(std::size_t) i] : "";
}

edits::Fragment make (Shape shape, double length, float from, float to, int cycles)
{
    const double a = lane (from), b = lane (to);
    const auto c = std::clamp (cycles, 1, kMaxCycles);

    switch (shape)
    {
    case Shape::line:
    case Shape::exponential:
    case Shape::logarithmic:
    case Shape::sCurve:
    {
        Writer w;
        w.add (0.0, a, (std::uint8_t) shape);
        w.add (length, b, kLinear);
        return std::move (w.points);
    }
    case Shape::sine:
        return wave (length, a, b, c, kSCurve);
    case Shape::triangle:
        return wave (length, a, b, c, kLinear);
    case Shape::square:
        return square (length, a, b, c);
    case Shape::saw:
        return saw (length, a, b, c);
    case Shape::steps:
        return steps (length, a, b, c);
    }

    return {};
}

edits::Fragment make (Linked linked, double length, float from, float to)
{
    const double a = lane (from), b = lane (to);
    Writer w;

    switch (linked)
    {
    case Linked::rampUpFrom:
        w.add (0.0, a, kLinear);
        w.add (length, 127.0, kLinear);
        break;
    case Linked::rampDownFrom:
        w.add (0.0, a, kLinear);
        w.add (length, 0.0, kLinear);
        break;
    case Linked::rampUpTo:
        w.add (0.0, 0.0, kLinear);
        w.add (length, b, kLinear);
        break;
    case Linked::rampDownTo:
        w.add (0.0, 127.0, kLinear);
        w.add (length, b, kLinear);
        break;
    case Linked::adsr:
    {
        const auto sustain = (std::max (a, b) + 127.0) / 2.0;
        w.add (0.0, a, kLinear);
        w.add (0.15 * length, 127.0, kLinear);
        w.add (0.35 * length, sustain, kLinear);
        w.add (0.75 * length, sustain, kLinear);
        w.add (length, b, kLinear);
        break;
    }
    }

    return std::move (w.points);
}

} // namespace vlm::shapes
