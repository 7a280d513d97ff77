/*
 * Finds a box for each point label among nine numbered spots around its dot. placeLabels walks the
 * dots in the given order and asks chooseSpot, which builds candidates with spotBox, insists on
 * fits and treats clears, the test against the curve's envelope, as a preference only. Boxes
 * placed earlier block later ones, so the order decides who gets contested space. The dots must be
 * sorted by x, because hitsDot finds its starting dot by binary search.
 */
#include "curve_editor/LabelSpots.h"

#include <algorithm>
#include <cmath>

namespace vlm::labels
{

namespace
{
// A spot number is side * 3 + tier, so this tries above, below and beside at one distance before
// moving 6 px further out.
constexpr int kAnyOrder[] = { 0, 3, 6, 1, 4, 7, 2, 5, 8 };

bool isEnd (const Scene& scene, int i) noexcept
{
    return i == 0 || i == (int) scene.dots.size() - 1;
}

bool withinMargins (const Box& plot, const Box& b) noexcept
{
    return b.y >= plot.y - 6.0f && b.bottom() <= plot.bottom() + 6.0f && b.x >= plot.x + 2.0f &&
           b.right() <= plot.right() + 6.0f;
}

bool hitsDot (const Scene& scene, int i, const Box& b) noexcept
{
    constexpr auto half = kDotSquare / 2.0f;
    const auto& dots = scene.dots;
    // Dots are sorted by x: only those whose square can reach the box's columns are looked at.
    auto it = std::lower_bound (dots.begin(), dots.end(), b.x - half, [] (const Dot& d, float x) { return d.x <= x; });
    for (; it != dots.end() && it->x - half < b.right(); ++it)
    {
        if ((int) (it - dots.begin()) == i)
            continue;
        if (overlaps (b, { it->x - half, it->y - half, kDotSquare, kDotSquare }))
            return true;
    }
    return false;
}

void widen (std::pair<float, float>& range, float y) noexcept
{
    range.first = std::min (range.first, y);
    range.second = std::max (range.second, y);
}
} // namespace

bool overlaps (const Box& a, const Box& b) noexcept
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

Envelope envelopeOf (std::span<const Dot> dots, float plotX, float plotRight,
                     const std::function<float (float)>& curveY)
{
    Envelope env;
    if (dots.empty())
        return env;
    const auto xa = std::max (dots.front().x, plotX);
    const auto xb = std::min (dots.back().x, plotRight);
    if (! (xa < xb))
        return env;

    // The outer columns can reach part of a pixel past xa or xb; clamping keeps the curve from
    // being read there.
    const auto yAt = [&] (float x) { return curveY (std::clamp (x, xa, xb)); };
    env.first = (int) std::floor (xa);
    const auto last = (int) std::ceil (xb) - 1;
    env.y.reserve ((size_t) (last - env.first + 1));
    for (auto c = env.first; c <= last; ++c)
    {
        const auto a = yAt ((float) c);
        const auto b = yAt ((float) c + 1.0f);
        env.y.emplace_back (std::min (a, b), std::max (a, b));
    }
    for (const auto& d : dots)
    {
        const auto c = (int) std::floor (d.x);
        if (c < env.first || c > last)
            continue;
        auto& range = env.y[(size_t) (c - env.first)];
        widen (range, d.y);
        widen (range, yAt (d.x - 0.01f));
        widen (range, yAt (d.x + 0.01f));
    }
    return env;
}

bool spotBox (const Scene& scene, int i, int spot, float w, Box& out) noexcept
{
    if (i < 0 || i >= (int) scene.dots.size() || spot < 0 || spot >= kSpots)
        return false;
    const auto side = spot / 3;
    const auto tier = (float) (spot % 3);
    const auto& p = scene.dots[(size_t) i];
    const auto& plot = scene.plot;
    out.w = w;
    out.h = kLabelHeight;
    if (side < 2)
    {
        // The gaps are 8, 14 and 20 px. For a dot at y 100, spot 1 puts the box at 100 - 14 - 12 =
        // 74, ending at 86.
        const auto gap = 8.0f + 6.0f * tier;
        out.y = side == 0 ? p.y - gap - kLabelHeight : p.y + gap;
        // The left limit is applied last and wins, so a label too wide for the plot starts at
        // plot.x + 2 and then fails the right margin in fits.
        out.x = std::max (std::min (p.x - w / 2.0f, plot.right() + 6.0f - w), plot.x + 2.0f);
        return true;
    }
    if (! isEnd (scene, i))
        return false;
    out.y = p.y - 6.0f;
    out.x = i == 0 ? p.x + 9.0f + 6.0f * tier : p.x - 9.0f - 6.0f * tier - w;
    return true;
}

bool fits (const Scene& scene, int i, const Box& box, std::span<const Box> placed) noexcept
{
    if (! withinMargins (scene.plot, box))
        return false;
    // Obstacles without area are skipped, since overlaps reports a hit for one lying inside the
    // box.
    for (const auto& o : scene.obstacles)
        if (o.w > 0.0f && o.h > 0.0f && overlaps (box, o))
            return false;
    for (const auto& l : placed)
        if (overlaps (box, { l.x - 3.0f, l.y, l.w + 6.0f, l.h }))
            return false;
    return ! hitsDot (scene, i, box);
}

bool clears (const Envelope& envelope, const Box& box, float margin) noexcept
{
    const auto count = (int) envelope.y.size();
    // With an empty envelope, or a box wholly to one side of the curve, from ends up above to and
    // the box clears.
    const auto from = std::max ((int) std::floor (box.x - margin), envelope.first);
    const auto to = std::min ((int) std::ceil (box.right() + margin) - 1, envelope.first + count - 1);
    const auto top = box.y - margin;
    const auto bottom = box.bottom() + margin;
    for (auto c = from; c <= to; ++c)
    {
        const auto& [lo, hi] = envelope.y[(size_t) (c - envelope.first)];
        if (lo < bottom && hi > top)
            return false;
    }
    return true;
}

int chooseSpot (const Scene& scene, int i, float w, std::span<const Box> placed, int remembered) noexcept
{
    const auto fitting = [&] (int spot, Box& box)
    { return spotBox (scene, i, spot, w, box) && fits (scene, i, box, placed); };

    int first = -1;
    Box firstBox;
    // The nearest tier decides whether there is a label at all: when 0, 3 and 6 all fail, the
    // farther spots are not tried.
    for (const auto spot : { 0, 3, 6 })
        if (fitting (spot, firstBox))
        {
            first = spot;
            break;
        }
    if (first < 0)
        return -1;

    Box box;
    // A remembered spot stays while it fits and the curve keeps out of its box, and yields only to
    // a first choice with 4 px to spare. A fresh choice needs 2 px; the unequal margins stop small
    // curve movements from flipping the label back and forth.
    if (remembered >= 0 && fitting (remembered, box) && clears (scene.envelope, box, 0.0f))
        return (first != remembered && clears (scene.envelope, firstBox, 4.0f)) ? first : remembered;

    if (clears (scene.envelope, firstBox, 2.0f))
        return first;

    for (const auto spot : kAnyOrder)
        if (fitting (spot, box) && clears (scene.envelope, box, 2.0f))
            return spot;
    // Fitting is required, clearing the curve is not: this spot is used even if the curve crosses
    // it.
    return first;
}

std::vector<Placed> placeLabels (const Scene& scene, std::span<const int> order,
                                 const std::function<float (int)>& textWidth, Memory& memory)
{
    const auto n = std::min ((int) scene.dots.size(), kMaxLabelled);
    // Copied before the reset below, because the loop rewrites the memory while still reading the
    // old spots.
    const auto old = memory.spots;
    const auto usable = n == memory.count;
    memory.spots.fill (0);
    memory.count = n;

    std::vector<Placed> placed;
    std::vector<Box> boxes;
    for (const auto i : order)
    {
        if (i < 0 || i >= n)
            continue;
        // This narrow probe spares the textWidth call where there is no room. Passing it does not
        // prove the full width fits, so the spot is chosen again below.
        if (chooseSpot (scene, i, 8.0f, boxes, -1) < 0)
            continue;
        const auto w = std::ceil (textWidth (i)) + 4.0f;
        const auto remembered = usable ? (int) old[(size_t) i] - 1 : -1;
        const auto spot = chooseSpot (scene, i, w, boxes, remembered);
        Box box;
        if (spot < 0 || ! spotBox (scene, i, spot, w, box))
            continue;
        placed.push_back ({ i, spot, box });
        boxes.push_back (box);
        // Stored one higher so that 0 can mean none: spot 4 is kept as 5 and read back as 4 in the
        // next pass.
        memory.spots[(size_t) i] = (uint8_t) (spot + 1);
    }
    return placed;
}

} // namespace vlm::labels
