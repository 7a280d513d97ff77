#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VlmProcessor;

/** The main view of one copy. For now it draws the background and tells the host about unsaved
    changes: on every tenth tick of its 30 Hz timer and once when it closes. */
class VlmView : public juce::Component,
                private juce::Timer
{
public:
    explicit VlmView (VlmProcessor& processor);
    ~VlmView() override;

    VlmProcessor& shownCopy() const noexcept { return *shown; }

    /** Shows another copy of the concert. Message thread. */
    void show (VlmProcessor& processor);

    void paint (juce::Graphics& g) override;

    static constexpr int kPollHz = 30;
    static constexpr int kTicksPerFlush = 10;

    /** One tick of the polling timer (tests call it directly). */
    void tick() { timerCallback(); }

private:
    void timerCallback() override;

    VlmProcessor* shown;
    int ticks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmView)
};
