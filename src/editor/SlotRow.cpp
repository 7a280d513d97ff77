/*
 * Draws one slot as a list row from a cached snapshot and turns mouse presses into hook calls.
 * refresh() takes a new snapshot with read() and repaints only when it differs from the cache; the
 * paint methods take the slot's data from that cache, not from the processor. A press on the grip
 * starts a gesture that mouseDrag() and mouseUp() follow through gripPressed, carrying and moved,
 * which mouseDown() resets. The power dot follows its parameter through an attachment and again
 * through refresh(), both without notification, so neither calls switchPower().
 */
#include "editor/SlotRow.h"

#include "curve_view/NoteGlyph.h"
#include "editor/SlotTexts.h"
#include "model/NoteTexts.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/Glow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";
constexpr float kNameSize = 12.5f;
constexpr float kSmallSize = 11.0f;
constexpr float kWaitingSize = 10.5f;
constexpr float kTextLeft = 58.0f;
constexpr float kNameMargin = 180.0f; // the name leaves this much of the row's width
constexpr float kRightTextInset = 124.0f;
constexpr float kRightTextWidth = 104.0f;
constexpr float kGripWidth = 16.0f;
constexpr float kLineGap = 8.0f; // between the name's and the meta line's cap bands
constexpr float kDragThreshold = 2.0f;
constexpr int kAutoRepeatMs = 30;

juce::Font kitFont (float size)
{
    return fwk::ui::text::font (kFamily, size, false);
}

// Used both to measure the waiting text in meta() and to draw it, so the width reserved matches
// the text painted.
juce::Font waitingFont (const juce::String& text)
{
    return fittedFont (fwk::ui::text::fontStyled (kFamily, kWaitingSize, "Semibold"), text, kRightTextWidth);
}
} // namespace

// Every field of Shown takes part: refresh() skips the repaint when this returns true, so a field
// left out could change without being redrawn.
bool SlotRow::Shown::operator== (const Shown& other) const
{
    return settings == other.settings && name == other.name && progress == other.progress && waiting == other.waiting &&
           endShare == other.endShare && consoleLabel == other.consoleLabel && fanLabel == other.fanLabel &&
           notesText == other.notesText;
}

SlotRow::SlotRow (VlmProcessor& p, int index)
    : processor (p)
    , slot (index)
{
    // The dot flips its own state before onClick runs, which is why switchPower() can read the new
    // state from it.
    dot.setClickingTogglesState (true);
    dot.setWantsKeyboardFocus (false);
    dot.setMouseClickGrabsKeyboardFocus (false);
    dot.onClick = [this] { switchPower(); };
    addAndMakeVisible (dot);

    // Without the parameter there is no attachment, and the dot follows refresh() alone.
    if (auto* on = processor.getParam (slot, vlm::Field::on))
    {
        // The callback uses the dot. onAttachment is declared after it and so is destroyed before
        // it.
        onAttachment = std::make_unique<juce::ParameterAttachment> (
            *on, [this] (float value) { dot.setToggleState (value >= 0.5f, juce::dontSendNotification); }, nullptr);
        // The attachment otherwise reports only changes; this gives the dot the current value at
        // once.
        onAttachment->sendInitialUpdate();
    }
}

SlotRow::~SlotRow() = default;

// Calls the start hook, writes, then calls the end hook. The end hook runs even when there is no
// parameter to write, so a start is not left without its end.
void SlotRow::switchPower()
{
    const bool on = dot.getToggleState();
    if (onSwitchStart)
        onSwitchStart (slot, on);
    if (auto* parameter = processor.getParam (slot, vlm::Field::on))
        processor.writeQuietly (*parameter, on ? 1.0f : 0.0f);
    if (onSwitchEnd)
        onSwitchEnd (slot);
}

//==============================================================================
SlotRow::Shown SlotRow::read() const
{
    Shown s;
    s.settings = processor.getSlotSettings (slot);
    s.name = processor.getSlotName (slot);
    s.progress = processor.getSlotProgress (slot);
    s.waiting = processor.getSlotWaiting (slot);
    // In the other time modes endShare stays empty and the summary shows seconds.
    const auto mode = (vlm::TimeMode) s.settings.timeMode;
    if (mode == vlm::TimeMode::beats || mode == vlm::TimeMode::bars)
        s.endShare = processor.getTempoEnd (slot);
    // A console label takes the target's place in the meta line, so the fan label is asked for
    // only when there is none.
    s.consoleLabel = processor.getDeskLabel (slot);
    if (s.consoleLabel.isEmpty() && processor.getFanSize (slot) > 0)
        s.fanLabel = processor.getFanLabel (slot);
    // With fewer than two notes the text stays empty, and metaText() names the Trigger Note
    // instead.
    const auto notes = processor.getTriggerNotes (slot);
    if (notes.size() >= 2)
        s.notesText = vlm::notes::shortText (notes);
    // Putting the played tempo into the snapshot lets a change of it make the snapshots differ,
    // and so repaint the row.
    s.settings.tempo = vlm::playedTempo (s.settings, processor.getHostTempo());
    return s;
}

