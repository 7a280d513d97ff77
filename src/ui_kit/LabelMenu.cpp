/*
 * Turns the width of a caption painted elsewhere into a click area and a caret position.
 * captionWidth feeds both hitTest and paint, so the two stay aligned when the caption changes.
 */
#include "ui_kit/LabelMenu.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

LabelMenu::LabelMenu()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

LabelMenu::~LabelMenu() = default;

float LabelMenu::captionWidth() const
{
    return fwk::ui::text::width (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold"),
                                 caption.toUpperCase());
}

void LabelMenu::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LabelMenu::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void LabelMenu::mouseDown (const juce::MouseEvent&)
{
    // The owner must keep menuOpen up to date; nothing here sets it.
    if (! menuOpen && onClick)
        onClick();
}

bool LabelMenu::hitTest (int x, int)
{
    // A 40 wide caption takes x from 0 to 53 at any height; its caret spans 45 to 51, leaving a
    // small margin after it.
    return static_cast<float> (x) < captionWidth() + 14.0f;
}

void LabelMenu::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const float wc = captionWidth();
    const float mid = static_cast<float> (getHeight()) / 2.0f;
    juce::Path chevron;
    chevron.startNewSubPath (wc + 5.0f, mid - 1.5f);
    chevron.lineTo (wc + 8.0f, mid + 1.5f);
    chevron.lineTo (wc + 11.0f, mid - 1.5f);
    g.setColour (hovered ? theme->textSecondary : theme->textMuted);
    g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

} // namespace vlm::ui
