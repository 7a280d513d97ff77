#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::ui
{

class GridEditor;

/** The toolbar of a curve lane, placed in its parent's coordinates. This plain form keeps the
    places it is given and draws the snap row's captions; the tool buttons join it later. */
class LaneTools
{
public:
    LaneTools (GridEditor& editor, juce::Component& parent);

    void setMusical (bool musical);
    /** Re-reads the toolbar's state from the lane. */
    void refresh();
    void layOutToolbar (juce::Rectangle<int> area);
    void layOutSnapRow (juce::Rectangle<int> area);
    /** Draws the "Snap" and "Zoom" captions into the parent's graphics. */
    void paintLabels (juce::Graphics& g);

    bool isMusical() const noexcept { return musical; }
    int getRefreshes() const noexcept { return refreshes; }
    juce::Rectangle<int> toolbarArea() const noexcept { return toolbar; }
    juce::Rectangle<int> snapRowArea() const noexcept { return snapRow; }

    /** The toolbar's own UNDO and REDO buttons are shown. */
    bool showHistory = true;

private:
    GridEditor& editor;
    juce::Component& parent;
    juce::Rectangle<int> toolbar, snapRow;
    bool musical = false;
    int refreshes = 0;
};

} // namespace vlm::ui
