#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** A small chip editor for an entry's tags: chosen tags stand as removable chips in a box at the
    component's foot (48 * scale high); typing offers completions from `known` in a list that opens
    upward over whatever stands above. Only the chip box and the open list take the mouse; clicks
    elsewhere pass through. Message thread only. */
class TagInput : public juce::Component, public juce::KeyListener
{
public:
    TagInput();
    ~TagInput() override;

    /** A preset file keeps its tags as one text, joined with commas, of at most this many
        characters; a tag that would take the chosen ones past it is refused at entry. */
    static constexpr int kMaxTagsText = 256;

    std::function<void()> onChange; // after a chip was added or removed
    /** With the one-line reason, when a tag was refused because it does not fit. */
    std::function<void (const juce::String& reason)> onRefused;

    juce::TextEditor entry;
    juce::StringArray chosen;      // one chip each, in the order added
    juce::StringArray known;       // every tag offered for completion
    juce::StringArray suggestions; // the completions offered now
    juce::Array<juce::Rectangle<float>> chipRects;
    int selected = -1; // index into suggestions; -1 is the typed text
    float scale = 1.0f;

    /** The entry's font: 10 * scale. */
    void applyEntryFont();

    /** Completions of the trimmed typed text among `known`, not yet chosen, as many as fit above. */
    void rebuildSuggestions();

    /** Adds the selected completion, else the typed text, and empties the entry. False when a
        tag of it was refused (the reason went to onRefused). */
    bool commitFromEntry();

    /** Appends each trimmed, non-empty piece of the text between commas (the file's separator)
        that is not yet chosen (letter case counts), in order. A piece that would take the chosen
        tags past kMaxTagsText is refused with its reason; false when one was. */
    bool addTag (const juce::String& tag);

    /** The reason given for a tag that does not fit. */
    static juce::String tooLongReason();

    /** Removes a chip; nothing for an index outside `chosen`. */
    void removeTag (int index);

    /** Lays the chips out in at most two rows, into `out` when given; answers where the entry goes
        (its left and top). */
    juce::Point<float> layoutChips (juce::Array<juce::Rectangle<float>>* out) const;

    /** A chip's width: its text at 9 * scale plus 22 * scale. */
    float chipWidth (int index) const;

    /** The chip box's height: 48 * scale, rounded. */
    int boxHeight() const;

    /** How many completions fit above the chip box: 1 to 5. */
    int capacity() const;

    /** Whether the completion list shows: completions exist and the entry has the focus. */
    bool listShown() const;

    /** Completion k's row (the first on top, the list growing upward from the chip box). */
    juce::Rectangle<float> suggestionRow (int k) const;

    /** The remove mark of a placed chip. */
    juce::Rectangle<float> removeMark (int index) const;

    /** The entry's bounds for the current layout, rounded. */
    juce::Rectangle<int> entryBounds() const;

    void mouseDown (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    void relayout();
    void entryChanged();
};

} // namespace fwk::ui
