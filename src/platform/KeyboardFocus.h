#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::platform
{

/** Where the keyboard focus is, seen from a view: nowhere, on the view itself, on a component
    inside it, or somewhere else. */
enum class FocusPlace
{
    none,
    view,
    inside,
    elsewhere
};

/** The keyboard focus and modal state the full-screen watch reads and changes. Message thread. */
class KeyboardFocus
{
public:
    virtual ~KeyboardFocus() = default;
    virtual FocusPlace focusSeenFrom (const juce::Component* view) = 0;
    /** True while at least one modal component is up. */
    virtual bool modalUp() = 0;
    virtual void unfocusAll() = 0;
    /** When the focused component is a text editor with a focus-lost callback, calls a copy of it
        so the text being typed is committed; true when it did. */
    virtual bool commitFocusedText() = 0;
};

/** The real JUCE focus of this process. */
class SystemKeyboardFocus : public KeyboardFocus
{
public:
    FocusPlace focusSeenFrom (const juce::Component* view) override;
    bool modalUp() override;
    void unfocusAll() override;
    bool commitFocusedText() override;
};

/** A focus that tests place; it counts unfocusing and commits. */
class InMemoryKeyboardFocus : public KeyboardFocus
{
public:
    FocusPlace place = FocusPlace::none;
    bool modal = false;
    bool textWithCallback = false;
    int unfocused = 0, commits = 0;

    FocusPlace focusSeenFrom (const juce::Component*) override { return place; }
    bool modalUp() override { return modal; }
    void unfocusAll() override
    {
        ++unfocused;
        place = FocusPlace::none;
    }
    bool commitFocusedText() override
    {
        if (! textWithCallback)
            return false;
        ++commits;
        return true;
    }
};

/** The focus in force: the system's unless a test set another. */
KeyboardFocus& keyboardFocus();

/** Replaces the focus for the whole process; nullptr restores the system's. Message thread. */
void setKeyboardFocus (KeyboardFocus* focus);

} // namespace vlm::platform
