#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** The one-line editor a field opens in place for typing a value. It knows whether the user
    typed, so retyping the same text still counts as a new value, and hands Tab to its owner
    instead of moving the focus itself. Message thread only. */
class NumberTyping : public juce::TextEditor
{
public:
    NumberTyping();

    /** Tab or Shift+Tab (true with Shift); the key is consumed. Unset, Tab goes to the editor. The
        owner must not destroy the editor inside this call: it posts the work instead. */
    std::function<void (bool shift)> onTab;

    juce::String openText; // the text put in when typing opened
    bool typed = false;    // text was inserted at the caret by typing or pasting

    bool keyPressed (const juce::KeyPress& key) override;
    void insertTextAtCaret (const juce::String& text) override;

    /** The kit's typing look: colours from the current theme and the fields' text font. */
    void takeKitLook();

    /** Puts `text` in as the opening text, not yet typed. */
    void open (const juce::String& text);

    /** Top indent that puts the capitals of the editor's font on the cap band of its box. */
    int capBandTopIndent() const;
};

} // namespace vlm::ui