void SlotRow::refresh()
{
    // The dot is checked apart from the snapshot, since it can be out of step with the slot even
    // when the snapshot has not changed.
    const bool on = processor.getSlotSettings (slot).enabled;
    if (dot.getToggleState() != on)
        dot.setToggleState (on, juce::dontSendNotification);

    auto next = read();
    if (next == cache)
        return;
    cache = std::move (next);
    repaint();
}

void SlotRow::setSelected (bool isChosen, bool isFocused)
{
    if (chosen == isChosen && focused == isFocused)
        return;
    chosen = isChosen;
    focused = isFocused;
    repaint();
}

juce::Rectangle<float> SlotRow::gripArea() const
{
    const auto w = (float) getWidth();
    // A row narrower than the grip gives it the whole width: at 10 px it starts at 0, not at -6.
    const auto gripWidth = std::min (w, kGripWidth);
    return { w - gripWidth, 0.0f, gripWidth, (float) std::max (getHeight() - 1, 0) };
}

juce::String SlotRow::waitingText() const
{
    return "WAITING FOR " + startGridText ((vlm::StartGrid) cache.settings.startGrid);
}

SlotRow::Meta SlotRow::meta() const
{
    const auto w = (float) getWidth();
    auto right = noteTextWidth (kitFont (kSmallSize), summary (cache.settings, cache.endShare));
    // Room for the waiting text is kept whenever the start grid is not the key, even before the
    // slot waits, so the meta line keeps its width when waiting begins or ends.
    if (cache.settings.startGrid != (int) vlm::StartGrid::key || cache.waiting)
    {
        const auto text = waitingText();
        right = std::max (right, fwk::ui::text::width (waitingFont (text), text));
    }
    // The 94 is the text's left edge (58), the right text's inset from the row's edge (20) and a
    // gap of 16. With a 400-px row and a right text of 60, the line gets 246 and ends at 304, and
    // the right text begins at 320. The line is never narrower than the name's w - 180.
    return { metaText (cache.settings, cache.consoleLabel, cache.fanLabel, cache.notesText),
             std::max (w - kNameMargin, w - 94.0f - right) };
}

juce::String SlotRow::title() const
{
    return cache.name.isEmpty() ? "Slot " + juce::String (slot + 1) : cache.name;
}

//==============================================================================
void SlotRow::resized()
{
    // Centred vertically: in a 38-px row the 24-px dot starts at 7.
    dot.setBounds (6, getHeight() / 2 - 12, 24, 24);
}

void SlotRow::paint (juce::Graphics& g)
{
    paintBackground (g);
    paintTexts (g);
    paintProgress (g);

    const auto theme = fwk::ui::theme::current();
    // The veil goes over the texts and the progress bar to dim them, but under the grip, which
    // keeps its full strength.
    if (lifted)
    {
        g.setColour (theme->panelBackground.withAlpha (0.6f));
        g.fillRect (0, 0, getWidth(), std::max (getHeight() - 1, 0));
    }
    paintGrip (g);
}

void SlotRow::paintBackground (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const auto w = getWidth(), h = getHeight();
    // A chosen row shows no hover fill; the 2-px bar at its left tells by its colour whether the
    // list is focused.
    if (chosen)
    {
        g.setColour (theme->cardFill);
        g.fillRect (0, 0, w, h);
        g.setColour (theme->menuHighlight);
        g.fillRect (0, 0, w, h);
        g.setColour (focused ? theme->accent : theme->focusRing);
        g.fillRect (0, 0, std::min (2, w), h);
    }
    else if (hovered)
    {
        g.setColour (theme->hoverFill);
        g.fillRect (0, 0, w, h);
    }
    // Drawn after the fills so that they don't cover it. The texts and the grip leave this last
    // pixel row free.
    g.setColour (theme->stripe);
    g.fillRect (0, h - 1, w, 1);
}

void SlotRow::paintTexts (juce::Graphics& g) const
{
    const auto theme = fwk::ui::theme::current();
    const auto w = (float) getWidth();
    const auto textHeight = (float) (getHeight() - 1);
    const bool on = cache.settings.enabled;

    const auto small = kitFont (kSmallSize);
    g.setFont (small);
    g.setColour (theme->textFaint);
    placeText (g, juce::String (slot + 1), { 28.0f, 0.0f, 24.0f, textHeight }, juce::Justification::centred, false);

    const auto nameFont = kitFont (kNameSize);
    const auto c1 = capHeightOf (nameFont), c2 = capHeightOf (small);
    // Centres the two cap bands and their gap as one block. With a text height of 37 and cap
    // heights of 9 and 8, the block is 25 high, the name starts at 6 and the meta line at 23.
    const auto y0 = (textHeight - (kLineGap + c1 + c2)) / 2.0f;

    g.setFont (nameFont);
    g.setColour (on ? theme->text : theme->textSecondary);
    placeText (g, title(), { kTextLeft, y0, std::max (w - kNameMargin, 0.0f), c1 }, juce::Justification::centredLeft,
               true);

    const auto line = meta();
    g.setFont (fittedFont (small, line.text, line.width));
    g.setColour (theme->textMuted);
    placeText (g, line.text, { kTextLeft, y0 + c1 + kLineGap, std::max (line.width, 0.0f), c2 },
               juce::Justification::centredLeft, true);

    // Ends 20 px before the row's edge, which leaves 4 px between the text and the 16-px grip.
    const juce::Rectangle<float> right { w - kRightTextInset, 0.0f, kRightTextWidth, textHeight };
    if (cache.waiting)
    {
        const auto text = waitingText();
        g.setFont (waitingFont (text));
        g.setColour (theme->accentBright);
        placeText (g, text, right, juce::Justification::centredRight, true);
    }
    else
    {
        g.setFont (small);
        drawNoteText (g, summary (cache.settings, cache.endShare), right, juce::Justification::centredRight,
                      on ? theme->textSecondary : theme->textMuted, false);
    }
}

