/*
 * Turns drags, wheel steps and typed text into an index in the signature table and writes that to
 * the bound parameter. A drag opens one gesture and puts many values inside it, while the wheel
 * and typing go through whole writes. Nothing but an index is stored: recompute reads it back from
 * the parameter and repaints when it differs from `shown`. Typing lives in a temporary editor
 * owned by `typing`, and endEdit is the one way it closes while the field lives.
 */
#include "ui_kit/SignatureField.h"

#include "model/Denominators.h"
#include "model/TypedNumber.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr float kCaptionHeight = 15.0f;
constexpr float kGap = 16.0f;
constexpr int kDragThreshold = 3;
const char* const kFamily = "Segoe UI Variable Text";
constexpr float kTextSize = 13.5f;

int floorDiv (int value, int by)
{
    // Rounds down, also below zero, where integer division would round towards it: -3 by 5 gives
    // -1, not 0. A 3 px drag downwards therefore already steps, while an upward one needs 5 px.
    return (int) std::floor ((double) value / (double) by);
}

const Signature& signatureAt (int index)
{
    // The index is clamped, so one outside the table reads its first or last entry.
    return kSignatures[(size_t) juce::jlimit (0, kNumSignatures - 1, index)];
}
} // namespace

SignatureField::SignatureField()
{
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

SignatureField::~SignatureField()
{
    // The pointer is null before the editor is destroyed, so a focus-loss callback raised by that
    // finds no typing to end.
    typing.reset();
    // The host must not be left with an open gesture; onEditEnd is not called here.
    if (gestureOpen)
        gesture (false);
}

//==============================================================================
juce::Rectangle<float> SignatureField::topBox() const
{
    // The boxes stand side by side below the caption. At 100 by 35 this one is 42 wide before the
    // half-pixel inset that keeps its outline inside, so it runs from 0.5 to 41.5. The inset is
    // capped at half the size for tiny fields.
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Rectangle<float> box (0.0f, kCaptionHeight, std::max (0.0f, (w - kGap) / 2.0f),
                                      std::max (0.0f, h - kCaptionHeight));
    return box.reduced (std::min (0.5f, box.getWidth() / 2.0f), std::min (0.5f, box.getHeight() / 2.0f));
}

juce::Rectangle<float> SignatureField::bottomBox() const
{
    // Same size as the numerator's box; at a width of 100 it starts at 50 + 8 + 0.5 = 58.5 and
    // ends at 99.5.
    return topBox().withX ((float) (getWidth()) / 2.0f + kGap / 2.0f + 0.5f);
}

juce::Rectangle<float> SignatureField::boxFor (Part part) const
{
    return part == denominator ? bottomBox() : topBox();
}

SignatureField::Part SignatureField::partAt (juce::Point<float> point) const
{
    if (topBox().contains (point))
        return numerator;
    if (bottomBox().contains (point))
        return denominator;
    return none;
}

//==============================================================================
void SignatureField::bind (juce::RangedAudioParameter* newParameter)
{
    // Typing and the drag are closed before the pointer changes, so the gesture ends on the
    // parameter it began on.
    endEdit (false, none, false);
    closeDragEdit();
    dragging = false;
    pressedPart = none;
    parameter = newParameter;
    // No index is -1, so the recompute that follows repaints even if the new parameter holds the
    // same value.
    shown = -1;
    recompute();
}

void SignatureField::closeDragEdit()
{
    if (! gestureOpen)
        return;
    // Cleared first, so a callback that calls bind again does not end the gesture twice.
    gestureOpen = false;
    gesture (false);
    if (onEditEnd)
        onEditEnd();
}

void SignatureField::refresh()
{
    recompute();
}

void SignatureField::recompute()
{
    const int now = index();
    if (now != shown)
    {
        shown = now;
        repaint();
    }
}

int SignatureField::index() const
{
    if (parameter == nullptr)
        return kDefaultSignature;
    // The conversion yields a float, so the nearest whole index is taken instead of a truncated
    // one.
    return juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));
}

Signature SignatureField::getSignature() const
{
    return signatureAt (index());
}

void SignatureField::put (float normalised)
{
    // Only the value is written; mouseDrag brackets its calls with gesture().
    if (parameter != nullptr)
        writeTo (*parameter, normalised);
}

void SignatureField::gesture (bool begin)
{
    if (parameter != nullptr)
        gestureOn (*parameter, begin);
}

void SignatureField::setSignature (int num, int den)
{
    // A pair missing from the table gives a negative index, and the parameter keeps its value.
    const int at = signatureIndexOf (num, den);
    if (at >= 0 && parameter != nullptr)
        writeWholeTo (*parameter, parameter->convertTo0to1 ((float) at));
}

