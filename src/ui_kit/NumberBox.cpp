#include "ui_kit/NumberBox.h"

#include "model/TypedNumber.h"
#include "model/ValueTexts.h"
#include "ui_kit/KitText.h"
#include "ui_kit/NumberTyping.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";
constexpr float kTextSize = 13.5f;
/** How far the pointer moves before a press becomes a drag. */
constexpr float kDragThreshold = 3.0f;
/** Value steps per pixel of vertical drag: four pixels make one. */
constexpr double kStepsPerPixel = 0.25;
} // namespace

NumberBox::NumberBox (juce::String titleText)
    : title (std::move (titleText))
{
    setTitle (title);
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

NumberBox::~NumberBox()
{
    endEdit (false);
}

void NumberBox::beginEdit()
{
    // Replaced without commit: only the newest field speaks for the box.
    endEdit (false);
    closedField.reset();

    auto field = std::make_unique<NumberTyping>();
    field->takeKitLook();
    field->setTitle (title);
    field->setBounds (getLocalBounds().reduced (1));
    field->setIndents (6 - field->getBorder().getLeft(), field->capBandTopIndent());
    field->open (vlm::trimmedNumber (value));

    // A closed field may still deliver a queued Return or focus loss: only the open one ends typing.
    const auto* open = field.get();
    field->onReturnKey = [this, open]
    {
        if (typing.get() == open)
            endEdit (true);
    };
    field->onEscapeKey = [this, open]
    {
        if (typing.get() == open)
            endEdit (false);
    };
    field->onFocusLost = [this, open]
    {
        if (typing.get() == open)
            endEdit (true);
    };
    typing = std::move (field);
    addAndMakeVisible (*typing);
    typing->selectAll();
    if (isShowing())
        typing->grabKeyboardFocus();
    repaint();
}

void NumberBox::endEdit (bool commit)
{
    if (typing == nullptr)
        return;
    const auto text = typing->getText().trim();
    // The field leaves before anything else runs; it is freed later (see closedField).
    closedField = std::move (typing);
    closedField->setVisible (false);
    removeChildComponent (closedField.get());

    // The shared reader saturates: a huge exponent reaches the owner as the largest number,
    // which its own limits then take, never as a wrapped small one.
    if (commit && startsWithNumber (text) && onChange)
        if (const auto typed = vlm::typedDecimal (text.toStdString()))
            onChange (*typed);
    repaint();
}

void NumberBox::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void NumberBox::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void NumberBox::mouseDown (const juce::MouseEvent& event)
{
    const bool popup = event.mods.isPopupMenu() || event.mods.isRightButtonDown() || event.mods.isCtrlDown();
    pressed = typing == nullptr && ! popup && isEnabled();
    dragging = false;
    dragStartValue = value;
}

void NumberBox::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressed)
        return;
    if (! dragging && event.getDistanceFromDragStart() < kDragThreshold)
        return;
    dragging = true;
    const double v = std::round (dragStartValue - kStepsPerPixel * (double) event.getDistanceFromDragStartY());
    if (v != value && onChange)
        onChange (v);
    repaint();
}

void NumberBox::mouseUp (const juce::MouseEvent&)
{
    const bool wasPressed = std::exchange (pressed, false);
    if (dragging)
    {
        dragging = false;
        repaint();
    }
    else if (wasPressed)
    {
        beginEdit();
    }
}

void NumberBox::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f || typing != nullptr || ! isEnabled() || ! onChange)
        return;
    onChange (std::round (value) + (wheel.deltaY > 0.0f ? 1.0 : -1.0));
}

void NumberBox::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (dragging ? theme->cardFill : theme->fieldBackground);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (dragging || hover ? theme->focusRing : theme->controlOutline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    if (typing != nullptr)
        return;
    g.setColour (theme->text);
    g.setFont (fwk::ui::text::font (kFamily, kTextSize, false));
    const auto textArea =
        juce::Rectangle<float> (7.0f, 0.0f, std::max (0.0f, (float) getWidth() - 14.0f), (float) getHeight());
    placeText (g, vlm::trimmedNumber (value), textArea, juce::Justification::centredLeft, true);
}

} // namespace vlm::ui
