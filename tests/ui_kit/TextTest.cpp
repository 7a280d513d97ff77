/*
 * Checks how text is measured, fitted, cached and placed, mostly against expectations worked out
 * at run time from measured widths and cap heights. Fitting picks a font height, lineOf supplies
 * the laid-out line for that font and width limit, and the caret layout builds on both. The pill
 * tests then work in device pixels, first with a given scale and origin, then with both taken from
 * a graphics context and a component tree. The lines kept by lineOf outlive a single call, so the
 * cache test can't assume that it starts empty.
 */
#include "KitFixture.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/TextCaret.h"

using namespace fwk::ui;

namespace
{
juce::Font kitFont (float size, bool bold = false)
{
    return text::font ("Segoe UI Variable Text", size, bold);
}

class Text : public vlm::test::ProductLook
{
};
} // namespace

// Blanks and one sign may come first; then a digit is needed, or a dot or comma with a digit after
// it. A leading 0 followed by x or X is refused even when no hex digit follows, as in "0xyz",
// while "0" alone passes.
TEST (TypedNumbers, StartsWithNumber)
{
    const struct
    {
        const char* typed;
        bool number;
    } cases[] = {
        { "12", true },    { "-.5", true },    { ",5", true },   { "  42  ", true }, { "+3", true },  { "-,7", true },
        { "0x1F", false }, { "-0X10", false }, { "abc", false }, { "-a", false },    { ".x", false }, { "+", false },
        { "", false },     { "   ", false },   { "0", true },    { "0xyz", false },  { "-.", false }, { "1e3", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::ui::startsWithNumber (c.typed), c.number) << '"' << c.typed << '"';
}

TEST_F (Text, FittedFontShrinksOnceAndNeverBelowSevenTenths)
{
    const auto f = kitFont (12.0f);
    const juce::String t ("Trigger Note");
    const float w = text::width (f, t);
    // The cases below are fractions of this width, so they would mean nothing if the font measured
    // as nothing.
    ASSERT_GT (w, 20.0f);

    const struct
    {
        float width;
        float factor;
    } cases[] = {
        { w + 1.0f, 1.0f },         // fits: unchanged
        { w, 1.0f },                // exactly fits
        { w * 0.9f, 0.9f * 0.97f }, // shrunk to 0.97 of the fitting ratio
        { w * 0.6f, 0.7f },         // floor: may still overflow
        { 0.0f, 0.7f },
    };
    // The font is scaled by a single factor: at 0.9 of the width it is 0.9 * 0.97 = 0.873. At 0.6
    // the product 0.582 is below the floor, so 0.7 is used and the text may be wider than its
    // space.
    for (const auto& c : cases)
        EXPECT_NEAR (vlm::ui::fittedFont (f, t, c.width).getHeight(), f.getHeight() * c.factor, 1.0e-4f) << c.width;

    // Empty text has nothing to fit, so even a width of 1 leaves the font as it was.
    EXPECT_EQ (vlm::ui::fittedFont (f, {}, 1.0f).getHeight(), f.getHeight());
}

TEST_F (Text, FitInTwoLinesSplitsNearTheMiddleOnlyWhenOneLineWouldGoBelowTheFloor)
{
    const auto f = kitFont (12.0f);
    const auto widthOf = [&] (const char* s) { return text::width (f, s); };

    // Fits at 0.7 or more: one line.
    {
        const juce::String t ("Output Port");
        // The factor is 0.75 * 0.97 = 0.7275, just above the floor of 0.7, so a single line will
        // do.
        const auto fit = vlm::ui::fitInTwoLines (f, t, widthOf ("Output Port") * 0.75f);
        EXPECT_EQ (fit.first, t);
        EXPECT_TRUE (fit.second.isEmpty());
        EXPECT_NEAR (fit.font.getHeight(), f.getHeight() * 0.75f * 0.97f, 1.0e-3f);
    }
    // No space, or its only space first: one line at the floor.
    for (const char* t : { "Supercalifragilistic", " Supercalifragilistic" })
    {
        // A width ratio of 0.3 would call for two lines, but splitting at a leading space would
        // leave the first one empty.
        const auto fit = vlm::ui::fitInTwoLines (f, t, widthOf (t) * 0.3f);
        EXPECT_EQ (fit.first, t);
        EXPECT_TRUE (fit.second.isEmpty());
        EXPECT_NEAR (fit.font.getHeight(), f.getHeight() * 0.7f, 1.0e-3f);
    }
    // Two lines: the split that makes the wider line narrowest; other spaces stay.
    {
        const juce::String t ("MIDI Thru to all the outputs");
        const auto fit = vlm::ui::fitInTwoLines (f, t, widthOf ("MIDI Thru to all the outputs") * 0.5f);
        // Just the space at the split is dropped, so joining the lines with one space must restore
        // the text.
        EXPECT_EQ (fit.first + " " + fit.second, t);
        EXPECT_FALSE (fit.second.isEmpty());
        EXPECT_TRUE (fit.first.containsChar (' '));
        const float wider = std::max (text::width (f, fit.first), text::width (f, fit.second));
        // The wider line decides the font for both. If it takes 0.52 of the full width and half is
        // available, the factor is 0.5 / 0.52 * 0.97, about 0.933; the result is kept between 0.7
        // and 1.
        const float factor =
            std::max (std::min (widthOf ("MIDI Thru to all the outputs") * 0.5f / wider * 0.97f, 1.0f), 0.7f);
        EXPECT_NEAR (fit.font.getHeight(), f.getHeight() * factor, 1.0e-3f);
    }
    // Only the four spaces nearest the middle are tried: a far split that would be best is not.
    {
        // The run of wide capitals makes the last space the best split, but it is far from the
        // middle. The other spaces are two characters apart, so the four nearest the middle are at
        // most 4 characters from it.
        const juce::String t ("a b c d e f g h i j k l m n o p q r s t u v w x y z WWWWWWWWWWWWWWWWWWWW");
        const auto fit = vlm::ui::fitInTwoLines (f, t, text::width (f, t) * 0.3f);
        EXPECT_FALSE (fit.second.isEmpty());
        EXPECT_TRUE (fit.second.endsWith ("WWWW"));
        EXPECT_NE (fit.second, "WWWWWWWWWWWWWWWWWWWW");
        EXPECT_LE (std::abs (fit.first.length() - t.length() / 2), 4);
    }
}

TEST_F (Text, LineOfSharesLimitsThatPrintAlikeAndEmptiesWholePastSixHundred)
{
    const auto f = kitFont (10.0f);
    const juce::String t ("A long row label that gets cut");
    const auto& first = vlm::ui::detail::lineOf (f, t, 100.04f);
    const auto& second = vlm::ui::detail::lineOf (f, t, 100.01f);
    // Comparing addresses shows that both calls return the same kept line: 100.04 and 100.01 are
    // both 100.0 to one decimal, while 100.1 gets a line of its own.
    EXPECT_EQ (&first, &second);
    EXPECT_NE (&vlm::ui::detail::lineOf (f, t, 100.1f), &first);
    // Limits up to 100.05 can share this line, which is why it may be slightly wider than 100.
    // Reading `first` here also relies on references surviving later additions.
    EXPECT_LE (first.box.getWidth(), 100.05f);
    EXPECT_NE (&vlm::ui::detail::lineOf (f, t, 0.0f), &first);
    EXPECT_EQ (&vlm::ui::detail::lineOf (f, t, -5.0f), &vlm::ui::detail::lineOf (f, t, 0.0f)); // no limit

    // Loops on the count, not a fixed number of additions, because earlier calls may have left
    // lines behind. The count is tested after each addition, so it stops at 601.
    for (int i = 0; vlm::ui::detail::linesKept() <= 600; ++i)
        vlm::ui::detail::lineOf (f, juce::String (i), 0.0f);
    EXPECT_EQ (vlm::ui::detail::linesKept(), 601u);
    // Emptying happens when a new line arrives and more than 600 are kept: all 601 go and this one
    // is stored. A reference from lineOf must therefore not be held across later calls.
    vlm::ui::detail::lineOf (f, "one more", 0.0f);
    EXPECT_EQ (vlm::ui::detail::linesKept(), 1u);
}

TEST_F (Text, CaretLayoutCentresTextAndCaretTogether)
{
    const auto f = kitFont (11.0f);
    const juce::Rectangle<float> r (10.0f, 0.0f, 120.0f, 24.0f);
    for (const char* t : { "1/4", "A much longer value than fits in the chip", "" })
    {
        const auto layout = vlm::ui::layOutTextWithCaret (f, t, r);
        // 14 of the 120 pixels are set aside for the caret, leaving 106 for the text.
        const float avail = r.getWidth() - 14.0f;
        EXPECT_LE (layout.font.getHeight(), f.getHeight());
        // A text still too wide in the fitted font is cut to the available width; otherwise the
        // limit is 0, which lineOf takes as no limit.
        const bool cut = text::width (layout.font, t) > avail;
        EXPECT_EQ (layout.lineWidth, cut ? avail : 0.0f) << t;
        const auto& line = vlm::ui::detail::lineOf (layout.font, t, layout.lineWidth);
        // Centring goes by the visible ink. The empty string has none, so its box stands in.
        const bool inked = line.ink.getWidth() > 0.0f && line.ink.getHeight() > 0.0f;
        const float left = inked ? line.ink.getX() : line.box.getX();
        EXPECT_NEAR (layout.caretX - layout.textX, line.box.getRight() + 10.5f, 1.0e-4f) << t;
        // The span from the text's left edge to the caret's right end is centred in r.
        const float spanLeft = layout.textX + left, spanRight = layout.caretX + 3.6f;
        EXPECT_NEAR ((spanLeft + spanRight) / 2.0f, r.getCentreX(), 1.0e-3f) << t;
    }
}

TEST_F (Text, CapRowsAndPillsAtScalesOneAndTwo)
{
    // A font whose capitals cover exactly 9 rows at scale 1.
    juce::Font nine;
    // The default font's height serves as the sign that nothing has been found yet. If no size
    // matches, the assertion after the loop stops the test.
    for (float size = 8.0f; size < 20.0f && nine.getHeight() == juce::Font().getHeight(); size += 0.25f)
        if (text::capRows (kitFont (size), 1.0f) == 9.0f)
            nine = kitFont (size);
    ASSERT_EQ (text::capRows (nine, 1.0f), 9.0f);
    EXPECT_NEAR (text::capHeight (nine), 9.0f, 1.0f);
    // Rows are counted at the given scale, so doubling it need not give exactly 18; one row either
    // way is accepted.
    const float rows2 = text::capRows (nine, 2.0f);
    EXPECT_GE (rows2, 17.0f);
    EXPECT_LE (rows2, 19.0f);
    EXPECT_EQ (text::capRows (nine, 2.004f), rows2); // the same scale key

    const struct
    {
        float scale;
        juce::Rectangle<float> r;
        juce::Point<float> origin;
    } cases[] = {
        { 1.0f, { 0.0f, 0.0f, 40.0f, 20.0f }, {} }, { 1.0f, { 3.3f, 7.6f, 41.2f, 20.0f }, { 10.0f, 20.0f } },
        { 2.0f, { 0.0f, 0.0f, 40.0f, 20.0f }, {} }, { 2.0f, { 0.3f, 0.2f, 40.1f, 15.3f }, { 5.0f, 0.0f } },
        { 1.5f, { 0.0f, 0.0f, 40.0f, 20.0f }, {} },
    };
    for (const auto& c : cases)
    {
        const auto pill = text::pillAt (c.scale, c.origin, nine, c.r);
        const float rows = text::capRows (nine, c.scale);
        // An edge is on the grid when its position in the top level, times the scale, is whole:
        // with origin 5 and scale 2, an edge at 0.5 lands on pixel 11.
        const auto onGrid = [&] (float v)
        { return std::abs (std::round ((v + c.origin.x) * c.scale) - (v + c.origin.x) * c.scale) < 1.0e-3f; };
        const auto onRow = [&] (float v)
        { return std::abs (std::round ((v + c.origin.y) * c.scale) - (v + c.origin.y) * c.scale) < 1.0e-3f; };
        EXPECT_TRUE (onGrid (pill.box.getX()) && onGrid (pill.box.getRight())) << c.scale;
        EXPECT_TRUE (onRow (pill.baseline) && onRow (pill.box.getY()) && onRow (pill.box.getBottom())) << c.scale;
        // Free device rows above the capitals must equal those below the baseline, which is what
        // centres the text in the pill.
        const float above = (pill.baseline - rows / c.scale - pill.box.getY()) * c.scale;
        const float below = (pill.box.getBottom() - pill.baseline) * c.scale;
        EXPECT_NEAR (above, below, 1.0e-3f) << c.scale;
        EXPECT_NEAR (pill.line, std::max (std::floor (c.scale), 1.0f) / c.scale, 1.0e-6f);
    }

    const auto one = text::pillAt (1.0f, {}, nine, { 0.0f, 0.0f, 40.0f, 20.0f });
    // A height of 20 would leave 11 free rows around the 9 of capitals, which can't be halved. The
    // pill gives up one row and becomes 5 + 9 + 5 = 19.
    EXPECT_FLOAT_EQ (one.box.getHeight(), 19.0f);
    EXPECT_FLOAT_EQ (one.baseline - one.box.getY(), 14.0f); // 5 free rows, then 9 of capitals
    EXPECT_FLOAT_EQ (text::pillAt (2.0f, {}, nine, { 0, 0, 40, 20 }).line, 1.0f);
    // The line is a whole number of device pixels, at least one: scale 1.5 gives 1 / 1.5 = 0.6667,
    // and scale 2 gives 2 / 2 = 1.
    EXPECT_NEAR (text::pillAt (1.5f, {}, nine, { 0, 0, 40, 20 }).line, 0.6667f, 1.0e-4f);
}

TEST_F (Text, PillOnGridWalksUpToTheTopLevel)
{
    juce::Component top, middle, leaf;
    top.setBounds (0, 0, 200, 200);
    middle.setBounds (7, 11, 100, 100);
    leaf.setBounds (3, 2, 50, 30);
    top.addAndMakeVisible (middle);
    middle.addAndMakeVisible (leaf);
    const auto f = kitFont (10.0f);
    juce::Image image (juce::Image::ARGB, 10, 10, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    const juce::Rectangle<float> r (0.3f, 0.1f, 30.2f, 18.0f);
    const auto pill = text::pillOnGrid (g, leaf, f, r);
    // The scale comes from the context's transform and the origin from adding up positions: 3 + 7
    // = 10 and 2 + 11 = 13.
    const auto expected = text::pillAt (2.0f, { 10.0f, 13.0f }, f, r);
    EXPECT_EQ (pill.box, expected.box);
    EXPECT_EQ (pill.baseline, expected.baseline);

    middle.setTransform (juce::AffineTransform::scale (1.5f)); // the walk stops below it
    const auto stopped = text::pillOnGrid (g, leaf, f, r);
    // With a transform on `middle`, its position is no longer added, so the origin is the leaf's
    // own (3, 2).
    EXPECT_EQ (stopped.box, text::pillAt (2.0f, { 3.0f, 2.0f }, f, r).box);
}

TEST_F (Text, CapCentringUsesInkAndLeavesBlankTextUnmoved)
{
    const auto f = kitFont (12.0f);
    const juce::Rectangle<float> r (10.0f, 10.0f, 100.0f, 30.0f);
    const auto ga = text::capCentredArrangement (f, "HI", r);
    juce::Path p;
    ga.createPath (p);
    EXPECT_NEAR (p.getBounds().getCentreX(), r.getCentreX(), 1.0e-3f);
    EXPECT_NEAR (p.getBounds().getBottom(), r.getCentreY() + text::capHeight (f) / 2.0f, 0.05f);
    EXPECT_NEAR (p.getBounds().getY(), r.getCentreY() - text::capHeight (f) / 2.0f, 0.05f);

    auto blank = text::capCentredArrangement (f, "   ", r);
    // Spaces do produce glyphs, so there is something to inspect, but they have no ink to centre
    // and must stay at the origin.
    ASSERT_GT (blank.getNumGlyphs(), 0);
    EXPECT_EQ (blank.getGlyph (0).getLeft(), 0.0f);
    EXPECT_EQ (blank.getGlyph (0).getBaselineY(), 0.0f);

    EXPECT_EQ (text::capHeight (f), vlm::ui::capHeightOf (f));
}

TEST_F (Text, BadInputDrawsNothing)
{
    // The image starts fully transparent, so a pixel with any alpha at all shows that one of the
    // calls drew something.
    juce::Image image (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
    {
        // The inner scope ends the graphics context before the pixels are read.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (kitFont (12.0f));
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        vlm::ui::placeText (g, {}, { 0, 0, 40, 40 }, juce::Justification::centred, false);
        vlm::ui::placeText (g, "H", { 0, 0, 0, 40 }, juce::Justification::centred, false);
        vlm::ui::placeText (g, "H", { 0, 0, 40, -3 }, juce::Justification::centred, true);
        vlm::ui::placeText (g, "H", { nan, 0, 40, 40 }, juce::Justification::centred, true);
        vlm::ui::placeTextWithCaret (g, "H", { 0, 0, inf, 40 }, juce::Colours::white);
        vlm::ui::drawParagraph (g, "H", kitFont (12.0f), juce::Colours::white, { 0, 0, 0, 40 });
        text::drawCapCentred (g, "H", { 0, 0, 40, 0 });
        text::drawOnCapBand (g, kitFont (12.0f), "H", 0, nan, 30);
        text::drawOnCapBand (g, kitFont (12.0f), "H", 0, 20, -5);
        vlm::ui::drawMenuCaret (g, nan, 3);
    }
    EXPECT_TRUE (image.isValid());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    // A size that is not a number ends up as 0.1, the smallest height a JUCE font takes, so NaN
    // doesn't reach later measurements.
    EXPECT_FLOAT_EQ (text::font ("Segoe UI Variable Text", std::numeric_limits<float>::quiet_NaN(), false).getHeight(),
                     0.1f);
}
