#include "KitFixture.h"
#include "support/TestSupport.h"
#include "ui_kit/Theme.h"

#include <cstdlib>

namespace vlm::test
{
namespace
{
// Font rasterisation may differ by a few levels between builds; a pixel counts as different only
// past this per-channel step, and a picture may hold a handful of such pixels.
constexpr int kChannelTolerance = 24;
constexpr double kDifferentShare = 0.002;

juce::File referenceFile (const juce::String& name)
{
    return testDataFolder().getChildFile ("reference").getChildFile (name + ".png");
}

bool rewriting()
{
    return juce::SystemStats::getEnvironmentVariable ("VELMORA_WRITE_REFERENCES", {}) == "1";
}
} // namespace

void expectMatchesReference (const juce::Image& image, const juce::String& name)
{
    const auto file = referenceFile (name);
    if (rewriting())
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        ASSERT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
        ADD_FAILURE() << "wrote reference " << file.getFullPathName();
        return;
    }

    const auto reference = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reference.isValid()) << "no reference " << file.getFullPathName();
    ASSERT_EQ (reference.getWidth(), image.getWidth()) << name;
    ASSERT_EQ (reference.getHeight(), image.getHeight()) << name;

    int different = 0, worst = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = image.getPixelAt (x, y), b = reference.getPixelAt (x, y);
            const int step =
                std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                            std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
            worst = std::max (worst, step);
            if (step > kChannelTolerance)
                ++different;
        }
    const auto allowed = static_cast<int> (kDifferentShare * image.getWidth() * image.getHeight());
    EXPECT_LE (different, allowed) << name << ": " << different << " pixels differ (largest step " << worst << ")";
}

juce::Image panelImage (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (fwk::ui::theme::current()->panelBackground);
    return image;
}

} // namespace vlm::test
