#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui::browser
{

/** The kit's accent, the colour of a footer button unless its owner sets another. */
inline constexpr juce::uint32 kAccent = 0xff66d9efu;

/** A form or card button of the preset browser: an outlined caption that scales from its own
    height (20 px draws at scale 1, never below). A primary button always shows its colour; the
    others stay grey until hovered or pressed. Never takes the keyboard focus, so a card keeps it.
    Message thread only. */
class FooterButton : public juce::Button
{
public:
    FooterButton (const juce::String& caption, bool isPrimary);
    ~FooterButton() override;

    bool primary;
    juce::Colour colour { kAccent };

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** The square button beside the search field that opens the new-folder form; draws a folder with
    a plus sign, scaled from its height (24 px is scale 1). */
class NewFolderButton : public juce::Button
{
public:
    NewFolderButton();
    ~NewFolderButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    /** The folder-with-plus glyph in `area`, strokes 1.1 * scale wide in `colour`. */
    static void drawGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float scale);
};

/** The square button that opens the owner's menu of file commands; three dots, lit while its menu
    is open (its toggle state). */
class MoreButton : public juce::Button
{
public:
    MoreButton();
    ~MoreButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** The rounded field-coloured square the two small buttons share; answers whether it is lit. */
void paintSquareButton (juce::Graphics& g, juce::Button& button, bool lit);

} // namespace fwk::ui::browser
