// Faint elements checked pixel by pixel against their palette colour blended at its alpha: a
// reference picture written by the code pins a regression, only these numbers pin the look. Each
// probe sits where the element covers whole pixels.

#include "KitFixture.h"
#include "ThreeTapKernel.h"
#include "ui_kit/Glow.h"
#include "ui_kit/KeptShadow.h"
#include "ui_kit/PowerDot.h"
#include "ui_kit/Theme.h"

#include <cmath>
#include <functional>

using vlm::test::blended;
using vlm::test::expectColourNear;

namespace
{
class FaintColours : public vlm::test::ProductLook
{
protected:
    static juce::Image paint (int w, int h, float scale, const std::function<void (juce::Graphics&)>& painter,
                              juce::Colour ground = fwk::ui::theme::current()->panelBackground)
    {
        return vlm::test::paintScaled (w, h, scale, painter, ground);
    }

    std::shared_ptr<const fwk::ui::theme::Theme> theme = fwk::ui::theme::current();
};

/** The alpha factor of a round glow at distance d from its centre: 0.23 inside the radius, then
    0.23 * (1 - k / 5)^2 at radius + k * spread / 5 for k = 0 to 4, to nothing at radius + spread,
    straight between the stops. */
float pointGlowFactor (float d, float radius, float spread)
{
    if (d <= radius)
        return 0.23f;
    for (int k = 0; k < 5; ++k)
    {
        const float from = radius + static_cast<float> (k) * 0.2f * spread, to = from + 0.2f * spread;
        if (d <= to)
        {
            const auto at = [] (int j)
            { return j >= 5 ? 0.0f : 0.23f * std::pow (1.0f - static_cast<float> (j) / 5.0f, 2.0f); };
            return at (k) + (at (k + 1) - at (k)) * (d - from) / (to - from);
        }
    }
    return 0.0f;
}

struct ShownDot : fwk::ui::PowerDot
{
    using fwk::ui::PowerDot::paintButton;
};
} // namespace

TEST_F (FaintColours, MenuHighlightSeparatorAndOutline)
{
    const auto panel = theme->panelBackground;
    for (float scale : { 1.0f, 2.0f })
    {
        const auto s = juce::String (scale) + "x ";
        // A highlighted item's fill, above and below its text.
        const auto lit = paint (220, 26, scale,
                                [&] (auto& g)
                                {
                                    look.drawPopupMenuItem (g, { 0, 0, 220, 26 }, false, true, true, false, false,
                                                            "Highlighted", {}, nullptr, nullptr);
                                });
        for (auto [x, y] : { std::pair (100, 2), std::pair (100, 24), std::pair (200, 13) })
            expectColourNear (lit.getPixelAt (juce::roundToInt (x * scale), juce::roundToInt (y * scale)),
                              blended (panel, theme->menuHighlight), s + "highlight fill");

        // A separator: one unit high on the row below the item's centre.
        const auto separator = paint (220, 11, scale,
                                      [&] (auto& g) {
                                          look.drawPopupMenuItem (g, { 0, 0, 220, 11 }, true, true, false, false, false,
                                                                  {}, {}, nullptr, nullptr);
                                      });
        for (int x : { 20, 110, 200 })
            expectColourNear (separator.getPixelAt (juce::roundToInt (x * scale), juce::roundToInt (5 * scale)),
                              blended (panel, theme->hoverWash), s + "separator");
        expectColourNear (separator.getPixelAt (juce::roundToInt (110 * scale), juce::roundToInt (3 * scale)), panel,
                          s + "beside the separator");

        // The menu's outline, one unit along its edges over black, and its fill inside.
        const auto background = paint (
            220, 60, scale, [&] (auto& g) { look.drawPopupMenuBackground (g, 220, 60); }, juce::Colours::black);
        const int last = background.getWidth() - 1;
        for (auto [x, y] : { std::pair (0, 30), std::pair (last, 30), std::pair (110, 0),
                             std::pair (110, background.getHeight() - 1) })
            expectColourNear (background.getPixelAt (x, y), theme->scrollThumb, s + "menu outline");
        expectColourNear (background.getPixelAt (juce::roundToInt (110 * scale), juce::roundToInt (30 * scale)), panel,
                          s + "menu fill");
    }
}

TEST_F (FaintColours, ScrollArrowChevronIsTheFaintText)
{
    // The chevron's apex, stroked 1.56 wide, covers whole device pixels at scale 2.
    const auto up = paint (220, 24, 2.0f, [&] (auto& g) { look.drawPopupMenuUpDownArrow (g, 220, 24, true); });
    expectColourNear (up.getPixelAt (219, 20), theme->textFaint, "up arrow apex");
    expectColourNear (up.getPixelAt (220, 20), theme->textFaint, "up arrow apex");
}

