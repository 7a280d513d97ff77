#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** The scrolling window over the slot list: a thin vertical scroll bar only, and neither it nor
    its bar takes the keyboard focus. Keys that belong to another copy's window are left alone.
    Message thread only. */
class SlotViewport : public juce::Viewport
{
public:
    static constexpr int kScrollBarThickness = 8;

    /** Whether the key being handled came from a native window other than this view's (several
        copies' windows may be open). Unset: never (no native window is reported on Linux). */
    std::function<bool()> keyFromOtherWindow;

    SlotViewport();

    /** Re-reads the scroll bar's colours from the palette. */
    void takeColours();

    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotViewport)
};

} // namespace vlm::ui
