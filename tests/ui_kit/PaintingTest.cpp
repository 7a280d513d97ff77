/*
 * Paints the kit's menus, glows, shadows, dots, knobs and texts into images and checks them in two
 * ways. Most drawings go through pictures(), which renders them at display scales 1 and 2 and
 * compares each result with a stored reference. Where a rule can be put in numbers, such as the
 * ends of a line or an input that must draw nothing, a test reads single pixels instead. Drawing
 * goes straight to an image through a painter function, so no window is opened; the product's look
 * comes from the ProductLook base.
 */
#include "KitFixture.h"
#include "ui_kit/Glow.h"
#include "ui_kit/KeptShadow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/PowerDot.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

#include <array>
#include <functional>

using vlm::test::expectMatchesReference;
using vlm::test::panelImage;

namespace
{
class Painting : public vlm::test::ProductLook
{
protected:
    using Painter = std::function<void (juce::Graphics&)>;

    // The default ground is worked out at each call, so it follows the theme that is current at
    // that moment. Width and height are in units before scaling.
    static juce::Image paint (int w, int h, const Painter& painter, float scale = 1.0f,
                              juce::Colour ground = fwk::ui::theme::current()->panelBackground)
    {
        return vlm::test::paintScaled (w, h, scale, painter, ground);
    }

    /** Paints the picture at display scales 1 and 2 and compares each with its reference
        ("name@1x", "name@2x"), each reference guarded against the bare ground. Returns both. */
    static std::array<juce::Image, 2> pictures (const juce::String& name, int w, int h, const Painter& painter,
                                                juce::Colour ground = fwk::ui::theme::current()->panelBackground)
    {
        std::array<juce::Image, 2> made;
        for (int scale : { 1, 2 })
        {
            // Scale 1 lands in slot 0 and scale 2 in slot 1, so the array size and the list of
            // scales have to change together.
            auto& image = made[static_cast<size_t> (scale - 1)];
            image = paint (w, h, painter, static_cast<float> (scale), ground);
            // The third picture has the same size, scale and ground but an empty painter. Against
            // it a reference that shows nothing but ground can be told apart from a real one.
            expectMatchesReference (image, name + "@" + juce::String (scale) + "x",
                                    paint (
                                        w, h, [] (auto&) {}, static_cast<float> (scale), ground));
        }
        return made;
    }
};

// Makes paintButton callable from the tests, so a hovered dot can be painted without a mouse over
// it.
struct ShownDot : fwk::ui::PowerDot
{
    using fwk::ui::PowerDot::paintButton;
};
} // namespace

