#pragma once

#include "ui_kit/MenuLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** Plain text editors the kit's way: a background rounded by 3 px and a 1 px outline that turns
    to the focused-outline colour while the editor (or a child) has the keyboard focus. */
template <typename Base> class ValueFieldLook : public Base
{
public:
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override
    {
        g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
    }

    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override
    {
        const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
        g.setColour (
            editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
        g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 3.0f, 1.0f);
    }
};

/** The one shared look of the kit's text fields, held through
    juce::SharedResourcePointer<ValueFieldLookAndFeel>: made by its first holder, gone with the
    last. Its menus follow the default look's scale and window handling. Message thread. */
class ValueFieldLookAndFeel : public ValueFieldLook<MenuLookAndFeel>
{
public:
    /** The default look's menu scale when that is another menu look, else 1. */
    float menuScale() const override;

    /** Hands the menu window to the default look, unless that is this one. */
    void preparePopupMenuWindow (juce::Component& window) override;
};

} // namespace fwk::ui
