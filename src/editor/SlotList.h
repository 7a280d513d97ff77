#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace vlm::ui
{

/** The component that holds the slot rows and paints over them the pictures of carried slots (the
    ghost) and the line where they would land. The view writes the public members directly or
    through setGhost, moveGhost and clearGhost, which also repaint. Message thread only. */
class SlotList : public juce::Component
{
public:
    static constexpr int kPictureHeight = 30;
    static constexpr int kMoreBandHeight = 18;

    /** A key while the list has the focus; unset or false: not handled. */
    std::function<bool (const juce::KeyPress&)> onKey;
    /** The list gained or lost the keyboard focus. */
    std::function<void()> onFocusChange;

    int dropLineY = 0;
    bool showDropLine = false;
    std::vector<juce::Image> ghostImages;
    int moreCount = 0; // carried slots not pictured
    int ghostY = 0;    // the ghost's top in list coordinates

    SlotList();

    /** Replaces the pictures and the count of slots not pictured; repaints the whole list. */
    void setGhost (std::vector<juce::Image> images, int more);
    /** Moves the ghost's top to y, repainting only the strip it leaves and enters. */
    void moveGhost (int y);
    /** Drops the ghost, repainting where it was. */
    void clearGhost();

    /** The ghost's rectangle for the current pictures and top (empty without pictures). */
    juce::Rectangle<int> ghostArea() const;
    /** The drop line's rectangle for the current dropLineY. */
    juce::Rectangle<int> dropLineArea() const;

    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    void paintGhost (juce::Graphics& g) const;
    void paintDropLine (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotList)
};

} // namespace vlm::ui
