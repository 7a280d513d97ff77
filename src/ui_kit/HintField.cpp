/*
 * Extends the text editor to paint its hint over an empty field that has the focus, complementing
 * the base class, which covers the unfocused case. The field listens to itself so that a text
 * change triggers the repaint that shows or removes the hint.
 */
#include "ui_kit/HintField.h"

namespace fwk::ui
{

HintField::HintField (const juce::String& name, juce::juce_wchar maskCharacter)
    : juce::TextEditor (name, maskCharacter)
{
    addListener (this);
}

HintField::~HintField()
{
    removeListener (this);
}

void HintField::paintOverChildren (juce::Graphics& g)
{
    juce::TextEditor::paintOverChildren (g);

    // The editor itself draws the hint only while unfocused.
    if (! hasKeyboardFocus (false) || ! isEmpty())
        return;

    // Border plus indent puts the hint where typed text begins. The sizes are held at zero or
    // above, and a field too small for its border draws no hint.
    const auto border = getBorder();
    const auto bounds = getLocalBounds();
    const int left = bounds.getX() + border.getLeft() + getLeftIndent();
    const int top = bounds.getY() + border.getTop() + getTopIndent();
    const int width = std::max (0, bounds.getWidth() - border.getLeftAndRight() - getLeftIndent());
    const int height = std::max (0, bounds.getHeight() - border.getTopAndBottom() - getTopIndent());
    if (width == 0 || height == 0)
        return;

    g.setColour (hintColour);
    g.setFont (getFont());
    g.drawText (getTextToShowWhenEmpty(), left, top, width, height, getJustificationType(), true);
}

void HintField::textEditorTextChanged (juce::TextEditor&)
{
    // Whether the hint shows depends on isEmpty(), so typing the first character or deleting the
    // last one must redraw it.
    repaint();
}

} // namespace fwk::ui
