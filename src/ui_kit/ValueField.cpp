/*
 * Edits one parameter from mouse, wheel, keyboard or menu and paints its value under a caption. A
 * press only arms the field: movement past a threshold turns it into a drag, and a release without
 * an open edit starts typing. A drag keeps one edit open from its first change to the release,
 * while typed text, wheel steps and menu choices go through writeWhole as complete edits. Owner
 * callbacks may rebind the field, so state is cleared before them or checked again after them.
 */
#include "ui_kit/ValueField.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr float kCaptionHeight = 15.0f;
constexpr int kDragThreshold = 3;
// An unscaled drag crosses the whole normalised range in 220 pixels.
constexpr float kPixelWeight = 1.0f / 220.0f;
const char* const kFamily = "Segoe UI Variable Text";
constexpr float kTextSize = 13.5f;

bool isPopupClick (const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

/** The menu's step in plain units: the interval, but never below one unit. */
float menuStep (const juce::NormalisableRange<float>& range)
{
    return std::max (range.interval, 1.0f);
}

// Index of the last item, so the menu holds one more than this. A range of 0 to 10 with interval
// 0.5 steps by 1 and gives 10, hence 11 items.
int menuLastItem (const juce::NormalisableRange<float>& range)
{
    return juce::roundToInt ((range.end - range.start) / menuStep (range));
}

float menuItemValue (const juce::NormalisableRange<float>& range, int item)
{
    // The clamp matters when the steps do not divide the range: 0 to 11 by 3 gives last item 4,
    // which would be 12 and becomes 11.
    return juce::jlimit (range.start, range.end, range.start + (float) item * menuStep (range));
}

/** Rounds x to a multiple of q, halves away from zero. */
float roundToMultiple (float x, float q)
{
    return (float) std::round ((double) x / (double) q) * q;
}
} // namespace