void SlotRow::paintProgress (juce::Graphics& g) const
{
    if (cache.progress < 0.0f || snapshotting)
        return;
    const auto theme = fwk::ui::theme::current();
    // Starts right of the 2-px selection bar and grows over the remaining width: at progress 0.5 a
    // 402-px row gets a bar 200 px long.
    const juce::Rectangle<float> bar { 2.0f, (float) getHeight() - 2.0f, ((float) getWidth() - 2.0f) * cache.progress,
                                       2.0f };
    fwk::ui::drawGlow (g, bar, 1.0f, 3.0f, theme->glow);
    g.setColour (theme->accent);
    g.fillRect (bar);
}

void SlotRow::paintGrip (juce::Graphics& g) const
{
    // A pressed grip stays visible when the pointer leaves the row during a drag.
    if (! hovered && ! gripPressed)
        return;
    const auto theme = fwk::ui::theme::current();
    const auto grip = gripArea();
    const auto cx = grip.getCentreX(), cy = grip.getCentreY();
    g.setColour (gripHovered || gripPressed ? theme->textSecondary : theme->textFaint);
    for (float dx : { -2.0f, 2.0f })
        for (float dy : { -4.0f, 0.0f, 4.0f })
            g.fillEllipse (cx + dx - 1.0f, cy + dy - 1.0f, 2.0f, 2.0f);
}

//==============================================================================
void SlotRow::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SlotRow::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    // Moves outside the row are not reported to mouseMove(), so the grip's hover state and cursor
    // are reset here.
    gripHovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SlotRow::mouseMove (const juce::MouseEvent& e)
{
    const bool overGrip = gripArea().contains (e.position);
    if (overGrip == gripHovered)
        return;
    gripHovered = overGrip;
    setMouseCursor (overGrip ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void SlotRow::mouseDown (const juce::MouseEvent& e)
{
    // Clearing the flags first means that a menu press or plain click leaves gripPressed false,
    // and the drag and release that follow are ignored.
    gripPressed = false;
    carrying = false;
    moved = false;

    if (e.mods.isPopupMenu())
    {
        if (onMenu)
            onMenu (slot);
        return;
    }

    // With Shift or Command, or without an onGrab hook, a press on the grip falls through to
    // onClick like one anywhere else.
    const bool plainPress = ! e.mods.isShiftDown() && ! e.mods.isCommandDown();
    if (plainPress && onGrab && gripArea().contains (e.position))
    {
        gripPressed = true;
        pressY = e.position.y;
        onGrab (slot);
        // Repeats mouseDrag() while the pointer is still, so onCarry gets a fresh list position
        // even when the list scrolls under it.
        beginDragAutoRepeat (kAutoRepeatMs);
        return;
    }

    if (onClick)
        onClick (slot, e.mods);
}

void SlotRow::mouseDrag (const juce::MouseEvent& e)
{
    if (! gripPressed)
        return;

    // Both flags stay set once raised, but measure differently: moved counts any direction,
    // carrying only the vertical. A 3-px sideways drag ends as neither a carry nor a click.
    if (e.position.getDistanceFrom (e.mouseDownPosition) > kDragThreshold)
        moved = true;
    if (std::abs (e.position.y - pressY) > kDragThreshold)
        carrying = true;

    // Adding the row's own top turns the pointer into list coordinates: 10 px into a row at 76
    // gives 86.
    if (carrying && onCarry)
        onCarry (slot, (float) getY() + e.position.y);
}

void SlotRow::mouseUp (const juce::MouseEvent& e)
{
    if (! gripPressed)
        return;

    // The gesture's state is cleared before onDrop, so the hook finds a row at rest. The row
    // repaints itself afterwards, so the hook must not delete it.
    gripPressed = false;
    beginDragAutoRepeat (0);
    const bool dragged = carrying, wasClick = ! moved;
    carrying = false;
    moved = false;
    if (onDrop)
        onDrop (slot, (float) getY() + e.position.y, dragged, wasClick);
    repaint();
}

} // namespace vlm::ui
