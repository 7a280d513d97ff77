/*
 * Stores one clip's prepared nodes beside a copy of their inputs. A caller asks matches first,
 * then either calls copyTo or prepares its own nodes and hands them to keep; copyTo itself checks
 * nothing.
 */
#include "engine/PreparedNodes.h"

#include <cstring>

namespace fwk::dsp
{

namespace
{
template <typename Number> bool sameBits (Number a, Number b) noexcept
{
    return std::memcmp (&a, &b, sizeof (Number)) == 0;
}

bool samePoint (const AutomationClip::Point& a, const AutomationClip::Point& b) noexcept
{
    // Comparing field by field leaves out any padding bytes, whose contents are unspecified.
    return sameBits (a.x, b.x) && sameBits (a.y, b.y) && a.shape == b.shape && sameBits (a.bend, b.bend) &&
           sameBits (a.from, b.from) && sameBits (a.to, b.to);
}
} // namespace

bool PreparedNodes::matches (const AutomationClip& clip, std::size_t n, double len, double r) const noexcept
{
    // A valid entry has count <= kRoom, so equal counts also keep the loop below inside the
    // arrays.
    if (! valid || n != count || ! sameBits (len, length) || ! sameBits (r, rate))
        return false;

    for (std::size_t i = 0; i < n; ++i)
        if (! samePoint (clip.points[i], points[i]))
            return false;

    return true;
}

void PreparedNodes::copyTo (ClipPlayer::Node* out) const noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = nodes[i];
}

void PreparedNodes::keep (const AutomationClip& clip, std::size_t n, double len, double r,
                          const ClipPlayer::Node* prepared) noexcept
{
    // Nine points or more also invalidate the older entry, and its stale count is then never used.
    valid = n <= kRoom;

    if (! valid)
        return;

    count = n;
    length = len;
    rate = r;

    for (std::size_t i = 0; i < n; ++i)
    {
        points[i] = clip.points[i];
        nodes[i] = prepared[i];
    }
}

} // namespace fwk::dsp
