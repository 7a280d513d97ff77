/*
 * Paints kit widgets into images and checks what comes out, one test against stored reference
 * pictures and the others at single pixels. The expected pixel colours are calculated from the
 * current theme with blended, layer over layer, so they follow a change of theme. The pixel tests
 * set a widget's state and bounds first and then pass it to pictureOf, which reads the size from
 * the widget.
 */
#include "KitFixture.h"
#include "WidgetPages.h"
#include "ui_kit/ConfirmPanel.h"
#include "ui_kit/MenuChip.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/Segmented.h"
#include "ui_kit/Theme.h"

using vlm::test::blended;
using vlm::test::expectColourNear;

namespace
{
using WidgetPictures = vlm::test::ProductLook;

// The ground shows through whatever the widget paints translucently, so an expected colour has to
// start from the same ground that was passed here.
juce::Image pictureOf (juce::Component& c, float scale, juce::Colour ground)
{
    return vlm::test::paintScaled (
        c.getWidth(), c.getHeight(), scale, [&] (juce::Graphics& g) { c.paintEntireComponent (g, false); }, ground);
}
} // namespace

TEST_F (WidgetPictures, EveryGalleryPageMatchesItsReferencesAtBothScales)
{
    const auto ground = fwk::ui::theme::current()->panelBackground;
    auto pages = vlm::gallery::widgetPages();
    const auto names = vlm::gallery::widgetPageNames();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ (pages.size(), names.size());
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // The fields page is pinned by the fields' own pictures, state by state.
        if (names[i] == "fields")
            continue;
        for (int scale : { 1, 2 })
        {
            const auto s = static_cast<float> (scale);
            const auto blank = vlm::test::paintScaled (
                pages[i]->getWidth(), pages[i]->getHeight(), s, [] (juce::Graphics&) {}, ground);
            vlm::test::expectMatchesReference (pictureOf (*pages[i], s, ground),
                                               "gallery-" + names[i] + "@" + juce::String (scale) + "x", blank);
        }
    }
}

TEST_F (WidgetPictures, TheSelectedSegmentIsFilledAndUnderlinedAndNoDividerTouchesIt)
{
    const auto theme = fwk::ui::theme::current();
    vlm::ui::Segmented selector;
    selector.labels = { "SECONDS", "BEATS", "BARS" };
    selector.setBounds (0, 0, 301, 27); // segments of 100 from 0.5, 26 high
    const auto image = pictureOf (selector, 1.0f, theme->panelBackground);

    // No selection is set above, so these pixels rely on the first segment, 0.5 to 100.5, being
    // selected from the start.
    expectColourNear (image.getPixelAt (8, 6), blended (theme->fieldBackground, theme->accentFill), "selected fill");
    expectColourNear (image.getPixelAt (50, 23), theme->accent, "underline");
    // The divider rectangle starts half way into column 200: half its colour there.
    expectColourNear (image.getPixelAt (200, 13), blended (theme->fieldBackground, theme->hoverWash, 0.5f),
                      "divider between two unselected segments");
    // A divider here would start at 0.5 + 100 = 100.5, half way into column 100, so a stray one
    // would tint this pixel.
    expectColourNear (image.getPixelAt (100, 13), theme->fieldBackground, "no divider beside the selected segment");
}

TEST_F (WidgetPictures, OpenChipsLitButtonsAndTheCardBackdropUseTheirColours)
{
    const auto theme = fwk::ui::theme::current();
    vlm::ui::MenuChip chip;
    chip.text = "Velmora port";
    chip.menuOpen = true;
    chip.setBounds (0, 0, 120, 26);
    expectColourNear (pictureOf (chip, 1.0f, theme->panelBackground).getPixelAt (6, 13),
                      blended (theme->fieldBackground, theme->accentFill), "open chip");

    vlm::ui::MiniButton mini ("SNAP");
    mini.on = true;
    mini.setBounds (0, 0, 60, 22);
    // The lit fill lies straight on the panel's ground, whereas the open chip's lies on the field
    // colour.
    expectColourNear (pictureOf (mini, 1.0f, theme->panelBackground).getPixelAt (4, 11),
                      blended (theme->panelBackground, theme->accentFill), "lit mini button");

    vlm::ui::ConfirmPanel panel;
    panel.setBounds (0, 0, 700, 400);
    panel.setVisible (true);
    // The point must stay outside the card, where only the 55% black covers the ground.
    expectColourNear (pictureOf (panel, 1.0f, theme->panelBackground).getPixelAt (5, 5),
                      blended (theme->panelBackground, juce::Colours::black.withAlpha (0.55f)), "backdrop");
}