TEST_F (FaintColours, GlowsAtTheirCentreAndEdges)
{
    const auto panel = theme->panelBackground;
    const auto glow = theme->glow;

    // Round a point: flat 0.23 within the radius, then the stops.
    const auto point =
        paint (60, 60, 2.0f, [&] (auto& g) { fwk::ui::drawGlow (g, juce::Point<float> (30, 30), 4.5f, 12.0f, glow); });
    for (int dx : { 0, 4, 12, 18, 24, 30, 36 })
    {
        const float d = std::hypot ((60.5f + static_cast<float> (dx) - 60.0f) / 2.0f, 0.25f);
        expectColourNear (point.getPixelAt (60 + dx, 60), blended (panel, glow, pointGlowFactor (d, 4.5f, 12.0f)),
                          "point glow " + juce::String (d) + " from its centre");
    }

    // Round a rectangle, at scale 2 each of the 16 rings of an 8-unit spread covers one device
    // column beside the right edge (x = 55 units, 110 px) at the rectangle's middle row.
    const auto rectangle =
        paint (80, 60, 2.0f,
               [&] (auto& g) { fwk::ui::drawGlow (g, juce::Rectangle<float> (25, 20, 30, 20), 4.0f, 8.0f, glow); });
    for (int ring : { 0, 4, 8, 12 })
    {
        const float factor = 0.23f * std::pow (1.0f - (static_cast<float> (ring) + 0.5f) / 16.0f, 2.0f);
        expectColourNear (rectangle.getPixelAt (110 + ring, 60), blended (panel, glow, factor),
                          "rectangle glow ring " + juce::String (ring));
    }
    expectColourNear (rectangle.getPixelAt (127, 60), panel, "beyond the spread");
    expectColourNear (rectangle.getPixelAt (80, 60), panel, "inside the rectangle");
}

TEST_F (FaintColours, PowerDotGlowsRoundItsAccentFill)
{
    // In a 20 by 20 button the dot's centre is (10.5, 10.5): radius 4.5, spread 6, so the glow
    // reaches 10.5 units out. At scale 2 the centre is device (21, 21).
    ShownDot dot;
    dot.setSize (20, 20);
    dot.setToggleState (true, juce::dontSendNotification);
    const auto image = paint (20, 20, 2.0f, [&] (auto& g) { dot.paintButton (g, false, false); });
    expectColourNear (image.getPixelAt (21, 21), theme->accent, "dot fill");
    for (int dx : { 10, 12, 14, 16 })
    {
        const float d = std::hypot ((21.5f + static_cast<float> (dx) - 21.0f) / 2.0f, 0.25f);
        expectColourNear (image.getPixelAt (21 + dx, 21),
                          blended (theme->panelBackground, theme->glow, pointGlowFactor (d, 4.5f, 6.0f)),
                          "power dot glow " + juce::String (d) + " from its centre");
    }
}

TEST_F (FaintColours, KeptShadowIsAtItsColourWhereTheMaskIsWhole)
{
    // A 30-unit ellipse blurred with radius 6 keeps a solid middle: there the shadow shows its
    // colour at its full alpha, and nowhere darker.
    for (float scale : { 1.0f, 2.0f })
    {
        const auto image =
            paint (60, 56, scale,
                   [&] (auto& g) {
                       fwk::ui::drawKeptShadow (g, { 10.25f, 8.0f, 30.0f, 30.0f }, theme->shadow, 6, { 0, 2 });
                   });
        juce::Colour darkest = theme->panelBackground;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < darkest.getBrightness())
                    darkest = image.getPixelAt (x, y);
        const auto expected = blended (theme->panelBackground, theme->shadow);
        expectColourNear (darkest, expected, juce::String (scale) + "x darkest shadow pixel");
        expectColourNear (image.getPixelAt (juce::roundToInt (25.25f * scale), juce::roundToInt (25.0f * scale)),
                          expected, juce::String (scale) + "x shadow's middle");
    }
}

TEST_F (FaintColours, AKnobsKeptShadowFadesAsTheFrameworksBlurOfItsEllipse)
{
    // The knob's shadow at scale 1: a 42-unit face at a quarter-pixel position, radius 8, 3 down.
    // Expected: the white ellipse in a one-channel mask, blurred by the framework's kernel as
    // written out in the tests, shown in the shadow colour; its alpha is the mask's times 0x73.
    const juce::Rectangle<float> face (10.25f, 8.5f, 42.0f, 42.0f);
    const int radius = 8;
    const auto image = fwk::ui::keptShadowImage (face, theme->shadow, radius, { 0, 3 });
    ASSERT_TRUE (image.isValid());
    const int w = image.getWidth(), h = image.getHeight();
    ASSERT_EQ (w, 53 - 10 + 2 * radius + 2);

    juce::Image mask (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillEllipse (face.translated (static_cast<float> (radius + 1 - 10), static_cast<float> (radius + 1 - 8)));
    }
    std::vector<uint8_t> levels (static_cast<size_t> (w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            levels[static_cast<size_t> (y * w + x)] = mask.getPixelAt (x, y).getAlpha();
    const auto expected = vlm::test::kernelImage (levels, w, h, radius);

    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int want =
                juce::roundToInt (expected[static_cast<size_t> (y * w + x)] * theme->shadow.getFloatAlpha());
            worst = std::max (worst, std::abs (image.getPixelAt (x, y).getAlpha() - want));
        }
    EXPECT_LE (worst, 2);
}
