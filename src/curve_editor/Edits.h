#pragma once

#include "model/DrawnClip.h"

#include <array>
#include <bitset>
#include <utility>
#include <vector>

/** The edits the curve editor makes to a drawing: insert, split and remove a point, move, copy
    and paste points, invert, reverse, quantize and simplify, and stretch, scale and skew the box
    around a selection.

    Every function works on clips held by value and a selection of point indexes; it changes only
    the clip it is given (or writes an out clip from a source clip) and tells what it did by its
    result. Pure: no GUI, no threads, no locks, no text; any thread may call them. Only the
    functions that return a fragment allocate.

    Input is checked, never trusted: a clip that is not well-formed (see `isWellFormed`), an x,
    scale, step or tolerance that is not finite, and selection bits at or above the clip's count
    give each function's refusal (-1, `none`, `full`, `atEnd`, false or 0) and leave the clip
    unchanged. Values written are held to 0..127 and positions to 0..1.
*/
namespace vlm::edits
{

/** Points selected by index: bit i is point i. */
using Points = std::bitset<DrawnClip::kMaxPoints>;

/** A fragment of curve: points whose x values start at 0. */
using Fragment = std::vector<DrawnPoint>;

/** Positions within this distance of each other are the same position. */
inline constexpr double kSameX = 1e-7;
/** A paste or stamp position at or after this is the clip's end. */
inline constexpr double kAtEnd = 0.9999999;
/** A placed point past this has run over the clip's end. */
inline constexpr double kPastEnd = 1.0000001;
/** Values no further apart than this need no jump point between them. */
inline constexpr double kNoJump = 0.001;
/** The highest lane value. */
inline constexpr float kTopValue = 127.0f;

/** The selection after a move. */
struct Selection
{
    Points points;
    int focus = -1;        ///< the point the caller follows, -1 for none
    bool endsHeld = false; ///< the selection holds the first or last point: the move stayed vertical
};

/** The box around a selection: its first and last selected index, their x, and the lowest and
    highest value of every point between them (selected or not). */
struct Span
{
    int first = -1;
    int last = -1;
    double start = 0.0;
    double end = 0.0;
    double low = 0.0;
    double high = 0.0;
};

enum class PasteStatus : int
{
    none = 0,   ///< nothing done
    pasted = 1, ///< pasted whole
    cut = 2,    ///< pasted, and cut where it ran past x 1
    full = 3,   ///< the result would hold more than 256 points; nothing changed
    atEnd = 4   ///< the paste position is at the clip's end; nothing changed
};

/** The outcome of a paste (and of every edit that pastes). */
struct PasteResult
{
    PasteStatus status = PasteStatus::none;
    int first = -1;   ///< index of the first pasted point in the new clip
    int last = -1;    ///< index of the last pasted point
    double end = 0.0; ///< x where the pasted part ends (1 for atEnd)
};

/** Sorted by x, 2 to 256 points, the first at x 0 and the last at x 1, every x and value finite
    and every x within 0..1. Every edit refuses a clip that is not. */
bool isWellFormed (const DrawnClip& clip) noexcept;

/** Inserts a point with the value (held to 0..127) at x, 0 < x < 1, splitting the segment's
    window so that the curve on both sides keeps its form. The new point's index, or -1 when
    refused (x outside, a clip of 256 points). */
int insertAt (DrawnClip& clip, double x, float value) noexcept;

/** The index of the point at x: an existing point within kSameX, else a new point with the
    curve's own value there, which leaves the curve unchanged. -1 when refused. */
int splitAt (DrawnClip& clip, double x) noexcept;

/** Removes an interior point; the two halves of a split segment become one again. The first
    and the last point are never removed. */
void removeAt (DrawnClip& clip, int index) noexcept;

/** out = source with the selected points moved by dx (clip units) and dy (lane units), held so
    that no point passes an unselected neighbour, no value leaves 0..127, and a selection that
    holds the first or last point moves only vertically. */
Selection moveSelection (DrawnClip& out, const DrawnClip& source, const Points& selection, double dx, double dy,
                         int focus) noexcept;

/** The selected points as a fragment (unselected points between them removed first); empty
    when nothing is selected. */
Fragment copySelection (const DrawnClip& clip, const Points& selection);

/** Writes the fragment over the part of the clip it covers, from x on, its x values stretched
    by scale; a fragment that runs past x 1 is cut there. */
PasteResult pasteAt (DrawnClip& clip, const Fragment& fragment, double x, double scale);

/** Mirrors the values from the first to the last selected point (the whole clip when nothing
    is selected) inside their own band. False when nothing changed. */
bool invertBox (DrawnClip& clip, const Points& selection) noexcept;

/** Reverses the curve from the first to the last selected point (the whole clip when nothing
    is selected) in time, by pasting its reversed fragment over it. */
PasteResult reverseBox (DrawnClip& clip, const Points& selection);

/** The curve from point first to point last, reversed in time, as a fragment. */
Fragment reversedFragment (const DrawnClip& clip, int first, int last);

/** Moves the selected interior points (every interior point when nothing is selected) to the
    nearest multiple of step, then drops the middle points of stacks of three or more. Points
    moved plus points dropped. */
int quantize (DrawnClip& clip, const Points& selection, double step) noexcept;

/** Removes selected interior points (every interior point when nothing is selected) while the
    curve stays within the tolerance (lane units) of the curve at the start. Points removed. */
int simplify (DrawnClip& clip, const Points& selection, double tolerance) noexcept;

/** Stretches the clip's time by ratio (old length over new length) so that every point keeps its
    absolute time in a slot of the new length: a longer slot holds the last value over the added
    time from a new last point (refused when the clip already holds maxPoints); a shorter one is
    cut at its new end, on the curve. False when refused (a ratio that is not finite and positive,
    fewer than 2 points, no room); the clip is then unchanged. */
bool keepTimes (DrawnClip& clip, double ratio, std::size_t maxPoints) noexcept;

/** The box around the selection. */
Span spanOf (const DrawnClip& clip, const Points& selection) noexcept;

/** out = source with the span's points stretched from start..end onto newStart..newEnd; points
    the new span covers are dropped. The new span. */
Span stretchSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double newStart, double newEnd) noexcept;

