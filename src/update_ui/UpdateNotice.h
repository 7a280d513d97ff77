#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** "Update available" in the main view's header: a warning-coloured text the owner scales to its
    space (0.7 to 1) and sizes with widthAt. A release within 16 px of it calls onClick. Never takes
    keyboard focus. Message thread only. */
class UpdateNotice : public juce::Component
{
public:
    UpdateNotice();

    std::function<void()> onClick;

    /** The text scale the owner sets (0.7 to 1); repaint after changing it. */
    float scale = 1.0f;

    /** The width the notice needs at a text scale: the text's width at 12.5 × scale, rounded up,
        plus 4. */
    int widthAt (float textScale) const;

    /** Where the notice goes in the header space its owner reserves for it. */
    struct Placement
    {
        float scale = 1.0f;          // clamped to 0.7..1
        juce::Rectangle<int> bounds; // widthAt(scale) wide, at the right end, as high as the space
        bool visible = false;
    };

    /** The placement in `space`: with W the space's width less 14, the scale is 1 when W holds the
        notice at 1, else W / widthAt(1) × 0.97; the notice shows only when that scale is at least
        0.7, W holds widthAt(scale) and a newer release is known. Pure but for measuring. */
    Placement placementIn (juce::Rectangle<int> space, bool newerKnown) const;

    /** Applies placementIn: the scale (repainting when it changes), the bounds and the visibility. */
    void placeIn (juce::Rectangle<int> space, bool newerKnown);

    /** The text's font at a scale. */
    static juce::Font fontAt (float textScale);

    bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* text = "Update available";

private:
    bool hovered = false;
};

} // namespace fwk::ui
