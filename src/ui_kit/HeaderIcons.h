#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The header bar's icons, each a drawable on a square of its natural size, in the colour given
    (written into the icon data as #rrggbb). Message thread only. */
namespace fwk::ui::icons
{

/** The maker's logo: piano keys on a teal rounded square, natural size 64. */
std::unique_ptr<juce::Drawable> logo();

/** Curved arrows back and forward, natural size 14. */
std::unique_ptr<juce::Drawable> undo (juce::Colour c);
std::unique_ptr<juce::Drawable> redo (juce::Colour c);

/** A die showing five, natural size 16. */
std::unique_ptr<juce::Drawable> die (juce::Colour c);

/** A floppy disc, natural size 16. */
std::unique_ptr<juce::Drawable> floppy (juce::Colour c);

/** An eight-tooth gear (filled, even-odd), natural size 16. */
std::unique_ptr<juce::Drawable> gear (juce::Colour c);

/** The path-drawn cog: a disc with eight rounded teeth and a hole, natural size 16. */
std::unique_ptr<juce::Drawable> pathCog (juce::Colour c);

/** Draws a drawable of natural size `natural` scaled to `size` and centred in r. Skips a null one. */
void draw (juce::Graphics& g, const juce::Drawable* icon, float natural, float size, juce::Rectangle<float> r,
           float opacity);

} // namespace fwk::ui::icons
