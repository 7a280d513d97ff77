#pragma once

#include "browser/PresetBrowser.h"

namespace fwk::ui
{

/** One visible line of the browser's list: a bank header or an entry, made and reused by the
    list. Its hit areas are set by its last paint and used by its mouse handling until the next.
    Message thread only. */
class PresetBrowser::RowComponent : public juce::Component
{
public:
    explicit RowComponent (PresetBrowser& browser);
    ~RowComponent() override;

    PresetBrowser& owner;
    int row = -1; // index into owner.items

    bool hover = false, overDelete = false, overMove = false, overHeaderAction = false;
    juce::Rectangle<float> starArea, deleteArea, moveArea, headerActionArea;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static void drawChevron (juce::Graphics& g, juce::Rectangle<float> area, bool folded, float scale);
    static void drawMoreIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale);
    static void drawExportIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale);
    static void drawStar (juce::Graphics& g, juce::Rectangle<float> area, bool filled, float scale);
    static void drawMoveIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale);

private:
    void track (juce::Point<float> position);
    void paintHeader (juce::Graphics& g, const Item& item, float s);
    void paintEntry (juce::Graphics& g, const Row& entry, float s);
};

} // namespace fwk::ui