/** out = source with the span's values mapped from low..high onto newLow..newHigh. */
void scaleSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double newLow, double newHigh) noexcept;

/** out = source with the span's values mapped between a bottom and a top line that run from
    (lowAtStart, highAtStart) at the span's start to (lowAtEnd, highAtEnd) at its end. */
void skewSpan (DrawnClip& out, const DrawnClip& source, const Span& span, double lowAtStart, double highAtStart,
               double lowAtEnd, double highAtEnd) noexcept;

namespace detail
{
/** The value of the segment from a to b at x. */
double segmentValueAt (const DrawnPoint& a, const DrawnPoint& b, double x) noexcept;

/** The position inside a's window that corresponds to x on the segment from a to b. */
float windowAt (const DrawnPoint& a, const DrawnPoint& b, double x) noexcept;

/** The curve's value at x: the first value before the first point, the last after the last;
    0 for an empty clip. */
double valueAt (const DrawnClip& clip, double x) noexcept;

/** Inserts a point at x with the value, splitting the window of the segment it cuts; the caller
    has checked that there is room. The new index. */
int insertSplitting (DrawnClip& clip, double x, float value) noexcept;

/** Removes point k (0 < k < count), merging the windows of a split segment back. */
void removeMerging (DrawnClip& clip, int k) noexcept;

/** out = the source's points whose drop flag is clear, stably sorted by x; the selection and
    focus are carried to the new indexes (focus -1 when dropped or none). */
Selection rebuild (DrawnClip& out, const DrawnClip& source, const std::array<bool, DrawnClip::kMaxPoints>& drop,
                   const Points& selection, int focus) noexcept;

/** The index of the first point within kSameX of x, or -1. */
int pointNear (const DrawnClip& clip, double x) noexcept;

/** The lowest and the highest selected index; both -1 when nothing is selected. */
std::pair<int, int> firstAndLast (const Points& selection) noexcept;

/** The selection without bits at or above the clip's count. */
Points within (const DrawnClip& clip, const Points& selection) noexcept;
} // namespace detail

} // namespace vlm::edits
