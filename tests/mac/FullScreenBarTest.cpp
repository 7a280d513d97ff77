/*
 * Checks the layout, the exit button and the painting of the full-screen bar. Expected positions
 * are built from the caption's width as measured with the installed font, so they hold whatever
 * that font's metrics are. Setting the bar's size lays it out, and the button's bounds and the
 * words' area are read back from it; the painting tests add a reference picture and single pixels.
 */
#include "mac/FullScreenBar.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

using namespace vlm;

namespace
{
class Bar : public test::ProductLook
{
protected:
    // Measures the caption in the font and size the button is expected to use; an end index of -1
    // takes in all glyphs. The result is rounded to whole pixels, as button bounds are integers.
    int captionWidth()
    {
        juce::GlyphArrangement g;
        g.addLineOfText (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 10.0f, "Bold"), "EXIT FULL SCREEN", 0, 0);
        return (int) std::lround (g.getBoundingBox (0, -1, true).getWidth());
    }
    ui::FullScreenBar bar;
};
} // namespace

TEST_F (Bar, TheButtonSitsRightOrCentredOnANarrowBar)
{
    // The button is the caption plus 28 pixels, and never narrower than 26 + 28 = 54.
    const auto width = std::max (26, captionWidth()) + 28;
    ASSERT_GT (width, 100); // the caption is measured, not a constant
    struct Case
    {
        int barWidth, barHeight;
        juce::Rectangle<int> button;
        juce::Rectangle<float> words;
    };
    // The margins are 16 at both ends with 12 between words and button. For a button 110 wide on a
    // bar of 520, it starts at 394 and the words get 394 - 12 - 16 = 366. On a bar of 100 the
    // inner area is 68, so the button starts at 16 + (68 - 110) / 2 = -5. At width 0 the inner
    // area stops at 0 instead of going negative.
    const Case cases[] = {
        { 520, 80, { 520 - 16 - width, 27, width, 26 }, { 16.0f, 0.0f, (float) (520 - 16 - width - 12 - 16), 80.0f } },
        { 520, 48, { 520 - 16 - width, 11, width, 26 }, { 16.0f, 0.0f, (float) (520 - 16 - width - 12 - 16), 48.0f } },
        // Too narrow: the button keeps its width, centred on the inner area; the words get none.
        { 100,
          20,
          { 16 + (68 - width) / 2, -3, width, 26 },
          { (float) (16 + (68 - width) / 2 - 12), 0.0f, 0.0f, 20.0f } },
        { 0, 0, { 16 + (0 - width) / 2, -13, width, 26 }, { (float) (16 + (0 - width) / 2 - 12), 0.0f, 0.0f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        bar.setSize (c.barWidth, c.barHeight);
        EXPECT_EQ (bar.exitButton().getBounds(), c.button) << c.barWidth;
        EXPECT_EQ (bar.wordsArea(), c.words) << c.barWidth;
    }
}

TEST_F (Bar, TheButtonCallsOnExitWhenSet)
{
    bar.exitButton().onClick(); // unset: nothing
    int exits = 0;
    bar.onExit = [&] { ++exits; };
    bar.exitButton().onClick();
    EXPECT_EQ (exits, 1);
    EXPECT_EQ (bar.exitButton().caption, "EXIT FULL SCREEN");
}

TEST_F (Bar, PaintsLikeItsReferenceWithTheBackdropGradient)
{
    bar.setSize (520, 80);
    const auto theme = fwk::ui::theme::current();
    test::expectPicturesAtBothScales (
        "full-screen-bar", 520, 80, [this] (juce::Graphics& g) { bar.paintEntireComponent (g, false); },
        theme->backdropTop);

    // The gradient's ends, away from the words and the button.
    const auto picture = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    test::expectColourNear (picture.getPixelAt (4, 0), theme->backdropTop, "top edge");
    // Row 79 of 80 is one step short of the gradient's end, so 1/80 of the top colour is still
    // mixed in.
    test::expectColourNear (picture.getPixelAt (4, 79),
                            theme->backdropBottom.interpolatedWith (theme->backdropTop, 1.0f / 80.0f), "bottom edge");
}

TEST_F (Bar, TheWordsShrinkRatherThanRunUnderTheButton)
{
    const juce::String words ("Full screen is active.");
    const auto full = fwk::ui::text::fontStyled ("Segoe UI Variable Text", 13.0f, "Semibold");
    const auto buttonWidth = std::max (26, captionWidth()) + 28;
    const auto fullWidth = full.getStringWidthFloat (words);

    // 44 is what the layout takes besides the button, 16 + 12 + 16, so the words get exactly the
    // rest.
    bar.setSize (buttonWidth + 44 + juce::roundToInt (fullWidth * 0.85f), 48); // room for 85 % of the words
    const auto area = bar.wordsArea();
    const auto fitted = ui::fittedFont (full, words, area.getWidth());
    EXPECT_LT (fitted.getHeight(), full.getHeight());
    EXPECT_LE (fitted.getStringWidthFloat (words), area.getWidth() + 0.5f);

    bar.setSize (buttonWidth + 44 + 20, 48); // far too little room: the smallest size, never less
    // 20 pixels would need a far smaller font, but shrinking stops at 70 %: 13 becomes 9.1.
    EXPECT_NEAR (ui::fittedFont (full, words, bar.wordsArea().getWidth()).getHeight(), full.getHeight() * 0.7f, 0.01f);
}
