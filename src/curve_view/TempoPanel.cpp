/*
 * Turns BPM typed into two boxes into a stored range of tempo shares and back, around a curve
 * editor. An edit travels from a box's callback through setRange() to the processor, is read back
 * from there, and refresh() then puts the range that was really kept into the boxes. The timer
 * runs refresh() too, and it compares with the last state shown so that the panel's own parts are
 * repainted on a change. resized() stores the areas in which paint() later draws the label, note
 * and dash.
 */
#include "curve_view/TempoPanel.h"

#include "curve_view/LengthReadout.h"
#include "curve_view/NoteGlyph.h"
#include "engine/TempoCurves.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";
/** Two stored range ends closer than this are the same end. */
constexpr double kRangeTolerance = 0.0001;
/** The widest range, as the share limits allow: 60 to 1. */
constexpr double kMostSpan = 60.0;
/** The most curve points the range reports look at. */
constexpr std::size_t kCurvePointsRead = 256;

/** One decimal, halves away from zero. */
double oneDecimal (double v)
{
    return std::round (v * 10.0) / 10.0;
}

/** The lowest and highest share among the curve's points (at most the first 256), and 1. */
std::pair<double, double> curveSpan (const vlm::DrawnClip& curve)
{
    // Both ends start at 1, the base tempo itself, so an empty curve gives 1 to 1, and points at
    // 0.5 and 0.8 give 0.5 to 1.
    double low = 1.0;
    double high = 1.0;
    for (std::size_t i = 0; i < std::min (curve.size(), kCurvePointsRead); ++i)
    {
        const auto share = (double) curve.points[i].value;
        low = std::min (low, share);
        high = std::max (high, share);
    }
    return { low, high };
}

// Cuts a strip off the row's left end and shortens the row by it. The width is clamped to what is
// left, so a row that is too narrow yields empty strips instead of overrunning.
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& row, int width)
{
    return row.removeFromLeft (std::clamp (width, 0, row.getWidth()));
}
} // namespace

TempoPanel::TempoPanel (VlmProcessor& p)
    : processor (p)
    , editor (p, GridEditor::Layer::tempo)
    , tools (editor, *this)
    , lowBox ("Lowest tempo shown")
    , highBox ("Highest tempo shown")
    , fitButton ("FIT")
{
    addAndMakeVisible (editor);
    addAndMakeVisible (lowBox);
    addAndMakeVisible (highBox);
    addAndMakeVisible (fitButton);

    // The card around the panel keeps the keyboard focus through clicks on the panel's own parts.
    setMouseClickGrabsKeyboardFocus (false);
    for (auto* box : { &lowBox, &highBox })
        box->setMouseClickGrabsKeyboardFocus (false);
    fitButton.setComponentID ("fitRange");
    fitButton.setWantsKeyboardFocus (false);
    fitButton.setMouseClickGrabsKeyboardFocus (false);

    // Each callback hands back the other box's value untouched, because setRange() takes an end
    // equal to its box's value as unchanged.
    lowBox.onChange = [this] (double v) { setRange (v, highBox.value); };
    highBox.onChange = [this] (double v) { setRange (lowBox.value, v); };
    fitButton.onClick = [this] { fit(); };

    setSize (kWidth, kHeight);
    editor.setSlot (slot);
    refresh();
    startTimerHz (30);
}

TempoPanel::~TempoPanel()
{
    stopTimer();
}

void TempoPanel::setSlot (int slotIndex, bool keepView)
{
    slot = juce::jlimit (0, vlm::kMaxSlots - 1, slotIndex);
    if (keepView)
        editor.followSlot (slot);
    else
        editor.setSlot (slot);
    refresh();
}

void TempoPanel::timerCallback()
{
    if (isShowing())
        refresh();
}

