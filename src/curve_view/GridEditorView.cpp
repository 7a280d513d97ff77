/*
 * Maps the curve's stored coordinates, positions from 0 to 1 and lane values from 0 to 127, to
 * pixels and back, using the rectangle from plot() and the window held in viewStart and viewEnd.
 * setView and zoomBy both pass their new window to takeWindow, which stores it and asks for a
 * repaint, and they call the view hook when it reports a change. Snapping and position texts are
 * worked out from the settings through timing(). The tempo layer shares the 0 to 127 scale, with
 * bpmOf and laneOf converting at the edges.
 */
#include "curve_view/GridEditor.h"

#include "consoles/ValueLaws.h"
#include "curve_editor/NoteText.h"
#include "curve_editor/Position.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>

// The view window, the mappings between clip positions, lane values and pixels, snapping and
// the texts of values and positions.
namespace vlm::ui
{

// Margins are 36 px left, 32 top, 16 right and 44 bottom, so a 600 by 300 component gives a plot
// of 548 by 224. A component smaller than its margins gives a size of zero, not a negative one,
// and the pixel conversions below test for that.
juce::Rectangle<float> GridEditor::plot() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    return { 36.0f, 32.0f, std::max (0.0f, std::max (0.0f, w - 36.0f) - 16.0f),
             std::max (0.0f, std::max (0.0f, h - 32.0f) - 44.0f) };
}

// Sits inside the plot's 44 px bottom margin: a 22 px gap, then 12 px of strip, leaving 10 px
// below. It keeps the plot's left edge and width, which is why overviewToX can work from plot().
juce::Rectangle<float> GridEditor::overview() const
{
    const auto p = plot();
    return { p.getX(), p.getBottom() + 22.0f, p.getWidth(), 12.0f };
}

// The result isn't clamped, so a position outside the window lands outside the plot. The window
// must not be empty, as its span is the divisor. With a window of 0.25 to 0.75 and a plot at 36
// that is 548 wide, 0.5 maps to 36 + 0.5 * 548 = 310.
float GridEditor::xToPx (double x) const
{
    const auto p = plot();
    return (float) (p.getX() + (x - viewStart) / (viewEnd - viewStart) * p.getWidth());
}

double GridEditor::pxToX (float px) const
{
    const auto p = plot();
    // A zero width would divide by zero below, and a NaN would pass straight through std::clamp,
    // so both give the window's start instead.
    if (p.getWidth() <= 0.0f || ! std::isfinite (px))
        return std::clamp (viewStart, 0.0, 1.0);
    return std::clamp (viewStart + (viewEnd - viewStart) * (px - p.getX()) / p.getWidth(), 0.0, 1.0);
}

// Value 0 lies on the plot's bottom edge and 127 on its top, since pixel y grows downwards. Like
// xToPx it doesn't clamp.
float GridEditor::vToPx (double v) const
{
    const auto p = plot();
    return (float) (p.getBottom() - v / 127.0 * p.getHeight());
}

double GridEditor::pxToV (float py) const
{
    const auto p = plot();
    if (p.getHeight() <= 0.0f || ! std::isfinite (py))
        return 0.0;
    return std::clamp ((double) (p.getBottom() - py) / p.getHeight() * 127.0, 0.0, 127.0);
}

// Maps across the whole clip whatever the zoom, unlike pxToX, which maps across the visible
// window.
double GridEditor::overviewToX (float px) const
{
    const auto p = plot();
    if (p.getWidth() <= 0.0f || ! std::isfinite (px))
        return 0.0;
    return std::clamp ((double) (px - p.getX()) / p.getWidth(), 0.0, 1.0);
}

vlm::timing::Timing GridEditor::timing() const
{
    return vlm::timing::timingOf (settings);
}

double GridEditor::minSpan() const
{
    return vlm::timing::minSpanOf (timing(), settings.timeMode);
}

// Returns whether the window really changed, so setView and zoomBy call onViewChanged on a change
// alone. The exact comparison is deliberate in effect: the smallest difference counts as a change.
bool GridEditor::takeWindow (vlm::timing::Window window)
{
    if (window.start == viewStart && window.end == viewEnd)
        return false;
    viewStart = window.start;
    viewEnd = window.end;
    redraw();
    return true;
}

void GridEditor::setView (double start, double end)
{
    // takeWindow stands first in the condition so the window is stored even when no hook is set.
    if (takeWindow (vlm::timing::clampWindow (start, end, minSpan())) && onViewChanged)
        onViewChanged();
}

void GridEditor::zoomBy (double factor, double centreX)
{
    if (takeWindow (vlm::timing::zoomWindow ({ viewStart, viewEnd }, factor, centreX, minSpan())) && onViewChanged)
        onViewChanged();
}

//==============================================================================
juce::StringArray GridEditor::snapNames (bool musical)
{
    // A snap choice is stored as an index into these lists, so their order is part of its meaning:
    // 2 is "1/4" here and 3 is "1/4 S" in the seconds list.
    if (musical)
        return { "OFF", "BAR", "1/4", "1/8", "1/16", "1/32", "1/64" };
    return { "OFF", "1 S", "1/2 S", "1/4 S", "1/10 S" };
}

void GridEditor::setSnap (int musical, int seconds, bool tripletOn, bool dottedOn)
{
    snapMusical = musical;
    snapSeconds = seconds;
    triplet = tripletOn;
    if (! tripletOn)
        dotted = dottedOn;
    redraw();
}