TEST_F (Painting, PopupMenuItemsAtTheProductScale)
{
    const juce::Colour pink (0xfff472b6u);
    // The five flags after the area are, in JUCE's order: separator, active, highlighted, ticked,
    // has a sub-menu. Then come the text, the shortcut text, the icon and the item's own text
    // colour, where null means none. The heights 26, 11 and 20 are those the look reports for
    // items, separators and headers at scale 1.2.
    const struct
    {
        const char* name;
        int height;
        std::function<void (vlm::ui::VlmLookAndFeel&, juce::Graphics&, juce::Rectangle<int>)> draw;
    } cases[] = {
        { "menu-item-plain", 26,
          [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, false, false, false, "Plain item", {}, nullptr, nullptr); } },
        { "menu-item-ticked", 26,
          [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, false, true, false, "Ticked item", {}, nullptr, nullptr); } },
        { "menu-item-submenu", 26,
          [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, false, false, true, "Console", "Yamaha CL", nullptr, nullptr); } },
        { "menu-item-shortcut", 26,
          [] (auto& lf, auto& g, auto r) {
              lf.drawPopupMenuItem (g, r, false, true, false, false, false, "Undo Add Slot", "Ctrl+Z", nullptr,
                                    nullptr);
          } },
        { "menu-item-disabled", 26,
          [] (auto& lf, auto& g, auto r) {
              // Inactive, highlighted and ticked at once, so the picture fixes how a disabled item
              // looks with the pointer on it.
              lf.drawPopupMenuItem (g, r, false, false, true, true, false, "Disabled item", "Ctrl+D", nullptr, nullptr);
          } },
        { "menu-item-highlighted", 26,
          [] (auto& lf, auto& g, auto r) {
              // Highlight, tick, sub-menu and shortcut are set together, which shows how they
              // share one row.
              lf.drawPopupMenuItem (g, r, false, true, true, true, true, "Highlighted item", "Ctrl+H", nullptr,
                                    nullptr);
          } },
        { "menu-item-coloured", 26,
          [pink] (auto& lf, auto& g, auto r) {
              // The colour is passed by address. It points at the copy inside the lambda, which
              // lives as long as the table of cases.
              lf.drawPopupMenuItem (g, r, false, true, true, false, false, "Coloured item", "Ctrl+C", nullptr, &pink);
          } },
        { "menu-item-cut", 26,
          [] (auto& lf, auto& g, auto r)
          {
              // The text is wider than the 220 units of the row and there is a shortcut as well,
              // so it has to be cut.
              lf.drawPopupMenuItem (g, r, false, true, false, false, false,
                                    "An item whose text is far too long for the menu", "Ctrl+L", nullptr, nullptr);
          } },
        { "menu-separator", 11,
          [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, true, true, false, false, false, {}, {}, nullptr, nullptr); } },
        { "menu-header", 20,
          [] (auto& lf, auto& g, auto r) { lf.drawPopupMenuSectionHeader (g, r, "Section header"); } },
        { "menu-scroll-up", 24,
          [] (auto& lf, auto& g, auto r) { lf.drawPopupMenuUpDownArrow (g, r.getWidth(), r.getHeight(), true); } },
        { "menu-scroll-down", 24,
          [] (auto& lf, auto& g, auto r) { lf.drawPopupMenuUpDownArrow (g, r.getWidth(), r.getHeight(), false); } },
        { "menu-background", 60,
          [] (auto& lf, auto& g, auto r) { lf.drawPopupMenuBackground (g, r.getWidth(), r.getHeight()); } },
    };
    for (const auto& c : cases)
        pictures (
            c.name, 220, c.height,
            [&] (juce::Graphics& g) {
                c.draw (look, g, { 0, 0, 220, c.height });
            },
            // The background is drawn on black, as a menu window is cleared before it paints.
            juce::String (c.name) == "menu-background" ? juce::Colours::black
                                                       : fwk::ui::theme::current()->panelBackground);
}

TEST_F (Painting, AWholeMenuAsItsWindowDrawsIt)
{
    // The items of a product menu at the product scale, stacked as the menu window lays them out:
    // a border of 6 above and below, every item as wide as the window.
    const int width = 220;
    const struct
    {
        int height;
        std::function<void (vlm::ui::VlmLookAndFeel&, juce::Graphics&, juce::Rectangle<int>)> draw;
    } items[] = {
        { 20, [] (auto& lf, auto& g, auto r) { lf.drawPopupMenuSectionHeader (g, r, "Output"); } },
        { 26, [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, false, true, false, "Strip", {}, nullptr, nullptr); } },
        { 26, [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, true, false, false, "Velmora port", {}, nullptr, nullptr); } },
        { 11, [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, true, true, false, false, false, {}, {}, nullptr, nullptr); } },
        { 26, [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, true, false, false, true, "Console", {}, nullptr, nullptr); } },
        { 26, [] (auto& lf, auto& g, auto r)
          { lf.drawPopupMenuItem (g, r, false, false, false, false, false, "Undo", "Ctrl+Z", nullptr, nullptr); } },
    };
    // The border counts twice, and the rows add 20 + 26 + 26 + 11 + 26 + 26 = 135, which makes
    // 147.
    int height = 2 * 6;
    for (const auto& item : items)
        height += item.height;
    pictures (
        "menu", width, height,
        [&] (juce::Graphics& g)
        {
            // The background covers the whole picture, so it has to be painted before the rows.
            look.drawPopupMenuBackground (g, width, height);
            int y = 6;
            for (const auto& item : items)
            {
                // setOrigin moves relative to the current origin and clips only ever shrink.
                // Without restoring the state after each row, the offsets would add up (6, then 6
                // + 26) and the second row would be clipped away.
                const juce::Graphics::ScopedSaveState saved (g);
                g.setOrigin ({ 0, y });
                // Keeps a row from painting over its neighbours, as a component's own bounds would
                // in the real window.
                g.reduceClipRegion (0, 0, width, item.height);
                item.draw (look, g, { 0, 0, width, item.height });
                y += item.height;
            }
        },
        juce::Colours::black);
}

