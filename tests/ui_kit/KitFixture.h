#pragma once

#include "ui_kit/VlmLookAndFeel.h"

#include <gtest/gtest.h>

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

/** Compares an image with the reference PNG of that name in tests/ui_kit/reference, within a small
    tolerance. With VELMORA_WRITE_REFERENCES=1 it writes the reference instead (and the test
    reports the write as a failure so a rewrite is never silent). */
void expectMatchesReference (const juce::Image& image, const juce::String& name);

/** A dark image of the given size in the menu background colour, to paint on. */
juce::Image panelImage (int width, int height);

} // namespace vlm::test
