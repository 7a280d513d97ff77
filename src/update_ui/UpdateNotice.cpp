#include "update_ui/UpdateNotice.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{

UpdateNotice::UpdateNotice()
{
    setTitle (text);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Font UpdateNotice::fontAt (float textScale)
{
    return text::font ("Segoe UI Variable Text", 12.5f * textScale, false);
}

int UpdateNotice::widthAt (float textScale) const
{
    return (int) std::ceil (text::width (fontAt (textScale), text)) + 4;
}

void UpdateNotice::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void UpdateNotice::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void UpdateNotice::mouseUp (const juce::MouseEvent& e)
{
    if (vlm::ui::releaseFires (*this, e.position) && onClick)
        onClick();
}

void UpdateNotice::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    g.setColour (hovered ? theme->warning.brighter (0.3f) : theme->warning);
    text::drawOnCapBand (g, fontAt (scale), text, 2.0f, (float) getHeight() / 2.0f, (float) getWidth() - 2.0f);
}

} // namespace fwk::ui
