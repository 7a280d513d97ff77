#pragma once

#include "consoles/Desks.h"
#include "ui_kit/HintField.h"
#include "ui_kit/PanelButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace vlm::ui
{

/** Draws a one-line text in "Segoe UI Variable Text" at `size` (with the style name when one is
    given), shrunk to the area's width when it does not fit and cut with an ellipsis beyond that. */
void placeFitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                  juce::Justification justification, float size, const char* style = nullptr);

/** The card on which the user picks controls of a console (strip, numbers or targets, control) or,
    on the plain-MIDI pseudo-console, CCs and program changes. It covers its owner and draws the
    card inside; everything outside the card closes it. It hands back a list of picks through the
    `onDone` given to `open`. Message thread only. */
class DeskPicker : public juce::Component, public juce::TextEditor::Listener
{
public:
    using Desk = vlm::desks::Desk;
    using Pick = vlm::desks::Pick;
    using DoneFunction = std::function<void (std::vector<Pick>)>;
    using ChangeConsoleFunction = std::function<void (juce::Component&)>;

    DeskPicker();
    ~DeskPicker() override;

    /** Runs whenever the card closes; without it the parent takes the keyboard focus. */
    std::function<void()> onClosed;

    /** Shows the card for a console at its MIDI channel, starting from the picks (the default pick
        when the first is not valid there). Callbacks of an earlier opening are dropped uncalled. */
    void open (const Desk& desk, int channel, const std::vector<Pick>& picks, juce::Rectangle<int> bounds,
               DoneFunction onDone, ChangeConsoleFunction onChangeConsole);
    /** Switches the card to another console or channel, keeping the choice when it is valid there. */
    void setDesk (const Desk& desk, int channel);
    void place (juce::Rectangle<int> bounds);
    /** Hides without applying. */
    void close();
    /** Hides and hands the picks to the taken onDone. */
    void pressDone();

    std::vector<Pick> getPicks() const;
    /** The foot's label, a line break, then the sends and law sentences joined by a space. */
    juce::String getFootText() const;
    /** Puts the text into the quick-entry field and reads it as typed. */
    void search (const juce::String& text);
    /** Program change only: which value the grid edits (0 program, 1 bank MSB, 2 bank LSB). */
    void showProgramTab (int part);

    // Geometry in the picker's coordinates; empty without a console.
    juce::Rectangle<int> getCard() const { return card; }
    juce::Rectangle<int> body() const;
    juce::Rectangle<int> stripsColumn() const;
    juce::Rectangle<int> numbersColumn() const;
    juce::Rectangle<int> controlsColumn() const;
    juce::Rectangle<int> foot() const;
    int visibleStrips() const;
    int visibleControls() const;
    int visibleNumberRows() const;
    juce::Rectangle<int> stripRow (int index) const;
    /** The grid cell (from 1); empty beyond the grid or outside the visible rows. */
    juce::Rectangle<int> numberCell (int cell) const;
    juce::Rectangle<int> controlRow (int index) const;
    juce::Rectangle<int> fromTab() const;
    juce::Rectangle<int> toTab() const;
    juce::Rectangle<int> programTab (int part) const;
    int gridRows() const;
    /** The number of cells of the grid: a strip's count, a control's targets, or 129 for a bank. */
    int gridCells() const;
    bool isPicked (int cell) const;

    // Steps of the card's behaviour, public so tests can drive them.
    void setPick (Pick pick, bool keepSet);
    void pickOnly();
    void clickNumber (int cell, juce::ModifierKeys modifiers);
    void keepInView();
    void showHint();

    // What the card shows.
    const Desk* getDesk() const { return desk; }
    int getChannel() const { return channel; }
    const Pick& currentPick() const { return pick; }
    bool showsTargets() const { return showTargets; }
    int getProgramPart() const { return programPart; }
    const std::vector<int>& getPicked() const { return picked; }
    bool pickedAreTargets() const { return pickedTargets; }
    int getAnchor() const { return anchor; }
    int stripScroll() const { return stripOffset; }
    int gridScroll() const { return gridOffset; }
    int controlScroll() const { return controlOffset; }
    bool isProgramControl() const;
    bool hasTargets() const;
    bool hasDone() const { return static_cast<bool> (doneFunction); }
    fwk::ui::HintField& quickEntryField() { return quickEntry; }
    PanelButton& doneButton() { return done; }
    PanelButton& changeConsoleButton() { return changeConsole; }
    /** The texts of the FROM and TO tabs and of a grid cell, as painted. */
    juce::String fromTabText() const;
    juce::String toTabText() const;
    juce::String cellText (int cell) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

private:
    const Desk* desk = nullptr;
    int channel = 1;
    Pick pick;
    juce::Rectangle<int> card;
    int stripOffset = 0, gridOffset = 0, controlOffset = 0;
    bool showTargets = false;
    int programPart = 0;
    std::vector<int> picked;
    bool pickedTargets = false;
    int anchor = 1;

    fwk::ui::HintField quickEntry;
    PanelButton done { "DONE", true };
    PanelButton changeConsole { "CHANGE CONSOLE", false };
    DoneFunction doneFunction;
    ChangeConsoleFunction changeConsoleFunction;

    const vlm::desks::Strip* currentStrip() const;
    const vlm::desks::Control* currentControl() const;
    int currentValue() const;
    void setCurrentValue (int value);
    int currentGridPosition() const;
    int bankOfPart() const;
    int stripCount() const;
    int controlCount() const;
    /** The card's height less the foot, as the visible-row counts measure it. */
    int rowSpace() const;
    bool isBankPart() const;
    void finish (bool apply);
    void onCellRows (int cell, int& position, int& width) const;

    // Painting (DeskPickerPaint.cpp).
    void paintTitle (juce::Graphics& g) const;
    void paintStrips (juce::Graphics& g) const;
    void paintTabs (juce::Graphics& g) const;
    void paintCells (juce::Graphics& g) const;
    void paintControls (juce::Graphics& g) const;
    void paintMoreBelow (juce::Graphics& g) const;
    void paintFoot (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeskPicker)
};

} // namespace vlm::ui
