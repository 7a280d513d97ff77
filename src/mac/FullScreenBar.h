#pragma once

#include "ui_kit/MiniButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** What the editor window shows while its view is in full screen: a sentence and a button that
    ends full screen. Laid out in its own units, 520 wide; the editor scales it by its zoom. */
class FullScreenBar : public juce::Component
{
public:
    FullScreenBar();
    ~FullScreenBar() override;

    /** The button was clicked: the editor ends full screen. */
    std::function<void()> onExit;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Where the sentence goes: from 16 px in from the left to 12 px short of the button, over the
        full height (no width when those cross). */
    juce::Rectangle<float> wordsArea() const;

    MiniButton& exitButton() noexcept { return exit; }

    static constexpr int kWidth = 520;

private:
    MiniButton exit { "EXIT FULL SCREEN" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullScreenBar)
};

} // namespace vlm::ui
