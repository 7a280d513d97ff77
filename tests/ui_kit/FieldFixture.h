#pragma once

#include "KitFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace vlm::test
{

/** One ordered record of everything an edit does: the widget's callbacks, the owner's writer and
    what the host hears (gesture begin and end, value writes). */
struct EditLog
{
    std::vector<std::string> events;
    std::vector<float> written; // the normalised values the host heard, in order
    void add (std::string what) { events.push_back (std::move (what)); }
    void clear()
    {
        events.clear();
        written.clear();
    }
};

/** A processor as a host sees it: holds the product's parameters and tells the log about every
    gesture and write the host receives. (The framework's graph is the smallest complete
    processor; its own processing is never run.) */
class RecordingProcessor : public juce::AudioProcessorGraph, private juce::AudioProcessorListener
{
public:
    explicit RecordingProcessor (EditLog& log);
    ~RecordingProcessor() override;

    /** Adds the product's parameter with that id ("s1_start") and returns it. */
    juce::RangedAudioParameter& add (const char* id);

    /** Adds a parameter of its own range, whole steps of `interval`. */
    juce::RangedAudioParameter& addStepped (const char* id, float start, float end, float interval);

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override;

    EditLog& log;
};

/** Synthetic mouse events on one component, in its own coordinates, from the main mouse source. */
class Pointer
{
public:
    explicit Pointer (juce::Component& target)
        : component (target)
    {
    }

    void press (juce::Point<float> at, juce::ModifierKeys mods = {});
    void pressRight (juce::Point<float> at);
    void dragTo (juce::Point<float> at, juce::ModifierKeys mods = {});
    void release (juce::Point<float> at);
    void move (juce::Point<float> at);
    void enter (juce::Point<float> at);
    void exit();
    void wheel (juce::Point<float> at, float deltaY);

    /** A press and release at one point. */
    void click (juce::Point<float> at);

private:
    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods, bool dragged) const;

    juce::Component& component;
    juce::Point<float> down;
    juce::ModifierKeys held;
};

/** Types the text key by key into the component that handles keys (a text editor). */
void typeKeys (juce::Component& editor, const juce::String& text);

/** Presses one key on the component and lets the message loop run what it posted. */
void pressKey (juce::Component& editor, const juce::KeyPress& key);

/** Lets posted messages run. */
void settle();

/** Shift held with the left button. */
juce::ModifierKeys shiftDrag();

} // namespace vlm::test
