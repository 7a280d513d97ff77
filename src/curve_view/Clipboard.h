#pragma once

#include "model/DrawnClip.h"
#include "presets/Automation.h"

#include <vector>

namespace vlm::ui
{

/** The curve clipboard: what the curve editors copied, kept apart from the system clipboard and
    shared by every copy of the plug-in in the host process and by both the lane and the tempo
    window. Copying points leaves the whole-curve members as they were; copying a whole curve
    empties `points`. Message thread only, which every copy's editor shares, so it has no lock. */
struct Clipboard
{
    enum Kind : int
    {
        empty = 0,
        copiedPoints = 1,
        wholeAutomation = 2,
        wholeTempoCurve = 3,
    };

    int kind = empty;
    /** Copied points, x counted from the first of them in units of the source clip; values in
        lane units, or tempo shares when `fromTempo`. */
    std::vector<vlm::DrawnPoint> points;
    bool fromTempo = false;
    /** The source slot's length in quarter notes, 0 when it was timed in seconds. */
    double quarters = 0.0;
    /** The source slot's length in seconds, 0.01 at least. */
    double seconds = 0.0;
    /** A whole automation: time mode, duration, signature and drawing. */
    vlm::presets::Automation automation;
    /** A whole tempo curve, in shares. */
    vlm::DrawnClip tempoCurve;
};

/** The process-wide clipboard, made on first use and kept until the plug-in is unloaded.
    Message thread only. */
Clipboard& clipboard();

} // namespace vlm::ui
