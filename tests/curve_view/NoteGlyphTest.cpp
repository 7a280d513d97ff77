/*
 * Compares note shapes, widths and symbols against tables, then paints notes and texts into small
 * images and looks for lit pixels. The measuring tests establish how a text's width is made up of
 * its parts, and the last drawing test relies on that width to predict where right-justified ink
 * begins. White ink on a black ground lets brightness alone tell drawn from undrawn.
 */
#include "curve_view/NoteGlyph.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"

// Note glyph shapes and widths, the texts that carry one, and where drawing puts their ink.
using namespace vlm;

namespace
{
// Holds the font and the pixel helpers that the tests share, so that a text is measured and
// painted with the same face.
class NoteGlyph : public test::ProductLook
{
protected:
    static juce::Font kitFont (float size) { return fwk::ui::text::font ("Segoe UI Variable Text", size, false); }

    /** The rightmost column with ink brighter than the black ground, -1 for none. */
    static int rightmostInk (const juce::Image& image)
    {
        // Scans columns from the right, so the first lit pixel found gives the answer. The 0.2
        // threshold passes over the faintest antialiased edges.
        for (int x = image.getWidth() - 1; x >= 0; --x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.2f)
                    return x;
        return -1;
    }

    // A scale of 1 makes image pixels equal to drawing coordinates, which the position checks
    // below depend on.
    static juce::Image painted (int w, int h, const std::function<void (juce::Graphics&)>& painter)
    {
        return test::paintScaled (w, h, 1.0f, painter, juce::Colours::black);
    }
};

TEST_F (NoteGlyph, ShapesOfNoteValues)
{
    struct Case
    {
        NoteValue value;
        ui::NoteShape shape; // flags, dotted, tuplet, hollow
    };
    // A numerator of 3 over an even denominator is a dotted note: 3/8 is a quarter and a half, so
    // no flag and a dot. 1/12 is an eighth triplet (1/8 x 2/3): one flag and tuplet 3. 1/5 is a
    // quarter of a quintuplet (1/4 x 4/5). The fraction is taken as written, so 3/6 is not treated
    // like 1/2. A zero or negative part gives the plain quarter shape.
    const std::vector<Case> cases {
        { { 1, 1 }, { 0, false, 0, true } },   { { 1, 2 }, { 0, false, 0, true } },
        { { 1, 4 }, { 0, false, 0, false } },  { { 1, 8 }, { 1, false, 0, false } },
        { { 1, 16 }, { 2, false, 0, false } }, { { 1, 32 }, { 3, false, 0, false } },
        { { 3, 2 }, { 0, true, 0, true } },    { { 3, 4 }, { 0, true, 0, true } },
        { { 3, 6 }, { 0, true, 0, false } },   { { 3, 8 }, { 0, true, 0, false } },
        { { 3, 16 }, { 1, true, 0, false } },  { { 3, 32 }, { 2, true, 0, false } },
        { { 3, 64 }, { 3, true, 0, false } },  { { 1, 3 }, { 0, false, 3, true } },
        { { 1, 6 }, { 0, false, 3, false } },  { { 1, 12 }, { 1, false, 3, false } },
        { { 1, 5 }, { 0, false, 5, false } },  { { 1, 10 }, { 1, false, 5, false } },
        { { 5, 8 }, { 1, false, 0, false } },  { { 3, 5 }, { 0, false, 5, false } },
        { { 0, 4 }, { 0, false, 0, false } },  { { 1, 0 }, { 0, false, 0, false } },
        { { -3, 8 }, { 0, false, 0, false } }, { { 1, -4 }, { 0, false, 0, false } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::noteShape (c.value), c.shape) << c.value.numerator << "/" << c.value.denominator;
}

TEST_F (NoteGlyph, WidthsOfTheBeatUnits)
{
    // Widths as shares of the height. A dot widens the half and the quarter from 0.38 to 0.55, but
    // leaves the eighth at 0.58. The value 9 names no unit and takes the quarter's width.
    const std::vector<std::pair<BeatUnit, float>> perHeight {
        { BeatUnit::half, 0.38f },    { BeatUnit::dottedHalf, 0.55f },
        { BeatUnit::quarter, 0.38f }, { BeatUnit::dottedQuarter, 0.55f },
        { BeatUnit::eighth, 0.58f },  { BeatUnit::dottedEighth, 0.58f },
        { (BeatUnit) 9, 0.38f },
    };
    // Several heights, one of them fractional, show that the width grows in proportion and is not
    // rounded: a quarter is 3.8 wide at height 10 and 8.93 at 23.5.
    for (const auto height : { 10.0f, 16.0f, 23.5f })
        for (const auto& [unit, share] : perHeight)
            EXPECT_NEAR (ui::noteWidth (ui::noteOf (unit), height), share * height, 1e-4f) << (int) unit;
}

TEST_F (NoteGlyph, BeatSymbols)
{
    const std::vector<std::pair<BeatUnit, const char*>> cases {
        { BeatUnit::half, "\xf0\x9d\x85\x9e" }, { BeatUnit::dottedHalf, "\xf0\x9d\x85\x9e." },
        { BeatUnit::quarter, "\xe2\x99\xa9" },  { BeatUnit::dottedQuarter, "\xe2\x99\xa9." },
        { BeatUnit::eighth, "\xe2\x99\xaa" },   { BeatUnit::dottedEighth, "\xe2\x99\xaa." },
        { (BeatUnit) 6, "\xe2\x99\xa9" },
    };
    // The value 6 is the first past the six units and falls back to the quarter's symbol.
    for (const auto& [unit, utf8] : cases)
        EXPECT_EQ (ui::beatSymbol (unit), juce::String::fromUTF8 (utf8)) << (int) unit;
    // The half note takes four UTF-8 bytes but is one code point, so a correctly decoded string
    // has length 1.
    EXPECT_EQ (ui::beatSymbol (BeatUnit::half).length(), 1);
}

TEST_F (NoteGlyph, PartsOfATextWithAndWithoutItsGlyph)
{
    const auto font = kitFont (11.0f);
    // The unit and the tail are filled in although hasGlyph is false: both must be ignored,
    // leaving the width and the plain text to the first part alone.
    ui::NoteText plainText { "2 bars", BeatUnit::eighth, false, " = 120" };
    const auto plain = ui::partsOf (font, plainText);
    EXPECT_FLOAT_EQ (plain.before, fwk::ui::text::width (font, "2 bars"));
    EXPECT_EQ (plain.glyph, 0.0f);
    EXPECT_EQ (plain.gap, 0.0f);
    EXPECT_EQ (plain.after, 0.0f);
    EXPECT_EQ (plain.glyphHeight, 0.0f);
    EXPECT_FLOAT_EQ (ui::noteTextWidth (font, plainText), plain.before);
    EXPECT_EQ (plainText.plain(), "2 bars");

    for (const auto unit : { BeatUnit::half, BeatUnit::dottedQuarter, BeatUnit::eighth })
    {
        const ui::NoteText t { "2 bars at ", unit, true, " = 120" };
        const auto p = ui::partsOf (font, t);
        // The glyph's height follows the font's capitals, and its width and gap follow that
        // height. With capitals 8 high, g is 14, a quarter-high share of 0.38 gives 5.32 and the
        // gap is 1.68.
        const auto g = 1.75f * ui::capHeightOf (font);
        // Without this, a cap height of zero would let the comparisons of glyph height, width and
        // gap pass as 0 against 0.
        EXPECT_GT (g, 0.0f);
        EXPECT_FLOAT_EQ (p.glyphHeight, g);
        EXPECT_FLOAT_EQ (p.glyph, ui::noteWidth (ui::noteOf (unit), g));
        EXPECT_FLOAT_EQ (p.gap, 0.12f * g);
        EXPECT_FLOAT_EQ (p.after, fwk::ui::text::width (font, " = 120"));
        EXPECT_FLOAT_EQ (ui::noteTextWidth (font, t), p.before + p.glyph + p.gap + p.after);
    }
}

TEST_F (NoteGlyph, ANoteIsDrawnNotWritten)
{
    // A glyph draws ink inside its box and nowhere else, at any height.
    for (const auto h : { 12, 20, 40 })
    {
        const auto image =
            painted (60, 60,
                     [h] (juce::Graphics& g) {
                         ui::drawNote (g, { 10.0f, 5.0f, 30.0f, (float) h }, { 1, 8 }, juce::Colours::white);
                     });
        // The box is widened by one pixel on each side to allow for antialiasing: for h = 12 it
        // spans rows 5 to 17, and lit pixels in rows 4 to 18 count as inside. The 60 x 60 image
        // leaves room for stray ink to show up.
        int inside = 0, outside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.2f)
                    (x >= 9 && x <= 41 && y >= 4 && y <= 6 + h ? inside : outside)++;
        // More lit pixels than the box has rows, so a bare line one pixel wide would not be
        // enough.
        EXPECT_GT (inside, h) << h;
        EXPECT_EQ (outside, 0) << h;
    }
}

TEST_F (NoteGlyph, SqueezeCutsTheTextAfterTheGlyphButNeverARightJustifiedOne)
{
    // The tail is far too long for the 80 pixel rectangle used first, so cutting and not cutting
    // give clearly different pictures.
    const ui::NoteText t { "at ", BeatUnit::dottedQuarter, true, " = 120 BPM and a long tail of words" };
    const auto squeezed = painted (200, 20,
                                   [&] (juce::Graphics& g)
                                   {
                                       g.setFont (kitFont (11.0f));
                                       ui::drawNoteText (g, t, { 0.0f, 0.0f, 80.0f, 20.0f },
                                                         juce::Justification::centredLeft, juce::Colours::white, true);
                                   });
    // The upper bound is the rectangle's edge plus a pixel of slack. The lower bound shows that
    // the tail was shortened to fit and not dropped altogether.
    EXPECT_LE (rightmostInk (squeezed), 81);
    EXPECT_GT (rightmostInk (squeezed), 60);

    const auto loose = painted (200, 20,
                                [&] (juce::Graphics& g)
                                {
                                    g.setFont (kitFont (11.0f));
                                    ui::drawNoteText (g, t, { 0.0f, 0.0f, 80.0f, 20.0f },
                                                      juce::Justification::centredLeft, juce::Colours::white, false);
                                });
    // The same call with the last argument false runs at least 40 pixels past the rectangle's
    // edge.
    EXPECT_GT (rightmostInk (loose), 120);

    // Right-justified: the whole text ends at the rectangle's right edge, uncut.
    const auto right = painted (400, 20,
                                [&] (juce::Graphics& g)
                                {
                                    g.setFont (kitFont (11.0f));
                                    ui::drawNoteText (g, t, { 200.0f, 0.0f, 190.0f, 20.0f },
                                                      juce::Justification::centredRight, juce::Colours::white, true);
                                });
    // The rectangle ends at 200 + 190 = 390. If nothing is cut, ink runs from 390 less the
    // measured width up to 390, with 3 pixels of slack for the space around the outer letters.
    const auto width = ui::noteTextWidth (kitFont (11.0f), t);
    EXPECT_NEAR (rightmostInk (right), 390, 3);
    int leftmost = -1;
    // The break leaves only the inner loop; the test on leftmost in the outer condition ends the
    // scan.
    for (int x = 0; x < 400 && leftmost < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (right.getPixelAt (x, y).getBrightness() > 0.2f)
            {
                leftmost = x;
                break;
            }
    EXPECT_NEAR (leftmost, 390.0f - width, 3.0f);
}

} // namespace
