/*
 * Compares painted pictures with PNG references from the test data, and single colours with
 * expected ones, within small tolerances. A painter runs into a software image over a plain
 * ground, and the result is compared together with a blank picture of that ground, which proves
 * that the reference has something to see. When the environment variable is 1, the same path
 * writes the reference instead and fails the test. Both kinds of check rest on channelStep, the
 * largest difference in one channel.
 */
#include "KitFixture.h"
#include "support/TestSupport.h"
#include "ui_kit/Theme.h"

#include <cmath>
#include <cstdlib>

namespace vlm::test
{
namespace
{
// Painting into a software image is deterministic on one build; a few levels leave room for a
// rounding change in the framework's rasteriser without letting a faint element change unseen.
constexpr int kChannelTolerance = 6;
constexpr int kProbeTolerance = 2;

juce::File referenceFile (const juce::String& name)
{
    return testDataFolder().getChildFile ("reference").getChildFile (name + ".png");
}

bool rewriting()
{
    return juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_REFERENCES", {}) == "1";
}

/** The largest channel step between two pictures of one size, and how many pixels pass `limit`. */
std::pair<int, int> compare (const juce::Image& a, const juce::Image& b, int limit)
{
    // A step equal to the limit still passes: steps of 0, 6 and 9 with a limit of 6 give { 9, 1 }.
    // Sizes are not checked here, so the caller must have made sure that b is as large as a.
    int worst = 0, beyond = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const int step = channelStep (a.getPixelAt (x, y), b.getPixelAt (x, y));
            worst = std::max (worst, step);
            beyond += step > limit ? 1 : 0;
        }
    return { worst, beyond };
}
} // namespace

int channelStep (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
}

void expectMatchesReference (const juce::Image& image, const juce::String& name, const juce::Image& blank)
{
    ASSERT_EQ (blank.getWidth(), image.getWidth()) << name;
    ASSERT_EQ (blank.getHeight(), image.getHeight()) << name;
    const auto file = referenceFile (name);
    if (rewriting())
    {
        file.getParentDirectory().createDirectory();
        // juce::FileOutputStream continues at the end of an existing file, so without this the new
        // picture would be appended to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        ASSERT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
        // A run that rewrites has compared nothing and must not pass; the failure also names the
        // file written.
        ADD_FAILURE() << "wrote reference " << file.getFullPathName();
        return;
    }

    const auto reference = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reference.isValid()) << "no reference " << file.getFullPathName();
    ASSERT_EQ (reference.getWidth(), image.getWidth()) << name;
    ASSERT_EQ (reference.getHeight(), image.getHeight()) << name;

    // If the reference were as plain as the blank, a painter that draws nothing would match it. At
    // least one pixel must therefore differ from the ground by more than the tolerance.
    const auto [blankWorst, blankPixels] = compare (reference, blank, kChannelTolerance);
    EXPECT_GT (blankWorst, kChannelTolerance) << name << ": the reference shows nothing the comparison could see";

    const auto [worst, different] = compare (image, reference, kChannelTolerance);
    EXPECT_EQ (different, 0) << name << ": " << different << " pixels differ (largest step " << worst << ")";
}

void expectMatchesReference (const juce::Image& image, const juce::String& name)
{
    expectMatchesReference (image, name, panelImage (image.getWidth(), image.getHeight()));
}

void expectPicturesAtBothScales (const juce::String& name, int w, int h,
                                 const std::function<void (juce::Graphics&)>& painter, juce::Colour ground)
{
    for (int scale : { 1, 2 })
    {
        const auto s = (float) scale;
        // The empty painter yields the same ground at the same size. A picture of 100 by 40
        // becomes 200 by 80 at scale 2, stored under the name ending in "@2x".
        expectMatchesReference (paintScaled (w, h, s, painter, ground), name + "@" + juce::String (scale) + "x",
                                paintScaled (w, h, s, [] (auto&) {}, ground));
    }
}

juce::Image panelImage (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (fwk::ui::theme::current()->panelBackground);
    return image;
}

juce::Image paintScaled (int w, int h, float scale, const std::function<void (juce::Graphics&)>& painter,
                         juce::Colour ground)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (w) * scale),
                       juce::roundToInt (static_cast<float> (h) * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (ground);
    // Must come before the painter, which then draws in units of w by h whatever the scale.
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g);
    return image;
}

juce::Colour blended (juce::Colour background, juce::Colour c, float alphaFactor)
{
    // An opaque c with a factor of 0.25 moves a channel from 100 a quarter of the way to 200,
    // giving 125. The result keeps the background's alpha, so the mix suits an opaque background.
    const float a = c.getFloatAlpha() * alphaFactor;
    const auto mix = [a] (juce::uint8 under, juce::uint8 over)
    { return static_cast<juce::uint8> (std::lround (under + (over - under) * a)); };
    return juce::Colour (mix (background.getRed(), c.getRed()), mix (background.getGreen(), c.getGreen()),
                         mix (background.getBlue(), c.getBlue()), background.getAlpha());
}

void expectColourNear (juce::Colour actual, juce::Colour expected, const juce::String& what)
{
    EXPECT_LE (channelStep (actual, expected), kProbeTolerance)
        << what << ": " << actual.toDisplayString (true) << " where " << expected.toDisplayString (true)
        << " was expected";
}

} // namespace vlm::test
