#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where every part of the main view goes, worked out from the view's size and a few measured
    widths. A pure function, so the places can be checked without a window; the view applies them
    to whichever widgets it has. All rectangles are in the view's own units. */
struct MainLayout
{
    /** What the layout needs to know beyond the size. */
    struct Given
    {
        int width = 1100;
        int height = 604;
        float titleRight = 0.0f;          // the header's title ends here
        bool ccShowsDesk = false;         // the CC field shows a console target (wider, no Channel)
        float libraryTextWidth = 0.0f;    // "LIBRARY" in its button font
        float saveTextWidth = 0.0f;       // "SAVE" in its button font
        float consoleCaptionWidth = 0.0f; // "CONSOLE" in the caption font
        int consoleChipNatural = 0;       // the console chip's natural width
        int thruNatural = 0;              // the MIDI Thru selector's natural width
    };

    static MainLayout of (const Given& given);
    /** Places the footer's controls in `layout`'s footer area again, for new natural widths. */
    static void placeFooter (MainLayout& layout, const Given& given);

    static constexpr int kHeaderHeight = 37;
    static constexpr int kFooterHeight = 48;
    static constexpr int kListWidth = 300;
    static constexpr int kTitleBand = 32;
    static constexpr int kButtonBand = 44;

    juce::Rectangle<int> header, copyChip, copyNameBox;
    int undoAnchor = 0;

    juce::Rectangle<int> listArea, viewport, addButton, removeButton;

    juce::Rectangle<int> panelArea, saveButton, libraryButton, dot, nameBoxArea;
    juce::Rectangle<int> trigger, triggerMenu, startsOnChip, cc, messageMenu, channel;
    bool channelShown = true;
    juce::Rectangle<int> start, end, tempo, signature, mainStageToggle, beatChip, tempoChip;
    juce::Rectangle<int> timeMode, length, curve, timeCaption, curveCaption;
    juce::Rectangle<int> toolbar, grid, snapRow;

    juce::Rectangle<int> footerArea, outputMode, outputLock, thruMode, thruLock;
    juce::Rectangle<int> consoleCaptionArea, consoleChip;
    juce::Rectangle<float> footerStatus;

    juce::Rectangle<int> presetsBrowser, automationsBrowser;
};