void TempoPanel::refresh()
{
    const auto settings = processor.getSlotSettings (slot);
    const bool musical = settings.timeMode != 0;

    // The field starts false, so the first refresh calls showTiming() only for a slot timed in
    // seconds.
    if (secondsTimed != ! musical)
    {
        secondsTimed = ! musical;
        showTiming();
    }
    if (tools.isMusical() != musical)
        tools.setMusical (musical);

    editor.refresh();
    tools.refresh();
    editor.setReadout (lengthReadout (processor, slot));

    const auto range = processor.getTempoRange (slot);
    const auto base = editor.baseBpm();
    const auto show = [] (NumberBox& box, double share, double bpm)
    {
        // A box being typed in is left alone, or the poll would overwrite the entry.
        if (box.isTyping())
            return;
        const auto v = oneDecimal (share * bpm);
        if (v != box.value || std::isnan (v) || std::isnan (box.value))
        {
            box.value = v;
            box.repaint();
        }
    };
    show (lowBox, range.low, base);
    show (highBox, range.high, base);

    if (fitButton.enabled != musical)
    {
        fitButton.enabled = musical;
        fitButton.setMouseCursor (musical ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        fitButton.repaint();
    }

    const auto text = musical ? juce::String()
                              : "Slot " + juce::String (slot + 1) +
                                    " is timed in seconds, so it has no tempo to curve. Set its Time to Bars or Beats.";
    // The message is drawn over the editor by paintOverChildren(), so that area is all that needs
    // painting again.
    if (text != message)
    {
        message = text;
        repaint (editor.getBounds());
    }

    if (settings.beatUnit != beatUnit)
    {
        beatUnit = settings.beatUnit;
        repaint (noteArea);
    }
}

void TempoPanel::showTiming()
{
    const bool musical = ! secondsTimed;
    for (auto* child : getChildren())
    {
        child->setEnabled (musical);
        child->setAlpha (musical ? 1.0f : 0.3f);
    }
    // The note is drawn by the panel itself in a colour that depends on secondsTimed, so changing
    // the children's alpha does not update it.
    repaint();
}

void TempoPanel::setRange (double lowBpm, double highBpm)
{
    // A value that is not a number is not above 0 either.
    if (! (lowBpm > 0.0) || ! (highBpm > 0.0))
        return;

    const auto base = editor.baseBpm();
    const auto current = processor.getTempoRange (slot);
    bool clamped = false;
    // Only the end the user changed is converted; the other keeps its exact stored share.
    const auto end = [&] (double bpm, const NumberBox& box, float stored)
    {
        // The box holds a value rounded to one decimal, so converting it back would shift the end:
        // share 0.5123 at 120 BPM is 61.476, shows as 61.5 and would return as 0.5125.
        if (bpm == box.value)
            return (double) stored;
        // At a base of 120 BPM, 700 typed becomes 600 and is stored as share 5, with the flag set
        // for the status line.
        const auto limited = std::clamp (bpm, vlm::kMinSlotTempo, vlm::kMaxSlotTempo);
        clamped = clamped || limited != bpm;
        return limited / base;
    };
    auto low = end (lowBpm, lowBox, current.low);
    auto high = end (highBpm, highBox, current.high);
    // A low end typed above the high one trades places with it instead of being refused.
    if (low > high)
        std::swap (low, high);

    processor.setTempoRange (slot, { (float) low, (float) high });
    const auto stored = processor.getTempoRange (slot);
    // The tolerance absorbs the rounding to float, so only a range the processor really altered
    // counts as adjusted.
    const bool adjusted = std::abs ((double) stored.low - low) > kRangeTolerance ||
                          std::abs ((double) stored.high - high) > kRangeTolerance;

    const auto [curveLow, curveHigh] = curveSpan (processor.getTempo (slot));
    // One message at most is shown, and the BPM limits come first. The span test includes the
    // curve: with a flat curve at 1, asking for shares 0.05 to 4 exceeds 60 to 1, since 4 is more
    // than 60 x 0.05 = 3.
    if (clamped)
        editor.say ("The range stays between " + vlm::trimmedNumber (vlm::kMinSlotTempo) + " and " +
                        vlm::trimmedNumber (vlm::kMaxSlotTempo) + " BPM, as the Tempo field does",
                    true);
    else if (adjusted && std::max (curveHigh, high) > kMostSpan * std::min (curveLow, low))
        editor.say ("The range spans at most 60 to 1, as 10 to 600 BPM does", true);
    else if (adjusted)
        editor.say ("The range holds the whole curve", true);
    refresh();
}

void TempoPanel::fit()
{
    const auto [low, high] = curveSpan (processor.getTempo (slot));
    // A curve from 0.5 to 2 gets a pad of 0.15 and the range 0.35 to 2.15; a flat curve at 1 gets
    // the minimum pad and 0.95 to 1.05, so the range never has zero height before the limits
    // apply.
    const auto pad = std::max ((high - low) * 0.1, 0.05);
    const auto base = editor.baseBpm();
    // The BPM limits are divided by the base to compare them as shares: 600 BPM at a base of 120
    // caps the high end at 5.
    processor.setTempoRange (slot, { (float) std::max (low - pad, vlm::kMinSlotTempo / base),
                                     (float) std::min (high + pad, vlm::kMaxSlotTempo / base) });
    refresh();
}

void TempoPanel::resized()
{
    const auto b = getLocalBounds();
    const int w = std::max (b.getWidth() - 40, 0);
    const int x0 = b.getX() + 20;
    const int rh = std::min (std::max (b.getHeight() - 28, 0), 28);
    // The range block takes up to 296 at the right and the toolbar gets the rest less a gap of 24.
    // At a width of 800 the toolbar runs from 20 to 460 and the block from 484 to 780.
    const int r = std::min (w, 296);
    const int u = x0 + w - r;
    const int toolbarWidth = std::max (w - r - std::min (w - r, 24), 0);
    tools.layOutToolbar ({ x0, b.getY() + 15, toolbarWidth, std::max (rh - 2, 0) });

    juce::Rectangle<int> block (u, b.getY() + 14, r, rh);
    rangeLabelArea = takeLeft (block, 52);
    noteArea = takeLeft (block, 30);
    lowBox.setBounds (takeLeft (block, 60));
    dashArea = takeLeft (block, 18);
    highBox.setBounds (takeLeft (block, 60));
    // FIT is aligned to the right margin, not to the box before it, and shrinks to whatever the
    // block has left.
    const int fitWidth = std::min (block.getWidth(), 54);
    fitButton.setBounds (x0 + w - fitWidth, b.getY() + 15, fitWidth, std::max (rh - 2, 0));

    // Below the top row: a gap, the editor, a gap and the snap row, inside the bottom margin.
    const int top = b.getY() + 14 + rh;
    // Height is handed out in order: upper gap, snap row, lower gap, then the editor, which is
    // therefore the first to shrink in a low panel. At a height of 380 the room is 324 and the
    // editor gets 274.
    const int room = std::max (b.getBottom() - 14 - top, 0);
    const int gapAbove = std::min (room, 10);
    const int rest = room - gapAbove;
    const int snapHeight = std::min (rest, 30);
    const int gapBelow = std::min (rest - snapHeight, 10);
    const int editorHeight = rest - snapHeight - gapBelow;
    editor.setBounds (x0, top + gapAbove, w, editorHeight);
    tools.layOutSnapRow ({ x0, top + gapAbove + editorHeight + gapBelow, w, snapHeight });
}

void TempoPanel::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    drawLabel (g, "Range", rangeLabelArea.toFloat(), juce::Justification::centredLeft);

    const auto font = fwk::ui::text::font (kFamily, 13.5f, false);
    const auto note = noteArea.toFloat();
    // Half the capital height below the centre puts the baseline where capitals look vertically
    // centred; the note's box ends on that same line.
    const auto baseline = note.getCentreY() + fwk::ui::text::capHeight (font) / 2.0f + 0.64f;
    // A unit above 5 falls back to index 2, which keeps the lookup in kBeatNotes within 0 to 5.
    const auto unit = beatUnit <= 5 ? beatUnit : (uint8_t) 2;
    drawNote (g, { note.getX() + 2.0f, baseline - 16.0f, 10.0f, 16.0f }, vlm::kBeatNotes[unit],
              secondsTimed ? theme->textFaint : theme->text);

    g.setFont (font);
    g.setColour (theme->textMuted);
    placeText (g, "=", { note.getX() + 14.0f, note.getY(), 10.0f, note.getHeight() }, juce::Justification::centred,
               false);
    placeText (g, juce::String::fromUTF8 ("\xe2\x80\x93"), dashArea.toFloat(), juce::Justification::centred, false);

    tools.paintLabels (g);
}

void TempoPanel::paintOverChildren (juce::Graphics& g)
{
    // Drawing here and not in paint() is needed because the editor is a child and would cover the
    // text.
    if (message.isEmpty())
        return;
    const auto theme = fwk::ui::theme::current();
    g.setColour (theme->textSecondary);
    g.setFont (fwk::ui::text::font (kFamily, 11.5f, false));
    placeText (g, message, editor.getBounds().toFloat().reduced (24.0f, 0.0f), juce::Justification::centred, true);
}

} // namespace vlm::ui
