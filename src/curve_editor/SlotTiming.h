#pragma once

#include "model/SlotSettings.h"

#include <juce_core/juce_core.h>

/** The time frame the curve editor measures a slot in: its length in quarter notes and seconds,
    its bar and beat, and the rules built on them: the base tempo, the smallest view window, the
    snap step, the view clamps and the ruler's position texts.

    Pure: no GUI, no threads, no locks; any thread. Only the text functions allocate. Every input
    is checked: a signature index is held to the table, a beat unit above the last counts as a
    quarter, a tempo that is not positive counts as 120, and a slot shorter than kShortest
    seconds is measured as kShortest seconds long. */
namespace vlm::timing
{

/** The shortest length the editor measures a slot by. */
inline constexpr double kShortest = 0.01;

/** A slot's length and musical frame. Seconds-timed slots have quarters 0. */
struct Timing
{
    double quarters = 0.0;
    double seconds = 0.0;
    double barQuarters = 4.0;
    double beatQuarters = 1.0;

    bool operator== (const Timing&) const = default;
};

/** Quarter notes per beat of the slot's Beat Unit (a unit above the last counts as a quarter). */
double quartersPerBeat (int beatUnit) noexcept;

/** The timing of settings whose Tempo is already the base tempo. */
Timing timingOf (const SlotSettings& settings) noexcept;

/** The beat in quarter notes for grid lines and position texts: in Beats time, when the bar
    holds a whole number of the slot's beat units, the beat unit; else one signature beat. */
double gridBeatOf (const SlotSettings& settings, int signature) noexcept;

/** The tempo a tempo share of 1.0 stands for: the host tempo counted in the slot's beat unit
    when the slot follows it and it lies inside 0..10000, else the slot's Tempo; 120 when that is
    not positive. */
double baseBpmOf (const SlotSettings& settings, double hostQuarterTempo) noexcept;

/** The smallest view span in clip units: one quarter note, or 0.25 s in Seconds time; held to
    1e-6..1. */
double minSpanOf (const Timing& timing, int timeMode) noexcept;

/** The snap grid the user chose. */
struct Snap
{
    int musical = 2; ///< "OFF", "BAR", "1/4" … "1/64"
    int seconds = 3; ///< "OFF", "1 S", "1/2 S", "1/4 S", "1/10 S"
    bool triplet = false;
    bool dotted = false;
};

/** The snap step in clip units; 0 when snapping is off. */
double snapStepOf (const Timing& timing, int timeMode, const Snap& snap) noexcept;

/** x rounded to the nearest multiple of step (unless bypassed or the step is not positive),
    then held to 0..1. */
double snapTo (double x, double step, bool bypass) noexcept;

/** A view window of the clip. */
struct Window
{
    double start = 0.0;
    double end = 1.0;

    bool operator== (const Window&) const = default;
};

/** The window start..end held to a span of minSpan..1 inside 0..1. */
Window clampWindow (double start, double end, double minSpan) noexcept;

/** The window zoomed by factor about centreX, which keeps its relative place; the window
    unchanged for a factor that is not finite and positive. */
Window zoomWindow (const Window& window, double factor, double centreX, double minSpan) noexcept;

/** The x scale of points pasted from a source clipboardQuarters long (0 for a Seconds-timed
    source) and clipboardSeconds long into a slot of this timing. */
double pasteScaleOf (const Timing& timing, double clipboardQuarters, double clipboardSeconds) noexcept;

/** The ruler's text of x: seconds with two decimals and " s", or "Bar n  Beat m". */
juce::String positionTextOf (double x, const Timing& timing, int timeMode);

} // namespace vlm::timing
