#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** What the editor window shows while its view is in full screen: a sentence and a button that
    ends full screen. Laid out in its own units, 520 wide. */
class FullScreenBar : public juce::Component
{
public:
    FullScreenBar();

    std::function<void()> onExit;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& exitButton() noexcept { return exit; }

    static constexpr int kWidth = 520;

private:
    juce::TextButton exit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullScreenBar)
};

} // namespace vlm::ui
