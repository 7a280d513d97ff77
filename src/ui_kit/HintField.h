#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** A one-line text field whose empty-text hint stays visible while it has the keyboard focus,
    until the first character is typed: a search field that takes the focus as its panel opens
    would otherwise lose its hint at once. Set it up as any juce::TextEditor, plus `hintColour`
    for the hint drawn while focused. Message thread only. */
class HintField : public juce::TextEditor, private juce::TextEditor::Listener
{
public:
    explicit HintField (const juce::String& name = {}, juce::juce_wchar maskCharacter = 0);
    ~HintField() override;

    juce::Colour hintColour { juce::Colours::transparentBlack }; // the hint while focused

    void paintOverChildren (juce::Graphics& g) override;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
};

} // namespace fwk::ui