TEST_F (Painting, SeparatorLineIsInsetFromTheItemEnds)
{
    const auto image = paint (
        100, 11,
        [&] (juce::Graphics& g) {
            look.drawPopupMenuItem (g, { 0, 0, 100, 11 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        });
    const auto background = fwk::ui::theme::current()->panelBackground;
    // The line runs from 6 + 9.6 = 15.6 to 100 - 15.6 = 84.4 on the row at 5.5 - 0.5 = 5.
    EXPECT_EQ (image.getPixelAt (10, 5), background);
    EXPECT_NE (image.getPixelAt (50, 5), background);
    // The line fills the row from 5 to 6 exactly. Rows 4 and 6 must stay untouched; a shift by
    // half a unit would spread the line over two rows and tint one of them.
    EXPECT_EQ (image.getPixelAt (50, 4), background);
    EXPECT_EQ (image.getPixelAt (50, 6), background);
    EXPECT_EQ (image.getPixelAt (90, 5), background);
}

TEST_F (Painting, GlowsRoundARectangleAndAPoint)
{
    const auto glow = fwk::ui::theme::current()->glow;
    // The rectangle leaves 25 units free at the sides and 20 above and below, so a spread of 8 is
    // not cut off by the picture's edge. The point glow below has the same kind of room.
    pictures ("glow-rectangle", 80, 60,
              [&] (auto& g)
              { fwk::ui::drawGlow (g, juce::Rectangle<float> (25.0f, 20.0f, 30.0f, 20.0f), 4.0f, 8.0f, glow); });
    pictures ("glow-point", 60, 60,
              [&] (auto& g) { fwk::ui::drawGlow (g, juce::Point<float> (30.0f, 30.0f), 4.5f, 12.0f, glow); });

    // Empty glows draw nothing.
    const auto untouched = panelImage (40, 40);
    const auto empty = paint (40, 40,
                              [&] (auto& g)
                              {
                                  // Each call has one input that leaves nothing to draw: no
                                  // spread, no width, a spread that is not a number, a radius of
                                  // -5 that a spread of 4 cannot bring above zero, and a negative
                                  // spread. The third needs care in drawGlow, because a check such
                                  // as spread <= 0 is false for NaN and would let it through.
                                  fwk::ui::drawGlow (g, juce::Rectangle<float> (5, 5, 10, 10), 2.0f, 0.0f, glow);
                                  fwk::ui::drawGlow (g, juce::Rectangle<float> (5, 5, 0, 10), 2.0f, 3.0f, glow);
                                  fwk::ui::drawGlow (g, juce::Rectangle<float> (5, 5, 10, 10), 2.0f,
                                                     std::numeric_limits<float>::quiet_NaN(), glow);
                                  fwk::ui::drawGlow (g, juce::Point<float> (20, 20), -5.0f, 4.0f, glow);
                                  fwk::ui::drawGlow (g, juce::Point<float> (20, 20), 3.0f, -1.0f, glow);
                              });
    // Pixels are compared one by one because comparing two juce::Image objects only asks whether
    // they share the same pixel data. ASSERT stops at the first difference instead of reporting up
    // to 1600.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (empty.getPixelAt (x, y), untouched.getPixelAt (x, y));

    // A spread of 0.2 draws one ring, at the full 0.23 * 0.25 of the colour's alpha.
    const auto thin =
        paint (40, 40,
               [&] (auto& g)
               { fwk::ui::drawGlow (g, juce::Rectangle<float> (10, 10, 20, 20), 0.0f, 0.2f, juce::Colours::white); });
    // The square starts at 10 and the ring reaches out to 9.8. At a coverage of 0.2 the ring adds
    // about 0.2 * 0.0575 = 0.0115 of white, so the test asks for a difference and not for an exact
    // colour.
    EXPECT_NE (thin.getPixelAt (9, 20),
               untouched.getPixelAt (9, 20)); // the ring covers 0.2 of the pixel left of the edge
    // Far outside the ring, so the colour must be exactly that of the ground.
    EXPECT_EQ (thin.getPixelAt (5, 20), untouched.getPixelAt (5, 20));
}

TEST_F (Painting, KeptShadowAtTwoSubPixelPositionsUsesTwoCacheEntries)
{
    const auto shade = fwk::ui::theme::current()->shadow;
    const juce::Rectangle<float> at25 (10.25f, 8.0f, 30.0f, 30.0f), at50 (10.5f, 8.0f, 30.0f, 30.0f);
    // Each of these four pairs differs in one input: the fraction of the position, the size of the
    // blur, the offset, the alpha of the colour. An input left out of the key would hand back a
    // picture made for other values.
    EXPECT_NE (fwk::ui::keptShadowKey (at25, shade, 6, { 0, 2 }), fwk::ui::keptShadowKey (at50, shade, 6, { 0, 2 }));
    EXPECT_NE (fwk::ui::keptShadowKey (at25, shade, 6, { 0, 2 }), fwk::ui::keptShadowKey (at25, shade, 7, { 0, 2 }));
    EXPECT_NE (fwk::ui::keptShadowKey (at25, shade, 6, { 0, 2 }), fwk::ui::keptShadowKey (at25, shade, 6, { 1, 2 }));
    EXPECT_NE (fwk::ui::keptShadowKey (at25, shade, 6, { 0, 2 }),
               fwk::ui::keptShadowKey (at25, shade.withAlpha (0.2f), 6, { 0, 2 }));
    // Moving by whole pixels keeps the picture, and so the key.
    EXPECT_EQ (fwk::ui::keptShadowKey (at25, shade, 6, { 0, 2 }),
               fwk::ui::keptShadowKey (at25.translated (3, 1), shade, 6, { 0, 2 }));

    const auto first = fwk::ui::keptShadowImage (at25, shade, 6, { 0, 2 });
    // Images compare equal when they share pixel data, not when they look alike, so this shows
    // that the second call was served from the cache.
    EXPECT_EQ (fwk::ui::keptShadowImage (at25, shade, 6, { 0, 2 }), first); // one entry: the same pixels
    EXPECT_NE (fwk::ui::keptShadowImage (at50, shade, 6, { 0, 2 }), first);
    // The rectangle runs from 10.25 to 40.25, which covers the whole pixels from 10 to 41. The
    // blur adds 6 on each side and 2 more are spare, which makes 45. The height works the same
    // way, from 8 to 38, and gives 44.
    EXPECT_EQ (first.getWidth(), 41 - 10 + 2 * 6 + 2);
    EXPECT_EQ (first.getHeight(), 38 - 8 + 2 * 6 + 2);

    // Both positions are drawn as well, since different cache entries alone do not show that the
    // shadow lands where it should.
    for (const auto& [r, name] : { std::pair (at25, "shadow-x10.25"), std::pair (at50, "shadow-x10.5") })
        pictures (name, 60, 56, [&] (auto& g) { fwk::ui::drawKeptShadow (g, r, shade, 6, { 0, 2 }); });

    // No blur, an empty rectangle and an infinite position each give a null image. An infinite
    // coordinate has no whole pixels to size a picture by, so it has to be refused before the size
    // is worked out.
    EXPECT_FALSE (fwk::ui::keptShadowImage (at25, shade, 0, { 0, 2 }).isValid());
    EXPECT_FALSE (fwk::ui::keptShadowImage ({ 10, 10, 0, 5 }, shade, 4, {}).isValid());
    EXPECT_FALSE (
        fwk::ui::keptShadowImage ({ std::numeric_limits<float>::infinity(), 10, 5, 5 }, shade, 4, {}).isValid());
}

TEST_F (Painting, PowerDotOnOffAndHovered)
{
    ShownDot dot;
    dot.setSize (20, 20);
    // Centring 9 units in 20 would start at 5.5; the expected 6 puts the dot on whole pixels.
    EXPECT_EQ (fwk::ui::PowerDot::dotArea (dot.getLocalBounds()), juce::Rectangle<float> (6.0f, 6.0f, 9.0f, 9.0f));
    const struct
    {
        const char* name;
        bool on, over;
    } cases[] = { { "power-dot-on", true, false },
                  { "power-dot-off", false, false },
                  { "power-dot-off-hovered", false, true } };
    for (const auto& c : cases)
    {
        // The state is set without notification, so that changing it for a picture calls no
        // listeners.
        dot.setToggleState (c.on, juce::dontSendNotification);
        // The last argument says that the button is not held down; hovering is the one before it.
        pictures (c.name, 20, 20, [&] (auto& g) { dot.paintButton (g, c.over, false); });
    }
}

TEST_F (Painting, SheetOfLabelsCutTextsAndAParagraph)
{
    const auto theme = fwk::ui::theme::current();
    pictures (
        "text-sheet", 320, 200,
        [&] (juce::Graphics& g)
        {
            vlm::ui::drawLabel (g, "Trigger note", { 10, 6, 140, 16 }, juce::Justification::centredLeft);
            vlm::ui::drawLabel (g, "Channel", { 170, 6, 140, 16 }, juce::Justification::centredRight);

            g.setColour (theme->text);
            g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, false));
            // Faint outlines of the two boxes below, so the reference shows where each text sits
            // in its box and where it is cut.
            g.setColour (theme->stripe.withAlpha (0.3f));
            g.drawRect (juce::Rectangle<float> (10, 28, 100, 22));
            g.drawRect (juce::Rectangle<float> (120, 28, 190, 22));
            // placeText is given no colour, so the text colour has to be set again after the
            // outlines.
            g.setColour (theme->text);
            // The last argument is true here, for the one placeText call whose text should be
            // shortened to fit; the others pass false.
            vlm::ui::placeText (g, "A text cut short by its box", { 10, 28, 100, 22 }, juce::Justification::centredLeft,
                                true);
            vlm::ui::placeText (g, "Centred by ink", { 120, 28, 190, 22 }, juce::Justification::centred, false);

            g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 12.0f, "Semibold"));
            vlm::ui::placeText (g, "Top", { 10, 56, 90, 24 }, juce::Justification::topLeft, false);
            vlm::ui::placeText (g, "Bottom", { 110, 56, 90, 24 }, juce::Justification::bottomRight, false);
            g.setColour (theme->textSecondary);
            g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false));
            // The colour passed here is an extra one beside the text colour and font set on the
            // two lines before.
            vlm::ui::placeTextWithCaret (g, "1/16 note", { 210, 56, 100, 24 }, theme->accentBright);

            g.setColour (theme->text);
            // This call is handed its font, so the one set on the graphics context does not matter
            // to it. The text is too long for the width of 150, which brings out the ellipsis.
            fwk::ui::text::drawOnCapBand (g, fwk::ui::text::font ("Segoe UI Variable Text", 10.0f, true),
                                          "ON A CAP BAND, CUT WITH AN ELLIPSIS", 10, 92, 150);
            g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 10.0f, false));
            fwk::ui::text::drawCapCentred (g, "Cap centred", { 170, 84, 140, 16 });

            const auto used = vlm::ui::drawParagraph (
                g,
                "A paragraph of body text wraps by word into the width of its box, with four units between its lines.",
                fwk::ui::text::font ("Segoe UI Variable Text", 11.0f, false), theme->textSecondary,
                { 10, 110, 300, 80 });
            // One line of an 11-unit font takes less than 20, so a larger result means that the
            // text did wrap. The check sits inside the painter and therefore runs once for each
            // display scale.
            EXPECT_GT (used, 20.0f);
        });
}

