/*
 * Connects one slot of the processor to the editor: it caches what the slot holds, picks the clip
 * to show and writes edits back. The refresh poll compares settings, curve, progress and value
 * with that cache and repaints on a difference; displayed then chooses between the drag copy, the
 * cached curve and a substitute. Lane clips pass through unchanged, but tempo curves are held in
 * shares, so fetch maps them to 0..127 and store and storeEdit map them back with a TempoFrame.
 * While gestureFrame is set, its frozen range and tempo replace the live ones in the BPM mappings
 * and in that conversion.
 */
#include "curve_view/GridEditor.h"

#include "engine/TempoMap.h"
#include "model/Preferences.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"

#include <algorithm>
#include <cmath>

namespace vlm::ui
{

GridEditor::GridEditor (VlmProcessor& p, Layer layerKind)
    : processor (p)
    , layer (layerKind)
{
    // Two bars of 4/4 at 120 with a quarter-note beat, from 0 to 127, until the first read.
    settings.timeMode = (int) vlm::TimeMode::bars;
    settings.duration = 2.0;
    settings.tempo = 120.0;
    settings.signature = vlm::kDefaultSignature;
    settings.beatUnit = (uint8_t) vlm::BeatUnit::quarter;
    settings.startValue = 0.0;
    settings.endValue = 127.0;
    settings.curve = 0;

    clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
    // The true in isMouseOver counts child components too, so Option still registers with the
    // pointer over an inline text box. Alt together with Ctrl or Command does not count.
    optionProbe = [this]
    {
        const auto mods = juce::ModifierKeys::currentModifiers;
        return mods.isAltDown() && ! mods.isCtrlDown() && ! mods.isCommandDown() && isMouseOver (true);
    };
    setWantsKeyboardFocus (true);
}

GridEditor::GridEditor (VlmProcessor& p, int layerNumber)
    : GridEditor (p, layerNumber == 0 ? Layer::lane : Layer::tempo)
{
}

GridEditor::~GridEditor()
{
    endTyping (false);
    endGesture();
    endRampStep();
}

void GridEditor::redraw()
{
    ++repaints;
    repaint();
}

//==============================================================================
void GridEditor::setSlot (int newSlot)
{
    // Both run while `slot` still names the old slot, before the drag and selection state they may
    // rely on is reset.
    endGesture();
    endRampStep();
    slot = juce::jlimit (0, vlm::kMaxSlots - 1, newSlot);
    hover = {};
    drag = {};
    overviewDrag = false;
    stamping = false;
    boxSelecting = false;
    boxMoved = false;
    dragPoint = -1;
    stampEnd = -1.0;
    selection.reset();
    marker = 0.0;
    status.clear();
    statusUntil = 0.0;
    playProgress = -2.0f;
    labelSpots.fill (0);
    // Needs `drag` cleared first: with a drag still set, refresh could take its playback-only
    // branch and leave the old slot's settings and curve in the cache.
    refresh();
    ++viewResets;
    if (takeWindow ({ 0.0, 1.0 }) && onViewChanged)
        onViewChanged();
    redraw();
}

void GridEditor::setReadout (const NoteText& text)
{
    if (text == headline)
        return;
    headline = text;
    redraw();
}

void GridEditor::followSlot (int newSlot)
{
    slot = juce::jlimit (0, vlm::kMaxSlots - 1, newSlot);
    refresh();
    redraw();
}

// The tempo compared is the base tempo that readSettings puts in, so a change of the effective
// tempo counts as a change even when the slot's own Tempo field stays the same.
bool GridEditor::sameShown (const vlm::SlotSettings& a, const vlm::SlotSettings& b) noexcept
{
    return a.enabled == b.enabled && a.triggerNote == b.triggerNote && a.ccNumber == b.ccNumber &&
           a.midiChannel == b.midiChannel && a.startValue == b.startValue && a.endValue == b.endValue &&
           a.timeMode == b.timeMode && a.duration == b.duration && a.tempo == b.tempo && a.signature == b.signature &&
           a.curve == b.curve && a.beatUnit == b.beatUnit;
}

vlm::SlotSettings GridEditor::readSettings() const
{
    auto now = processor.getSlotSettings (slot);
    now.tempo = vlm::timing::baseBpmOf (now, processor.getHostTempo());
    return now;
}

void GridEditor::refresh()
{
    // Collects differences outside the slot data (an expired status, the value display, Option),
    // so that the early returns below still repaint for them.
    bool changed = false;

    if (statusUntil > 0.0 && clock() >= statusUntil)
    {
        status.clear();
        statusUntil = 0.0;
        changed = true;
    }

    if (const auto every = vlm::mac::everyValue.load(); every != everyValue)
    {
        everyValue = every;
        changed = true;
    }

    if (const auto held = optionProbe ? optionProbe() : false; held != optionHeld)
    {
        optionHeld = held;
        changed = true;
    }

    const auto now = readSettings();
    const auto curve = fetch();
    const auto progress = processor.getSlotProgress (slot);
    const auto value = processor.getSlotValue (slot);
    const auto hasDrawing = layer == Layer::tempo || processor.hasDrawing (slot);
    // editable() looks at the cached settings, so a lane that has just left Drawn still counts as
    // dragging here. The test of `now.curve` below catches that case and takes the full update.
    const auto dragging = drag.kind != HitKind::none && editable();

    if (! dragging || (layer == Layer::lane && now.curve != (uint8_t) vlm::CurveKind::drawn))
    {
        const bool same = sameShown (now, settings) && curve == stored && progress == playProgress &&
                          value == playValue && hasDrawing == storedHasDrawing;
        if (same)
        {
            if (changed)
                redraw();
            return;
        }

        // Selection bits are point indexes, so they may name other points once the curve differs.
        // This comparison and the next must come before `settings` and `stored` are overwritten.
        if (! (curve == stored) || hasDrawing != storedHasDrawing || now.curve != settings.curve)
        {
            selection.reset();
            labelSpots.fill (0);
        }

        const bool reframe = now.timeMode != settings.timeMode || now.duration != settings.duration ||
                             now.signature != settings.signature || now.tempo != settings.tempo ||
                             now.beatUnit != settings.beatUnit;
        settings = now;
        if (reframe && takeWindow (vlm::timing::clampWindow (viewStart, viewEnd, minSpan())) && onViewChanged)
            onViewChanged();

        stored = curve;
        playProgress = progress;
        playValue = value;
        storedHasDrawing = hasDrawing;
    }
    else
    {
        // During a drag only the play position and value follow the processor. Taking over the
        // curve here would clear the selection being dragged.
        if (progress == playProgress && value == playValue)
        {
            if (changed)
                redraw();
            return;
        }
        playProgress = progress;
        playValue = value;
    }
    redraw();
}

//==============================================================================
bool GridEditor::editable() const noexcept
{
    return layer == Layer::tempo || settings.curve == (uint8_t) vlm::CurveKind::drawn;
}

std::size_t GridEditor::maxPoints() const noexcept
{
    return layer == Layer::tempo ? vlm::kMaxTempoPoints : vlm::DrawnClip::kMaxPoints;
}

// Maps range.low to 0 and range.high to 127 without clamping; x is kept. With a range of 0.5 to
// 2.0, share 1.0 becomes 0.5 * 127 / 1.5, about 42.3. A range without width gives 0 for every
// point.
vlm::DrawnClip GridEditor::laneUnitsOf (const vlm::DrawnClip& shares, vlm::TempoRange range) noexcept
{
    auto clip = shares;
    const auto width = (double) range.high - (double) range.low;
    for (std::size_t i = 0; i < clip.size(); ++i)
        clip.points[i].value = width > 0.0 ? (float) ((clip.points[i].value - range.low) * 127.0 / width) : 0.0f;
    return clip;
}

vlm::DrawnClip GridEditor::fetch() const
{
    if (layer == Layer::lane)
        return processor.getDrawn (slot);
    return laneUnitsOf (processor.getTempo (slot), processor.getTempoRange (slot));
}

// A running drag wins over the cache. Otherwise fewer than two stored points count as no curve:
// the tempo layer shows the flat curve, the lane its ramp. A lane not set to Drawn shows the ramp
// even when a drawing is stored.
vlm::DrawnClip GridEditor::displayed() const
{
    if (drag.kind != HitKind::none && editable())
        return dragClip;

    if (layer == Layer::tempo)
        return stored.size() >= 2 ? stored : laneUnitsOf (vlm::flatTempoCurve(), processor.getTempoRange (slot));

    if (settings.curve != (uint8_t) vlm::CurveKind::drawn || stored.size() < 2)
        return VlmProcessor::rampAsDrawing (settings);
    return stored;
}

void GridEditor::store (const vlm::DrawnClip& clip)
{
    if (layer == Layer::lane)
    {
        processor.setDrawn (slot, clip);
        return;
    }
    const auto frame = tempoFrame();
    processor.setTempoFrom (slot, toShares (clip, frame), frame.slotTempo, frame.range, frame.rebase);
}

void GridEditor::storeEdit (const vlm::DrawnClip& clip)
{
    if (layer == Layer::lane)
    {
        processor.editDrawn (slot, clip);
        return;
    }
    const auto frame = tempoFrame();
    processor.editTempoFrom (slot, toShares (clip, frame), frame.slotTempo, frame.range, frame.rebase);
}

fwk::dsp::AutomationClip GridEditor::engineClip (const vlm::DrawnClip& clip) const
{
    fwk::dsp::AutomationClip out;
    // With length 1 the engine's times equal clip positions, so no scaling is needed between them.
    out.length = 1.0;
    if (clip.size() == 0)
    {
        out.add ({ 0.0, settings.startValue, 0, 0.0f, 0.0, 1.0 });
        out.add ({ 1.0, settings.endValue, 0, 0.0f, 0.0, 1.0 });
        return out;
    }
    vlm::layOutDrawing (clip, 1.0, false, out);
    return out;
}

// Caches the curve as the processor returns it after a write. The next poll then finds no
// difference in the curve and leaves the selection alone; without this it would take the editor's
// own write for an outside change.
void GridEditor::readBack()
{
    stored = fetch();
    storedHasDrawing = layer == Layer::tempo || processor.hasDrawing (slot);
    redraw();
}

//==============================================================================
double GridEditor::baseBpm() const
{
    return vlm::timing::baseBpmOf (processor.getSlotSettings (slot), processor.getHostTempo());
}

std::pair<vlm::TempoRange, double> GridEditor::tempoView() const
{
    if (gestureFrame)
        return { gestureFrame->range, gestureFrame->baseBpm };
    return { processor.getTempoRange (slot), baseBpm() };
}

// With a range of 0.5 to 2.0 and a base of 120, lane 0 is 60 BPM, 63.5 is 1.25 * 120 = 150 and 127
// is 240. laneOf is the inverse.
double GridEditor::bpmOf (double v) const
{
    const auto [range, base] = tempoView();
    return (range.low + ((double) range.high - range.low) * v / 127.0) * base;
}

double GridEditor::laneOf (double bpm) const
{
    const auto [range, base] = tempoView();
    const auto width = (double) range.high - range.low;
    return width > 0.0 ? (bpm / base - range.low) * 127.0 / width : 0.0;
}

GridEditor::TempoFrame GridEditor::tempoFrame() const
{
    if (gestureFrame)
        return *gestureFrame;
    const auto now = processor.getSlotSettings (slot);
    // slotTempo is the slot's own Tempo field, whereas baseBpm also takes the host tempo into
    // account.
    return { processor.getTempo (slot), processor.getTempoRange (slot), baseBpm(), now.tempo, ! now.followsHostTempo };
}

// Converting a share to a float lane value and back can change its last digits, so unmoved points
// would drift with each edit. The stored curve is therefore mapped by the same laneUnitsOf, and a
// point whose x and lane value match exactly takes its stored share back. Matching goes by
// position, not index, so inserted or deleted points do not disturb the others.
vlm::DrawnClip GridEditor::toShares (const vlm::DrawnClip& clip, const TempoFrame& frame) const
{
    const auto storedLane = laneUnitsOf (frame.curve, frame.range);
    const auto width = (double) frame.range.high - frame.range.low;
    auto out = clip;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        auto& p = out.points[i];
        const auto lane = p.value;
        p.value = (float) (lane * width / 127.0 + frame.range.low);
        for (std::size_t k = 0; k < storedLane.size(); ++k)
            if (storedLane.points[k].x == p.x && storedLane.points[k].value == lane)
            {
                p.value = frame.curve.points[k].value;
                break;
            }
    }
    return out;
}

bool GridEditor::pinned (int index) const
{
    return index == 0 && layer == Layer::tempo && processor.getSlotSettings (slot).followsHostTempo;
}

// With nothing selected on a tempo curve that follows the host, an operation acts on all points
// but the pinned first: four displayed points give 1, 2 and 3. Otherwise the selection is returned
// as it is, even when empty, and a selected first point is not removed from it.
GridEditor::Points GridEditor::scope() const
{
    if (layer == Layer::tempo && selection.none() && processor.getSlotSettings (slot).followsHostTempo)
    {
        Points all;
        const auto count = displayed().size();
        for (std::size_t i = 1; i < count; ++i)
            all.set (i);
        return all;
    }
    return selection;
}

} // namespace vlm::ui
