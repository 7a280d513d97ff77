/*
 * Draws soft elliptical shadows from cached images so that repaints avoid the blur. A request is
 * checked, hashed into a key and looked up; on a miss the ellipse is drawn into a mask, blurred,
 * tinted and stored. Image building and placement share the same whole-pixel origin and margin, so
 * a change to one must be made in the other.
 */
#include "ui_kit/KeptShadow.h"

#include "ui_kit/BoxBlur.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
constexpr int kCacheTimeoutMs = 20000;
// Shadows are always made in the software image type; the key keeps a constant in its place.
constexpr juce::uint64 kSoftwareImageTypeTerm = 1;

// Keeps NaN, infinite, empty and very distant rectangles away from the integer casts and image
// sizes below.
bool drawable (juce::Rectangle<float> r, int radius)
{
    return radius >= 1 && r.isFinite() && r.getWidth() > 0.0f && r.getHeight() > 0.0f &&
           std::abs (r.getRight()) < 1.0e6f && std::abs (r.getBottom()) < 1.0e6f && radius < 4096;
}

// The image starts radius + 1 pixels before the floored corner: x 10.4 with radius 8 and no offset
// gives 1. The ellipse is then drawn at 9.4 inside the image, which keeps its fraction of a pixel.
juce::Point<int> placement (juce::Rectangle<float> r, int radius, juce::Point<int> offset)
{
    return { static_cast<int> (std::floor (r.getX())) + offset.x - radius - 1,
             static_cast<int> (std::floor (r.getY())) + offset.y - radius - 1 };
}

juce::uint64 in256ths (float v)
{
    // Goes through a signed integer first, so a negative value wraps in a defined way.
    return static_cast<juce::uint64> (static_cast<juce::int64> (std::llround (v * 256.0f)));
}
} // namespace

juce::int64 keptShadowKey (juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset)
{
    const auto at = placement (r, radius, offset).toFloat();
    juce::uint64 h = 0x667471d5c6aa6ull;
    const auto mix = [&h] (juce::uint64 v) { h = (h ^ v) * 1000003ull; };
    // Position enters relative to the image's origin, so moving by whole pixels finds the same
    // image: with radius 8 and no offset, x 10.25 and x 50.25 both give 9.25, or 2368. Differences
    // too small to change the rounded 256ths share an image too.
    mix (in256ths (r.getX() - at.x));
    mix (in256ths (r.getY() - at.y));
    mix (in256ths (r.getWidth()));
    mix (in256ths (r.getHeight()));
    mix (static_cast<juce::uint64> (radius));
    mix (static_cast<juce::uint64> (static_cast<juce::int64> (offset.x)));
    mix (static_cast<juce::uint64> (static_cast<juce::int64> (offset.y)));
    mix (kSoftwareImageTypeTerm);
    mix (c.getARGB());
    return static_cast<juce::int64> (h);
}

juce::Image keptShadowImage (juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset)
{
    if (! drawable (r, radius))
        return {};
    const auto key = keptShadowKey (r, c, radius, offset);
    if (auto kept = juce::ImageCache::getFromHashCode (key); kept.isValid())
        return kept;

    const int x0 = static_cast<int> (std::floor (r.getX())), y0 = static_cast<int> (std::floor (r.getY()));
    // Leaves radius + 1 pixels on both sides for the blur. An ellipse from 10.4 to 52.4 with
    // radius 8 needs 53 - 10 + 18 = 61.
    const int w = std::max (0, static_cast<int> (std::ceil (r.getRight())) - x0 + 2 * radius + 2);
    const int h = std::max (0, static_cast<int> (std::ceil (r.getBottom())) - y0 + 2 * radius + 2);
    if (w == 0 || h == 0)
        return {};

    // Starts cleared, since the blur reads the pixels around the ellipse as well. The scopes end
    // each drawing context or pixel access before the next one uses the image.
    juce::Image mask (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillEllipse (r.translated (static_cast<float> (-(x0 - radius - 1)), static_cast<float> (-(y0 - radius - 1))));
    }
    {
        juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readWrite);
        boxBlurSingleChannel (pixels.data, w, h, pixels.lineStride, pixels.pixelStride, radius);
    }
    juce::Image shadow (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (shadow);
        g.setColour (c);
        // The last argument paints the current colour through the mask, so the colour's own alpha
        // scales the blurred coverage.
        g.drawImageAt (mask, 0, 0, true);
    }
    // This timeout applies to the whole image cache, not just to shadows.
    juce::ImageCache::setCacheTimeout (kCacheTimeoutMs);
    juce::ImageCache::addImageToCache (shadow, key);
    return shadow;
}

void drawKeptShadow (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset)
{
    const auto image = keptShadowImage (r, c, radius, offset);
    if (! image.isValid())
        return;
    const auto at = placement (r, radius, offset);
    const juce::Graphics::ScopedSaveState saved (g);
    // The colour's alpha is already in the image, so the context's opacity must not reduce it
    // again. The saved state restores the caller's opacity afterwards.
    g.setOpacity (1.0f);
    g.drawImageAt (image, at.x, at.y);
}

} // namespace fwk::ui
