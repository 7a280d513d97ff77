#pragma once

#include "consoles/DeskTable.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The line lists of the curve editor's grid: where the value lines and the time lines go, how
    strong each is drawn and what each is labelled. Pure: the painter turns them into pixels, and
    tests read them directly. They build strings, so the audio thread never calls them. */
namespace vlm::grid
{

/** How strongly a line is drawn, from the theme's wash down to the snap lines' faint stripe. */
enum class LineInk
{
    wash,   ///< the plot's edges, major seconds, bar lines, console major ticks, the end line
    stripe, ///< ordinary value lines and beat lines
    minor,  ///< quarter-step seconds lines (stripe at 0.6 alpha)
    snap    ///< snap lines between beats (stripe at 0.55 alpha)
};

/** The colour a grid label is set in. */
enum class LabelInk
{
    faint,
    secondary
};

/** A horizontal line at a lane value (0..127), with its label (empty for none). */
struct ValueLine
{
    double value = 0.0;
    LineInk ink = LineInk::stripe;
    juce::String label;
    LabelInk labelInk = LabelInk::faint;
};

/** A vertical line at a clip position (0..1), with its label (empty for none). */
struct TimeLine
{
    double x = 0.0;
    LineInk ink = LineInk::stripe;
    juce::String label;
};

/** The BPM step between tempo lines for a range d BPM wide: the first of 1, 2, 5, 10, 20, 25,
    50, 100 that gives at most 8 steps, else 200. */
double tempoStep (double spanBpm) noexcept;

/** The tempo layer's value lines: a labelled line at every whole step of BPM inside the range
    low..high (shares of base), then the plot's bottom and top edges. An empty list when the
    range or the base is not usable. */
std::vector<ValueLine> tempoLines (double low, double high, double baseBpm);

/** A console lane's value lines: the plot's edges, then each tick of the law in table order. */
std::vector<ValueLine> consoleLines (vlm::desks::Scale law);

/** A plain lane's value lines at 0, 32, 64, 96 and 127. */
std::vector<ValueLine> plainLines();

/** The frame the time grid is laid out in. */
struct TimeFrame
{
    double seconds = 1.0;      ///< the slot's length in seconds (at least 0.01 is used)
    double quarters = 0.0;     ///< its length in quarter notes; 0 when timed in seconds
    double barQuarters = 4.0;  ///< quarter notes per bar of the signature
    double beatQuarters = 1.0; ///< the grid beat in quarter notes
    double snapStep = 0.0;     ///< the snap step in clip units; 0 when off
    double viewStart = 0.0;
    double viewEnd = 1.0;
    double width = 600.0; ///< the plot's width in pixels
};

/** The major seconds step for a view `viewSeconds` long drawn `width` pixels wide: the first
    step of 0.01 … 300 s at least 64 px apart, else 600 s. */
double secondsStep (double viewSeconds, double width) noexcept;

/** The label of a major seconds line at t: 3 decimals under a 0.1-s step, 2 under 1 s, else a
    whole number; then " s". */
juce::String secondsLabel (double t, double step);

/** The time grid's lines in drawing order: for a seconds-timed slot the minor then the major
    seconds lines; else the snap, beat and bar lines; then the end line. Only lines inside the
    view are listed. */
std::vector<TimeLine> timeLines (const TimeFrame& frame);

} // namespace vlm::grid
