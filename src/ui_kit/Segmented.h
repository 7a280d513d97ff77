#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A rounded track of labelled segments, one of them selected; one segment may carry a menu caret
    whose click goes to `onSegmentMenu` instead of selecting. Owns no data: the owner writes the
    members, repaints, and hears of clicks. Message thread only. */
class Segmented : public juce::Component, public juce::SettableTooltipClient
{
public:
    ~Segmented() override;

    juce::StringArray labels;
    int selected = 0;
    std::function<void (int segment)> onChange;
    bool naturalWidths = false;
    float minSegmentWidth = 0.0f;
    int menuSegment = -1;
    std::function<void()> onSegmentMenu;
    bool menuOpen = false;

    /** Rectangle of segment i. */
    juce::Rectangle<float> segment (int i) const;

    /** Width segment i would like: its label's one-line width plus padding, at least minSegmentWidth. */
    float naturalSegment (int i) const;

    /** Segment under a local point, -1 outside the bounds or without labels. */
    int segmentAt (juce::Point<float> p) const;

    /** The caret's hit zone of the menu segment; empty when there is none. */
    juce::Rectangle<float> caretZone() const;

    /** The segment under the mouse (-1 none) and whether the mouse is over the caret. */
    int getHoveredSegment() const { return hoveredSegment; }
    bool isCaretHovered() const { return caretHovered; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;

private:
    bool hasMenuSegment() const { return menuSegment >= 0 && menuSegment < labels.size(); }
    void setHover (int segmentIndex, bool caret);

    int hoveredSegment = -1;
    bool caretHovered = false;
};

} // namespace vlm::ui
