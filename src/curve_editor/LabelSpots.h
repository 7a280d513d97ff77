#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/** Where the curve editor sets its point labels: nine candidate spots around each point (three
    above, three below, three beside the first and last points), the tests a spot must pass
    (inside the plot's margins, clear of obstacles, of labels already placed and of the other
    points' dots), how well it clears the drawn curve, and the spot memory that keeps labels
    from jumping between paints. Pure pixel geometry: no GUI, no state beyond what is passed in. */
namespace vlm::labels
{

/** A box in pixels. */
struct Box
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    float right() const noexcept { return x + w; }
    float bottom() const noexcept { return y + h; }
    bool operator== (const Box&) const = default;
};

/** True when the open intervals of both boxes overlap on both axes. */
bool overlaps (const Box& a, const Box& b) noexcept;

/** A point's pixel position. */
struct Dot
{
    float x = 0.0f, y = 0.0f;
};

/** The height of a label box, the side of a dot's square and the number of spots. */
inline constexpr float kLabelHeight = 12.0f;
inline constexpr float kDotSquare = 11.0f;
inline constexpr int kSpots = 9;
inline constexpr int kMaxLabelled = 256;

/** The vertical reach of the drawn curve in each pixel column the points span. */
struct Envelope
{
    int first = 0;                          ///< the first column
    std::vector<std::pair<float, float>> y; ///< per column from `first`: lowest and highest y
};

/** The curve's envelope over the columns between the first and the last dot (held to
    plotX..plotRight); curveY gives the curve's pixel y at a pixel x. Each dot widens its
    column by its own y and the curve 0.01 px either side of it, so jumps count. */
Envelope envelopeOf (std::span<const Dot> dots, float plotX, float plotRight,
                     const std::function<float (float)>& curveY);

/** The scene the labels are placed in. Dots are sorted by x. */
struct Scene
{
    Box plot;
    std::vector<Dot> dots;
    std::vector<Box> obstacles;
    Envelope envelope;
};

/** The box of spot (0..8) for a label w wide of dot i; false for a beside spot (6..8) of a dot
    that is neither the first nor the last. */
bool spotBox (const Scene& scene, int i, int spot, float w, Box& out) noexcept;

/** True when the box lies within the plot's margins and overlaps no obstacle, no placed label
    (widened 3 px each side) and no dot square but dot i's own. */
bool fits (const Scene& scene, int i, const Box& box, std::span<const Box> placed) noexcept;

/** True when no envelope column under the box (widened by margin) reaches into it. */
bool clears (const Envelope& envelope, const Box& box, float margin) noexcept;

/** The spot dot i's label w wide takes given the labels already placed and the spot it took
    last time (-1 when none or not usable); -1 when no spot fits. */
int chooseSpot (const Scene& scene, int i, float w, std::span<const Box> placed, int remembered) noexcept;

/** Per dot: 1 + the spot its label took in the last pass, 0 for none; and the dot count then. */
struct Memory
{
    std::array<uint8_t, kMaxLabelled> spots {};
    int count = 0;
};

/** A placed label. */
struct Placed
{
    int index = 0;
    int spot = 0;
    Box box;
};

/** Places the labels of the dots in `order` in turn (at most the first 256 dots take part).
    Each is first tried 8 px wide and skipped when nothing fits; then textWidth(i) is asked and
    the label placed ceil(width) + 4 px wide. The memory is used only when the dot count has not
    changed, and is rewritten. */
std::vector<Placed> placeLabels (const Scene& scene, std::span<const int> order,
                                 const std::function<float (int)>& textWidth, Memory& memory);

} // namespace vlm::labels
