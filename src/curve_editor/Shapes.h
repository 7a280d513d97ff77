#pragma once

#include "curve_editor/Edits.h"

#include <array>

/** The point fragments that the curve editor stamps, inserts and pictures: nine stampable shapes
    and five that join the existing curve. A fragment's x values run from 0 to the given length;
    every point has bend 0 and the whole window, and the last point is Linear. The shape menu
    draws the same fragments that a stamp writes. Pure; any thread; allocates the fragment. */
namespace vlm::shapes
{

enum class Shape : int
{
    line = 0,
    exponential = 1,
    logarithmic = 2,
    sCurve = 3,
    sine = 4,
    triangle = 5,
    square = 6,
    saw = 7,
    steps = 8
};

/** The stampable shapes in menu order. */
inline constexpr std::array<Shape, 9> kAll { Shape::line,   Shape::exponential, Shape::logarithmic,
                                             Shape::sCurve, Shape::sine,        Shape::triangle,
                                             Shape::square, Shape::saw,         Shape::steps };

/** Display names in `Shape` order: the shape menu, its pictures and the stamp and insert
    status texts all use these. */
inline constexpr std::array<const char*, 9> kNames { "Line",     "Exponential", "Logarithmic", "S-Curve", "Sine",
                                                     "Triangle", "Square",      "Saw",         "Steps" };

/** Shapes that join the curve: they start or end at the curve's own value. */
enum class Linked : int
{
    rampUpFrom = 0,
    rampDownFrom = 1,
    rampUpTo = 2,
    rampDownTo = 3,
    adsr = 4
};

inline constexpr std::array<Linked, 5> kAllLinked { Linked::rampUpFrom, Linked::rampDownFrom, Linked::rampUpTo,
                                                    Linked::rampDownTo, Linked::adsr };

inline constexpr std::array<const char*, 5> kLinkedNames { "Ramp Up from the Curve", "Ramp Down from the Curve",
                                                           "Ramp Up to the Curve", "Ramp Down to the Curve",
                                                           "ADSR from and to the Curve" };

/** The shape's display name; empty for a value outside the table. */
const char* nameOf (Shape shape) noexcept;
const char* nameOf (Linked linked) noexcept;

/** The most cycles a periodic shape repeats: far more than any paste can hold, and few enough
    that the fragment's size stays small. */
inline constexpr int kMaxCycles = 65536;

/** The shape from `from` to `to` (lane values, each held to 0..127) over `length` clip units.
    Sine, Triangle, Square, Saw and Steps repeat `cycles` times (at least 1, at most
    kMaxCycles); the others are one segment. An unknown shape gives an empty fragment. */
edits::Fragment make (Shape shape, double length, float from, float to, int cycles);

/** The linked shape over `length`: `from` is the curve's value where it starts and `to` where it
    ends, each held to 0..127. An unknown kind gives an empty fragment. */
edits::Fragment make (Linked linked, double length, float from, float to);

} // namespace vlm::shapes