//==============================================================================
void SignatureField::mouseMove (const juce::MouseEvent& e)
{
    const auto part = partAt (e.position);
    if (part != hoveredPart)
    {
        hoveredPart = part;
        repaint();
    }
}

void SignatureField::mouseExit (const juce::MouseEvent&)
{
    hoveredPart = none;
    repaint();
}

void SignatureField::mouseDown (const juce::MouseEvent& e)
{
    pressedPart = none;
    dragging = false;
    gestureOpen = false;
    // pressedPart stays none here, which makes the following drag and release do nothing.
    if (parameter == nullptr || e.mods.isPopupMenu() || e.mods.isCtrlDown())
        return;
    pressedPart = partAt (e.mouseDownPosition);
    // Steps are counted from this pair rather than from the last one written, so dragging back to
    // the start restores it.
    dragStart = getSignature();
}

void SignatureField::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedPart == none || parameter == nullptr)
        return;
    if (! dragging)
    {
        // Below 3 px the press still counts as a click, which mouseUp turns into typing.
        if (e.getDistanceFromDragStart() < kDragThreshold)
            return;
        endEdit (true, none, false);
        dragging = true;
        repaint();
    }

    // Screen y grows downwards, so it is negated to make up mean more. From 4/4, 12 px up in the
    // numerator gives floor (12 / 5) = 2 and so 6/4; with Shift the divisor is 15 and nothing
    // changes yet. The denominator moves one step per 12 px.
    const int dy = -e.getDistanceFromDragStartY();
    Signature candidate = dragStart;
    if (pressedPart == numerator)
        candidate.numerator = juce::jlimit (1, 99, dragStart.numerator + floorDiv (dy, e.mods.isShiftDown() ? 15 : 5));
    else
        candidate.denominator = stepDenominator (dragStart.denominator, floorDiv (dy, 12));

    if (! gestureOpen)
    {
        // The edit opens only once the value would differ, so a drag that reaches no new value
        // leaves the host no empty gesture.
        if (candidate.numerator == dragStart.numerator && candidate.denominator == dragStart.denominator)
            return;
        gestureOpen = true;
        if (onEditStart)
            onEditStart();
        // onEditStart can call bind, which closes the edit and may leave no parameter.
        if (! gestureOpen || parameter == nullptr)
            return;
        gesture (true);
    }

    // A missing pair skips the write and the drag goes on from the last value written.
    if (const int at = signatureIndexOf (candidate.numerator, candidate.denominator); at >= 0)
        put (parameter->convertTo0to1 ((float) at));
    recompute();
    if (onChange)
        onChange();
}

void SignatureField::mouseUp (const juce::MouseEvent&)
{
    if (gestureOpen)
    {
        // State is reset before the callbacks, so they see the drag as finished.
        dragging = false;
        gestureOpen = false;
        gesture (false);
        if (onEditEnd)
            onEditEnd();
        repaint();
    }
    else if (pressedPart != none)
    {
        // Reached by a plain click and by a drag that never opened an edit; both open typing in
        // the pressed box.
        dragging = false;
        beginEdit (pressedPart);
    }
    pressedPart = none;
}

void SignatureField::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel is ignored while typing, so it can't change the value under the open editor.
    if (parameter == nullptr || typing != nullptr || wheel.deltaY == 0.0f)
        return;
    // Only the sign counts: one wheel event is one step, however large its delta.
    const int direction = wheel.deltaY > 0.0f ? 1 : -1;
    const auto now = getSignature();
    // Anywhere outside the denominator's box, caption and gap included, the wheel steps the
    // numerator.
    if (bottomBox().contains (e.position))
        setSignature (now.numerator, stepDenominator (now.denominator, direction));
    else
        setSignature (juce::jlimit (1, 99, now.numerator + direction), now.denominator);
}

//==============================================================================
void SignatureField::beginEdit (Part part)
{
    // Returns at once when called from endEdit, which has already cleared `typing`; this keeps the
    // two from recursing.
    endEdit (true, none, false);
    if (part == none || parameter == nullptr)
        return;

    typing = std::make_unique<NumberTyping>();
    auto& editor = *typing;
    editor.onTab = [this] (bool shift) { tabPressed (shift); };
    // Five characters hold a whole pair such as 12/16, which either box accepts.
    editor.setInputRestrictions (5, "0123456789/");
    editor.takeKitLook();
    editor.setBorder ({ 1, 1, 1, 1 });
    editor.setJustification (juce::Justification::centredTop);
    const auto now = getSignature();
    editor.open (juce::String (part == numerator ? now.numerator : now.denominator));
    editor.setBounds (boxFor (part).reduced (1.0f).toNearestInt());
    editor.setIndents (3 - editor.getBorder().getLeft(), editor.capBandTopIndent());
    // Return and focus loss commit while Escape discards; focus loss alone does not notify, since
    // the user has already gone elsewhere.
    editor.onReturnKey = [this] { endEdit (true, none, true); };
    editor.onEscapeKey = [this] { endEdit (false, none, true); };
    editor.onFocusLost = [this] { endEdit (true, none, false); };

    typedPart = part;
    addAndMakeVisible (editor);
    editor.selectAll();
    // Keyboard focus can't be taken by a component that is not on screen.
    if (isShowing())
        editor.grabKeyboardFocus();
    repaint();
}