ValueField::ValueField (juce::String captionText)
    : caption (std::move (captionText))
{
    shown = "-";
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

ValueField::~ValueField()
{
    // Typed text is dropped. An open gesture is still ended on the parameter, but onEditEnd is not
    // called, so the owner hears nothing from a field being destroyed.
    endEdit (false, false);
    if (editOpen && parameter != nullptr)
        gestureOn (*parameter, false);
}

//==============================================================================
void ValueField::bind (juce::RangedAudioParameter* newParameter, bool menu)
{
    // Both closings must run while `parameter` still points at the old one, or the gesture would
    // end on the wrong parameter. Clearing `armed` afterwards makes a mouse button that is still
    // held do nothing more.
    endEdit (false, false);
    closeDragEdit();
    armed = dragging = false;
    typingOnly = false;
    validator = nullptr;
    parameter = newParameter;
    menuMode = menu;
    setMouseCursor (menu ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::IBeamCursor);
    refresh (true);
}

void ValueField::closeDragEdit()
{
    if (! editOpen)
        return;
    // Cleared before the calls below, so a bind made from inside onEditEnd finds no edit to close
    // a second time.
    editOpen = false;
    dragging = false;
    if (parameter != nullptr)
        gestureOn (*parameter, false);
    if (onEditEnd)
        onEditEnd();
}

void ValueField::refresh (bool force)
{
    juce::String text = "-";
    if (fixedText.isNotEmpty())
        text = fixedText;
    else if (parameter != nullptr)
        text = parameter->getCurrentValueAsText() + suffix;

    // Drags call this on every move, so an unchanged text costs no repaint.
    if (force || text != shown)
    {
        shown = text;
        repaint();
    }
}

void ValueField::updateCursor()
{
    // In menu mode the pointing hand set by bind stays, whatever the fixed text is.
    if (menuMode)
        return;
    if (fixedText.isEmpty())
        setMouseCursor (juce::MouseCursor::IBeamCursor);
    else
        setMouseCursor (fixedClick ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void ValueField::setFixedText (juce::String text)
{
    if (text == fixedText)
        return;
    fixedText = std::move (text);
    updateCursor();
    if (fixedText.isNotEmpty())
        endEdit (false, false);
    refresh (true);
}

void ValueField::setFixedClick (std::function<void()> fn)
{
    fixedClick = std::move (fn);
    updateCursor();
    repaint();
}

//==============================================================================
void ValueField::writeWhole (float normalised)
{
    if (parameter != nullptr)
        writeWholeTo (*parameter, normalised);
}

//==============================================================================
void ValueField::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ValueField::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void ValueField::mouseDown (const juce::MouseEvent& e)
{
    armed = false;
    // Tested before the parameter, so a clickable fixed text also works on an unbound field.
    if (fixedText.isNotEmpty() && fixedClick && ! isPopupClick (e))
    {
        fixedClick();
        return;
    }
    if (parameter == nullptr || typing != nullptr || fixedText.isNotEmpty() || isPopupClick (e))
        return;
    if (menuMode)
    {
        showMenu();
        return;
    }
    armed = true;
    pressValue = parameter->getValue();
    dragAmount = 0.0f;
}

void ValueField::mouseDrag (const juce::MouseEvent& e)
{
    // With typingOnly the press stays armed, so the release still opens typing.
    if (! armed || typingOnly || parameter == nullptr)
        return;

    const int dy = e.getDistanceFromDragStartY();
    if (! dragging)
    {
        if (e.getDistanceFromDragStart() < kDragThreshold)
            return;
        dragging = true;
        // The threshold's pixels are not counted: if the first move past it is at dy -10,
        // lastOffset becomes -3 and 7 pixels count. The value therefore does not jump when the
        // drag starts.
        lastOffset = juce::jlimit (-kDragThreshold, kDragThreshold, dy);
        repaint();
    }

    const auto& range = parameter->getNormalisableRange();
    // On an unskewed range a pixel never moves more than one unit: 0 to 1000 uses 1/1000 per
    // pixel, while 0 to 100 uses 1/220.
    float weight = range.skew == 1.0f ? std::min (1.0f / (range.end - range.start), kPixelWeight) : kPixelWeight;
    const bool fine = e.mods.isShiftDown();
    if (fine)
        weight *= 0.1f;
    // Screen y grows downwards, so dragging up raises the value. Adding each move separately lets
    // Shift change the speed midway without rescaling the distance already covered.
    dragAmount += (float) (lastOffset - dy) * weight;
    lastOffset = dy;

    if (! editOpen)
    {
        // Sideways movement alone leaves the amount at 0, and no empty edit is opened for it.
        if (dragAmount == 0.0f)
            return;
        editOpen = true;
        if (onEditStart)
            onEditStart();
        // onEditStart may have rebound or unbound the field, which ends this press.
        if (! editOpen || parameter == nullptr)
            return;
        gestureOn (*parameter, true);
    }

    // Only the result is clamped, not dragAmount: from 0.9, a drag of +0.3 stops at 1, and the
    // first 0.2 of the way back changes nothing.
    float v = juce::jlimit (0.0f, 1.0f, pressValue + dragAmount);
    // Ranges finer than one unit, including those with interval 0, move in whole units, or tenths
    // with Shift: 3.46 becomes 3 or 3.5. Rounding may leave the range, as 10.6 to 11 when the end
    // is 10.6, hence the clamp.
    if (range.interval < 1.0f)
    {
        const float x =
            juce::jlimit (range.start, range.end, roundToMultiple (range.convertFrom0to1 (v), fine ? 0.1f : 1.0f));
        v = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (x));
    }
    writeTo (*parameter, v);
    refresh (false);
    if (onChange)
        onChange();
}

void ValueField::mouseUp (const juce::MouseEvent&)
{
    if (editOpen)
    {
        // Both flags are cleared before the callbacks, so a bind from onEditEnd does not close
        // this edit again.
        dragging = false;
        editOpen = false;
        if (parameter != nullptr)
            gestureOn (*parameter, false);
        if (onEditEnd)
            onEditEnd();
        repaint();
    }
    else if (armed)
    {
        dragging = false;
        armed = false;
        beginEdit();
    }
    armed = false;
}

void ValueField::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (parameter == nullptr || menuMode || typingOnly || wheel.deltaY == 0.0f || fixedText.isNotEmpty())
        return;
    const auto& range = parameter->getNormalisableRange();
    // At least one plain unit per event, whatever the size of deltaY: with interval 0.25, 5.25
    // goes up to 6.25.
    const float step = std::max (range.interval, 1.0f);
    float x = range.convertFrom0to1 (parameter->getValue()) + (wheel.deltaY > 0.0f ? step : -step);
    // The range's own snapping function when it has one, else the nearest step from the start.
    x = juce::jlimit (range.start, range.end, range.snapToLegalValue (x));
    writeWhole (range.convertTo0to1 (x));
}

//==============================================================================
void ValueField::beginEdit()
{
    if (parameter == nullptr)
        return;
    // Destroys an editor that is still open before the new one is made.
    typing.reset();
    typing = std::make_unique<NumberTyping>();
    auto& editor = *typing;

    editor.onTab = [this] (bool shift) { tabPressed (shift); };
    editor.takeKitLook();
    editor.open (parameter->getCurrentValueAsText());
    // Sits one pixel inside the painted box: 16 is the caption's 15 plus 1, and 17 leaves one more
    // at the bottom.
    editor.setBounds (1, 16, std::max (0, getWidth() - 2), std::max (0, getHeight() - 17));
    // Puts the text at x = 7 + textInset, rounded, which is where paint draws the value, so it
    // does not shift when typing opens.
    editor.setIndents (juce::roundToInt (textInset + 6.0f) - editor.getBorder().getLeft(), editor.capBandTopIndent());

    // Return and lost focus both commit and Escape discards, but lost focus does not call
    // onTypingDone.
    editor.onReturnKey = [this] { endEdit (true, true); };
    editor.onEscapeKey = [this] { endEdit (false, true); };
    editor.onFocusLost = [this] { endEdit (true, false); };

    addAndMakeVisible (editor);
    editor.selectAll();
    if (isShowing())
        editor.grabKeyboardFocus();
    repaint();
}

void ValueField::tabPressed (bool shift)
{
    // The editor must not be destroyed inside its own key handler: the commit runs one turn later.
    juce::MessageManager::callAsync (
        [field = juce::WeakReference<ValueField> (this), shift]
        {
            if (field == nullptr)
                return;
            // onTypingDone is called only when there is no onTab to take over. The commit runs
            // owner callbacks that may delete the field, so the weak reference is tested again.
            field->endEdit (true, ! field->onTab);
            if (field != nullptr && field->onTab)
                field->onTab (shift);
        });
}

void ValueField::endEdit (bool commit, bool notify)
{
    if (typing == nullptr)
        return;
    // Everything needed is read before the editor is destroyed. reset() nulls `typing` before
    // deleting, so a focus-lost call during the deletion returns at the test above.
    const auto text = typing->getText();
    // Untouched text is not written back, since a text with fewer digits than the value would
    // otherwise round it.
    const bool changed = typing->typed || text != typing->openText;
    typing.reset();

    if (commit && changed && text.isNotEmpty() && parameter != nullptr)
    {
        const bool accepted = validator ? validator (text) : startsWithNumber (text);
        // Checked a second time because the validator may have unbound the field.
        if (accepted && parameter != nullptr)
            writeWhole (parameter->getValueForText (text));
    }
    repaint();
    if (notify && onTypingDone)
        onTypingDone();
}

//==============================================================================
juce::PopupMenu ValueField::stepMenu() const
{
    juce::PopupMenu menu;
    if (parameter == nullptr)
        return menu;
    const auto& range = parameter->getNormalisableRange();
    const int last = menuLastItem (range);
    // The nearest step is ticked: with steps of 1 from 0, a value of 3.4 ticks item 3.
    const int ticked =
        juce::roundToInt ((range.convertFrom0to1 (parameter->getValue()) - range.start) / menuStep (range));
    // Ids start at 1 because the menu reports 0 when it is dismissed.
    for (int i = 0; i <= last; ++i)
        menu.addItem (i + 1, parameter->getText (range.convertTo0to1 (menuItemValue (range, i)), 64), true,
                      i == ticked);
    return menu;
}

void ValueField::showMenu()
{
    if (parameter == nullptr)
        return;
    stepMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                              [field = juce::WeakReference<ValueField> (this)] (int id)
                              {
                                  if (field != nullptr)
                                      field->menuChosen (id);
                              });
}

