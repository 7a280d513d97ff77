#pragma once

#include "model/DrawnClip.h"

#include <cstddef>
#include <vector>

/** The pencil's fitters: they turn the samples of a finished pencil stroke into the few points of
    a fragment that the curve editor pastes over the drawn stretch. One fitter per pencil mode:
    steps on the grid, lines on the grid, smooth curves of Bend segments, thinned freehand lines.

    Pure: no GUI, no threads, no locks; any thread may call them; they allocate their result.
    Nothing throws. A step that is not a finite number above 0, too few samples or a budget below 2
    give an empty result, which the caller reports. Samples whose x or value is not a number are
    left out before fitting, so a gap in a stroke never reaches a clip. */
namespace vlm::edits
{

/** One sample of a stroke: a clip position (0..1) and a lane value. */
struct StrokeSample
{
    double x = 0.0;
    double value = 0.0;
};

/** A fitted stroke: points whose x values are relative to `start`, the clip position of the
    first point. Empty points: nothing was fitted. */
struct Stroke
{
    std::vector<DrawnPoint> points;
    double start = 0.0;
};

/** Hold steps on a grid of `step` clip units: one step per cell where the rounded value
    changes, and a closing point one cell after the last step's cell. */
Stroke stepStroke (const std::vector<StrokeSample>& samples, double step);

/** Straight lines between grid positions: the first and last grid point, and every grid point
    between that lies more than a quarter lane unit off the line through its neighbours. */
Stroke lineStroke (const std::vector<StrokeSample>& samples, double step);

/** Linear and Bend segments within `tolerance` lane units of the samples, at most `budget`
    points; the tolerance doubles (up to 40 times) until the budget holds. */
Stroke smoothStroke (const std::vector<StrokeSample>& samples, std::size_t budget, double tolerance);

/** The samples thinned to straight lines within `tolerance` lane units, at most `budget` points;
    the tolerance doubles (up to 40 times) until the budget holds. */
Stroke thinStroke (const std::vector<StrokeSample>& samples, std::size_t budget, double tolerance);

namespace detail
{
/** The bend of the Bend curve through samples lo and hi that follows the samples between them. */
struct BendFit
{
    double bend = 0.0;
    double error = 0.0;    ///< the largest deviation of a sample between, lane units
    std::size_t worst = 0; ///< the first sample with that deviation
};

BendFit fitBend (const std::vector<StrokeSample>& samples, std::size_t lo, std::size_t hi);

/** Indexes of the samples kept by thinning with the vertical tolerance, ascending; the first and
    the last are always kept. */
std::vector<std::size_t> thin (const std::vector<StrokeSample>& samples, double tolerance);
} // namespace detail

} // namespace vlm::edits