void SignatureField::tabPressed (bool shift)
{
    // Handled one turn later: the editor is never destroyed inside its own key handler.
    juce::MessageManager::callAsync (
        [field = juce::WeakReference<SignatureField> (this), shift, from = typedPart]
        {
            // The field may be gone by this turn. `from` was copied at the key press, as typedPart
            // may have changed since.
            if (field == nullptr)
                return;
            if (from == numerator && ! shift)
                field->endEdit (true, denominator, true);
            else if (from == denominator && shift)
                field->endEdit (true, numerator, true);
            else
            {
                // Tab from the denominator or Shift+Tab from the numerator leaves the field: onTab
                // is told when set, otherwise onTypingDone.
                field->endEdit (true, none, ! field->onTab);
                // Checked again, because the callbacks run by a commit could delete the field.
                if (field != nullptr && field->onTab)
                    field->onTab (shift);
            }
        });
}

void SignatureField::endEdit (bool commit, Part nextPart, bool notify)
{
    if (typing == nullptr)
        return;
    // Part and text are copied out before the editor is destroyed. It closes before anything is
    // written, so callbacks from the write find typing ended.
    const auto part = typedPart;
    const auto text = typing->getText().trim();
    // Leaving a box untouched writes nothing.
    const bool changed = typing->typed || text != typing->openText;
    typing.reset();
    typedPart = none;

    if (commit && changed && parameter != nullptr && text.isNotEmpty())
        writeTyped (text, part);

    recompute();
    // Needed even when the index is unchanged, since the box must show its number again in place
    // of the editor.
    repaint();
    if (nextPart != none)
        beginEdit (nextPart);
    else if (notify && onTypingDone)
        onTypingDone();
}

void SignatureField::writeTyped (const juce::String& text, Part part)
{
    const auto now = getSignature();
    if (! text.containsChar ('/'))
    {
        // Saturating: a run of digits past any integer is the largest one, never a wrapped one.
        const juce::int64 n = vlm::typedInteger (text.toStdString());
        // Zero is dropped and leaves the old value.
        if (n <= 0)
            return;
        // A typed 150 becomes 99, and a denominator goes to the nearest one offered; the other
        // half of the pair stays as it is.
        if (part == numerator)
            setSignature ((int) std::min<juce::int64> (n, 99), now.denominator);
        else
            setSignature (now.numerator, nearestDenominator (n));
        return;
    }
    // A whole pair goes through the parameter's own reading of it.
    if (signatureFromText (text, -1) >= 0)
        writeWholeTo (*parameter, parameter->getValueForText (text));
}

//==============================================================================
void SignatureField::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    drawLabel (g, caption, { 0.0f, 0.0f, (float) getWidth(), kCaptionHeight }, juce::Justification::centredLeft);

    const auto font = fwk::ui::text::font (kFamily, kTextSize, false);
    // `shown` is -1 until the first recompute, so the index is then read directly.
    const auto shownSignature = signatureAt (shown < 0 ? index() : shown);
    for (const auto part : { numerator, denominator })
    {
        const auto box = boxFor (part);
        const bool dragged = dragging && pressedPart == part;
        g.setColour (dragged ? theme->cardFill : theme->fieldBackground);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (dragged || hoveredPart == part || typedPart == part ? theme->focusRing : theme->controlOutline);
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        // The editor shows this box's number, so drawing it here as well would double it.
        if (typedPart == part)
            continue;
        g.setColour (theme->text);
        g.setFont (font);
        placeText (g, juce::String (part == numerator ? shownSignature.numerator : shownSignature.denominator), box,
                   juce::Justification::centred, true);
    }

    g.setColour (theme->textMuted);
    g.setFont (font);
    const auto top = topBox();
    // The slash is centred in the space between the boxes, 41.5 to 58.5 at a width of 100.
    placeText (g, "/",
               { top.getRight(), top.getY(), std::max (0.0f, bottomBox().getX() - top.getRight()), top.getHeight() },
               juce::Justification::centred, false);
}

} // namespace vlm::ui
