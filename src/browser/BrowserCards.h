#pragma once

#include "browser/BrowserButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui::browser
{

/** What every card of the browser shares: it covers the whole browser, dims it with black at
    alpha 0.55, draws a centred card, takes the keyboard focus, and treats Escape and a click
    outside the card like its cancel answer. Lengths scale with `scale` (browser width / 336).
    Message thread only. */
class Card : public juce::Component
{
public:
    Card();
    ~Card() override;

    float scale = 1.0f;

    /** The card rectangle, centred in the component. */
    virtual juce::Rectangle<float> cardArea() const = 0;

    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

protected:
    /** The answer that Escape and an outside click give. */
    virtual void cancelAnswer() = 0;

    /** Dims the component and draws the card's fill and outline; answers the inner text area. */
    juce::Rectangle<float> paintFrame (juce::Graphics& g, juce::Colour outline) const;

    /** The card centred in the component at the given size. */
    juce::Rectangle<float> centred (float width, float height) const;
};

/** A yes/no card: "Delete this preset?" with the entry's name and a warning line. The browser uses
    it both for deleting an entry and, re-worded, for replacing a file on save. */
class ConfirmDelete : public Card
{
public:
    ConfirmDelete();
    ~ConfirmDelete() override;

    std::function<void()> onConfirm, onCancel;
    juce::String targetName;
    juce::String noun { "preset" };
    juce::String verb { "Delete" };
    juce::String detail { "This deletes the file. It cannot be undone." };
    FooterButton confirmButton { "DELETE", true };
    FooterButton dismissButton { "CANCEL", false };

    /** Stores the name and scale, places the buttons and repaints. */
    void setTarget (const juce::String& name, float newScale);

    /** "Delete this preset?": the verb, " this ", the noun and "?". */
    juce::String titleText() const;

    juce::Rectangle<float> cardArea() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void cancelAnswer() override;
};

/** The question before a user folder goes: delete it with its entries, keep the entries (they move
    to the main list), or cancel. */
class ConfirmFolderDelete : public Card
{
public:
    ConfirmFolderDelete();
    ~ConfirmFolderDelete() override;

    std::function<void()> onDeleteContents, onKeepContents, onCancel;
    juce::String folderName;
    juce::String noun { "preset" }, nounPlural { "presets" };
    int itemCount = 0;
    FooterButton deleteAllButton { "DELETE", true };
    FooterButton keepButton { "KEEP PRESETS", false };
    FooterButton dismissButton { "CANCEL", false };

    void setTarget (const juce::String& name, int count, float newScale);
    void setNoun (const juce::String& singular, const juce::String& plural);

    /** How many pixels wider the KEEP button is than a standard one: only a plural wider than
        "PRESETS" widens it. */
    int keepGrowth() const;

    /** The line under the folder's name: empty folder, or how many entries are inside. */
    juce::String messageText() const;

    juce::Rectangle<float> cardArea() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void cancelAnswer() override;
};

/** A notice with a title, a body of one line per reason and OK; Return also dismisses it. */
class NoticeCard : public Card
{
public:
    NoticeCard();
    ~NoticeCard() override;

    std::function<void()> onDismiss;
    juce::String title, body;
    FooterButton okButton { "OK", true };

    /** The body wrapped by word for a width, in the card's text style. */
    juce::TextLayout layoutOf (float width) const;

    juce::Rectangle<float> cardArea() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void cancelAnswer() override;
};

} // namespace fwk::ui::browser