double GridEditor::snapStepX() const
{
    return vlm::timing::snapStepOf (timing(), settings.timeMode, { snapMusical, snapSeconds, triplet, dotted });
}

double GridEditor::snapX (double x, bool bypass) const
{
    return vlm::timing::snapTo (x, snapStepX(), bypass);
}

// The tempo layer rounds in BPM and converts back, so values land on whole tempos, not on whole
// lane units. If that tempo's lane value falls outside 0 to 127, the unrounded clamped value is
// kept. In the lane layer 63.6 simply becomes 64.
double GridEditor::snapValue (double v) const
{
    const auto clamped = std::clamp (std::isfinite (v) ? v : 0.0, 0.0, 127.0);
    const auto rounded = layer == Layer::lane ? std::round (clamped) : laneOf (std::round (bpmOf (clamped)));
    return rounded >= 0.0 && rounded <= 127.0 ? rounded : clamped;
}

// One lane unit, or in the tempo layer the lane distance that 1 BPM covers at the base tempo.
double GridEditor::valueStep() const
{
    if (layer == Layer::lane)
        return 1.0;
    const auto b = baseBpm();
    return laneOf (b > 0.0 ? b + 1.0 : 121.0) - laneOf (b);
}

double GridEditor::gridBeat (int signature) const
{
    return vlm::timing::gridBeatOf (settings, signature);
}

//==============================================================================
std::optional<vlm::desks::Scale> GridEditor::deskScale() const
{
    // Walks from desk to the slot's pick, then strip, then control, and gives up at the first
    // index out of range. With no scale, valueText falls back to a tempo or a plain number.
    if (layer == Layer::tempo)
        return std::nullopt;
    const auto index = processor.getDeskIndex();
    if (index < 0 || index >= vlm::desks::kNumDesks)
        return std::nullopt;
    const auto pick = processor.getDeskPick (slot);
    if (! pick)
        return std::nullopt;
    const auto strips = vlm::desks::stripsOf (vlm::desks::kDesks[(std::size_t) index]);
    if (pick->strip < 0 || (std::size_t) pick->strip >= strips.size())
        return std::nullopt;
    const auto controls = vlm::desks::controlsOf (strips[(std::size_t) pick->strip]);
    if (pick->control < 0 || (std::size_t) pick->control >= controls.size())
        return std::nullopt;
    return controls[(std::size_t) pick->control].scale;
}

juce::String GridEditor::valueText (double v) const
{
    return valueText (v, deskScale());
}

// A given scale wins over the layer. Passing it in lets a caller with many values look it up once.
juce::String GridEditor::valueText (double v, const std::optional<vlm::desks::Scale>& scale) const
{
    if (scale)
        return juce::String::fromUTF8 (vlm::desks::valueText (*scale, v).c_str());
    if (layer == Layer::tempo)
    {
        const auto number = vlm::trimmedNumber (bpmOf (v));
        // A stored unit above 5 reads as a quarter, which keeps the cast within the known units.
        const auto unit = settings.beatUnit <= 5 ? (vlm::BeatUnit) settings.beatUnit : vlm::BeatUnit::quarter;
        if (unit == vlm::BeatUnit::quarter)
            return number + " BPM";
        return beatName (unit) + " = " + number;
    }
    return vlm::position::detail::trimmed (v, 2);
}

juce::String GridEditor::positionText (double x) const
{
    return vlm::timing::positionTextOf (x, timing(), settings.timeMode);
}

// Uses the same time mode test and the same bar and beat lengths as positionFromText, so the two
// must change together. In seconds the position is a fraction of the length: 0.5 of a 4 second
// clip is 2, and a negative position counts as 0.
juce::String GridEditor::typedPosition (double x) const
{
    const auto t = timing();
    if (settings.timeMode != (int) vlm::TimeMode::seconds)
        return vlm::position::format (x, { t.quarters, t.barQuarters, t.beatQuarters });
    return vlm::position::detail::trimmed (std::max (x, 0.0) * t.seconds, 3) + " s";
}

std::optional<double> GridEditor::positionFromText (const juce::String& text) const
{
    const auto t = timing();
    const auto typed = text.toStdString();
    if (settings.timeMode != (int) vlm::TimeMode::seconds)
        return vlm::position::parse (typed, { t.quarters, t.barQuarters, t.beatQuarters });
    return vlm::position::parseSeconds (typed, t.seconds);
}

juce::String GridEditor::fullText() const
{
    if (layer == Layer::lane)
        return "a drawing holds 256 points at most";
    // The tempo limit follows kMaxTempoPoints, while the lane's limit is literal text that has to
    // be edited by hand.
    return "a tempo curve holds " + juce::String ((int) vlm::kMaxTempoPoints) + " points at most";
}

//==============================================================================
void GridEditor::say (const juce::String& text, bool warning)
{
    status = text;
    statusWarning = warning;
    // A new message replaces the current one and starts the display time afresh.
    statusUntil = clock() + kStatusMs;
    redraw();
}

void GridEditor::setOptionHeld (bool held)
{
    if (held == optionHeld)
        return;
    optionHeld = held;
    redraw();
}

void GridEditor::focusGained (FocusChangeType)
{
    redraw();
}

void GridEditor::focusLost (FocusChangeType)
{
    redraw();
}

} // namespace vlm::ui
