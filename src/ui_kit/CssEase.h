#pragma once

namespace fwk::ui
{

/** The CSS "ease" timing curve, the cubic Bezier with control points (0.25, 0.1) and (0.25, 1):
    the eased progress for a time share x in [0, 1], found by at most eight Newton steps. Any thread. */
float cssEase (float x);

} // namespace fwk::ui