void ValueField::menuChosen (int id)
{
    if (parameter == nullptr)
        return;
    // The range is read now, not when the menu opened, as the field may have been rebound in
    // between.
    const auto& range = parameter->getNormalisableRange();
    if (id < 1 || id > menuLastItem (range) + 1)
        return;
    writeWhole (range.convertTo0to1 (menuItemValue (range, id - 1)));
}

//==============================================================================
void ValueField::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto bounds = getLocalBounds().toFloat();
    const float capH = std::min (bounds.getHeight(), kCaptionHeight);
    drawLabel (g, caption, bounds.withHeight (capH), juce::Justification::centredLeft);

    // The half-pixel inset centres the one-pixel outline on a pixel row, which keeps its straight
    // edges sharp.
    const juce::Rectangle<float> box (bounds.getX() + 0.5f, bounds.getY() + capH + 0.5f,
                                      std::max (0.0f, bounds.getWidth() - 1.0f),
                                      std::max (0.0f, bounds.getHeight() - capH - 1.0f));
    g.setColour (dragging ? theme->cardFill : theme->fieldBackground);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (dragging || hovered ? theme->focusRing : theme->controlOutline);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);

    // The editor draws its own text over the box, so the value must not show beneath it.
    if (typing != nullptr)
        return;

    const float left = box.getX() + 6.5f + textInset;
    const float right = box.getX() + 6.5f + std::max (0.0f, box.getWidth() - 13.0f);
    float width = std::max (0.0f, right - left);
    const bool showsFixed = fixedText.isNotEmpty();
    if (showsFixed)
        width -= std::min (width, fixedTextReserve);

    if (menuMode || (showsFixed && fixedClick))
    {
        // The caret takes up to 8 pixels at the right: with a width of 100 its centre is at left +
        // 96 and 92 remain for the text.
        const float c = std::min (width, 8.0f);
        g.setColour (theme->textMuted);
        drawMenuCaret (g, left + width - c / 2.0f, box.getCentreY());
        width -= c;
    }

    auto font = fwk::ui::text::font (kFamily, kTextSize, false);
    // Comes after the reserve and caret are taken off, so a fixed text shrinks to the room really
    // left; a value keeps its size.
    if (showsFixed)
        font = fittedFont (font, shown, width);
    g.setColour (theme->text);
    g.setFont (font);
    placeText (g, shown, { left, box.getY(), width, box.getHeight() }, juce::Justification::centredLeft, true);
}

} // namespace vlm::ui
