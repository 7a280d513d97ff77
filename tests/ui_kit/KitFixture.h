#pragma once

#include "ui_kit/VlmLookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>

namespace vlm::test
{

/** Makes the product look the framework's default for the test, so that the kit's family names
    resolve to the embedded Inter faces, and forgets faces resolved before. */
class ProductLook : public ::testing::Test
{
protected:
    ProductLook()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
    }

    ~ProductLook() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    vlm::ui::VlmLookAndFeel look;
};

/** Largest difference of two colours in any channel, alpha included. */
int channelStep (juce::Colour a, juce::Colour b);

/** Compares an image with the reference PNG of that name in tests/ui_kit/reference: no pixel may
    differ by more than a few levels in any channel. The reference must itself differ from `blank`
    (what the picture was painted on) by more than that, so that a picture of nothing never passes.
    With VELMORA_WRITE_REFERENCES=1 it writes the reference instead (and the test reports the write
    as a failure so a rewrite is never silent). */
void expectMatchesReference (const juce::Image& image, const juce::String& name, const juce::Image& blank);

/** The same on the panel background (panelImage of the image's size). */
void expectMatchesReference (const juce::Image& image, const juce::String& name);

/** Paints w by h units on `ground` at scales 1 and 2 and compares each picture with the reference
    name + "@1x" or "@2x", against a blank of the same ground. */
void expectPicturesAtBothScales (const juce::String& name, int w, int h,
                                 const std::function<void (juce::Graphics&)>& painter, juce::Colour ground);

/** A dark image of the given size in the menu background colour, to paint on. */
juce::Image panelImage (int width, int height);

/** A picture of w by h units at a display scale: an image of the scaled size filled with `ground`,
    painted through a scaling transform. */
juce::Image paintScaled (int w, int h, float scale, const std::function<void (juce::Graphics&)>& painter,
                         juce::Colour ground);

/** The colour c laid over `background` at c's alpha times `alphaFactor`, each channel rounded: the
    colour a faint element must show on that background. */
juce::Colour blended (juce::Colour background, juce::Colour c, float alphaFactor = 1.0f);

/** Expects the pixel within two levels per channel of `expected`. */
void expectColourNear (juce::Colour actual, juce::Colour expected, const juce::String& what);

} // namespace vlm::test