TEST_F (Painting, KnobDial)
{
    pictures ("knob-dials", 160, 80,
              [] (juce::Graphics& g)
              {
                  // Two dials of 72 units with a margin of 4 in cells of 80. They differ in value
                  // and have both flags the other way round, so one picture covers each flag in
                  // both states.
                  fwk::ui::LookAndFeel::drawKnobDial (g, { 4, 4, 72, 72 }, 0.3f, false, true);
                  fwk::ui::LookAndFeel::drawKnobDial (g, { 84, 4, 72, 72 }, 0.8f, true, false);
              });
}

TEST_F (Painting, MenuCaretSpansSixByThree)
{
    const auto image = paint (20, 20,
                              [] (juce::Graphics& g)
                              {
                                  g.setColour (juce::Colours::white);
                                  vlm::ui::drawMenuCaret (g, 10.0f, 10.0f);
                              });
    const auto background = fwk::ui::theme::current()->panelBackground;
    // Grows into the smallest rectangle round the pixels that differ from the ground, including
    // those that are only faintly tinted by smoothing.
    juce::Rectangle<int> ink;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (image.getPixelAt (x, y) != background)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    // 7 to 13 and 8.5 to 11.5, widened by half the 1.2 stroke and its round caps.
    EXPECT_EQ (ink.getX(), 6);
    EXPECT_EQ (ink.getRight(), 14);
    // Vertically the ink can reach from 7.9 to 12.1, so the outer rows are covered by a tenth at
    // most. They may or may not show up, and limits are checked here instead of exact rows.
    EXPECT_GE (ink.getY(), 7);
    EXPECT_LE (ink.getBottom(), 13);
}
