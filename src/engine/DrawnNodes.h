#pragma once

#include "engine/ClipPlayer.h"
#include "model/DrawnClip.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm
{

/** A drawing's nodes as far as they do not depend on timing: shapes, bends, windows and values
    (7-bit and rescaled to 14 bits), and each point's position as a share of the length. Made
    once on the message thread when a drawing is published, beside it; every voice that starts on
    that drawing then only times them (`ClipPlayer::beginShaped`), whatever its length, rate or
    tempo curve, instead of working out 256 windows with the curves' own formulas at its start.

    Each preparation carries a number that the store gives it, never the same twice for one
    store: with the place it lies in, it tells one publication from any other.
*/
class DrawnNodes
{
public:
    /** Prepares the nodes of `drawing` as a voice would lay it out, numbered `publication`.
        Never allocates. */
    void prepare (const DrawnClip& drawing, std::uint64_t publication) noexcept;

    /** Takes the nodes that `prepared` holds, numbered `publication`: what `prepare` makes of the
        drawing `prepared` was made from, for a fraction of its cost. Never allocates. */
    void copyFrom (const DrawnNodes& prepared, std::uint64_t publication) noexcept;

    std::size_t size() const noexcept { return count; }
    std::uint64_t publication() const noexcept { return number; }

    const fwk::dsp::ClipPlayer::Node* shaped() const noexcept { return nodes.data(); }
    const double* shares() const noexcept { return positions.data(); }

    /** Every share is a finite number in 0..1: timing them needs no clamping (see
        `ClipPlayer::beginShaped`). */
    bool sharesWithinUnit() const noexcept { return withinUnit; }

    /** The values as a voice of a 14-bit kind (`wide`) or of any other kind plays them. */
    const double* values (bool wide) const noexcept { return wide ? wideValues.data() : narrowValues.data(); }

private:
    std::array<fwk::dsp::ClipPlayer::Node, DrawnClip::kMaxPoints> nodes {};
    std::array<double, DrawnClip::kMaxPoints> positions {};
    std::array<double, DrawnClip::kMaxPoints> narrowValues {};
    std::array<double, DrawnClip::kMaxPoints> wideValues {};
    std::size_t count = 0;
    std::uint64_t number = 0;
    bool withinUnit = true;
};

} // namespace vlm
