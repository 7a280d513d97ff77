#pragma once

#include "engine/ClipPlayer.h"

#include <array>
#include <cstddef>

namespace fwk::dsp
{

/** The nodes a player last prepared from a short clip without a time map, with everything they
    were prepared from. When every voice of a scene ends and begins again in one block, they
    mostly begin from the same clip at the same rate: the next player copies these nodes instead
    of preparing its own. The inputs are compared bit for bit (not by value, so that -0 and 0 or
    two NaNs never pass for each other), and preparing is a pure function of them, so a copy is
    exactly what preparing again would give. Owned by one thread; never allocates.
*/
class PreparedNodes
{
public:
    static constexpr std::size_t kRoom = 8;

    /** True when `count` points of `clip` fit and were, with `length` and `rate`, the inputs of
        the nodes kept last. */
    bool matches (const AutomationClip& clip, std::size_t count, double length, double rate) const noexcept;

    /** Copies the kept nodes into `out` (room for the `count` that matched). */
    void copyTo (ClipPlayer::Node* out) const noexcept;

    /** Keeps `nodes`, prepared from `count` points of `clip` with `length` and `rate`; forgets
        instead when they do not fit. */
    void keep (const AutomationClip& clip, std::size_t count, double length, double rate,
               const ClipPlayer::Node* nodes) noexcept;

private:
    bool valid = false;
    std::size_t count = 0;
    double length = 0.0;
    double rate = 0.0;
    std::array<AutomationClip::Point, kRoom> points {};
    std::array<ClipPlayer::Node, kRoom> nodes {};
};

} // namespace fwk::dsp
