/*
 * Checks that the ways of asking for the kit's font end at the embedded Inter faces, and that text
 * drawn with them has the intended size. A style name and a bold flag choose a face, the product
 * look maps family names to it, and the kit's text functions must return fonts carrying that same
 * typeface object, so many checks compare pointers. The size checks chain three steps: the font
 * file's metrics give the share of the em that capitals take, a rendered "H" gives their height in
 * pixels, and dividing the second by the first gives the em.
 */
#include "KitFixture.h"
#include "ui_kit/BundledFonts.h"
#include "ui_kit/KitText.h"

#include <FwkFonts.h>

#include <cmath>

using fwk::ui::InterFace;

// The style name and the bold flag are weighed together: bold lifts "Regular" and "Light" to the
// bold face, but "Semibold" stays semi-bold even with the flag set. "medium" shares the semi-bold
// face, and "Italic" falls back to regular, as an empty style does.
TEST (BundledFonts, FaceChoiceFollowsTheStyleName)
{
    const struct
    {
        const char* style;
        bool bold;
        InterFace face;
    } cases[] = {
        { "Semibold", false, InterFace::semiBold }, { "Semi Bold", false, InterFace::semiBold },
        { "medium", false, InterFace::semiBold },   { "Semibold", true, InterFace::semiBold },
        { "Bold", false, InterFace::bold },         { "Regular", true, InterFace::bold },
        { "Light", false, InterFace::light },       { "Light", true, InterFace::bold },
        { "", false, InterFace::regular },          { "Regular", false, InterFace::regular },
        { "Italic", false, InterFace::regular },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fwk::ui::interFaceFor (c.style, c.bold), c.face) << c.style << " bold " << c.bold;
}

TEST (BundledFonts, FourDistinctInterFacesServeTheStyles)
{
    // The set holds addresses, so one object handed out for two styles would leave it with fewer
    // than four entries.
    std::set<juce::Typeface*> faces;
    for (auto f : { InterFace::light, InterFace::regular, InterFace::semiBold, InterFace::bold })
    {
        const auto face = fwk::ui::bundledInterTypeface (f);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Inter");
        faces.insert (face.get());
    }
    EXPECT_EQ (faces.size(), 4u);
    // A juce::Font is resolved by its style name or its bold flag to the very object the enum
    // gives, not to an equal copy.
    EXPECT_EQ (fwk::ui::bundledInterTypeface (juce::Font ("x", "Semibold", 12.0f)),
               fwk::ui::bundledInterTypeface (InterFace::semiBold));
    EXPECT_EQ (fwk::ui::bundledInterTypeface (juce::Font ("x", 12.0f, juce::Font::bold)),
               fwk::ui::bundledInterTypeface (InterFace::bold));
}

TEST (BundledFonts, ResourceInterfaceFindsTheFacesByName)
{
    int size = 0;
    EXPECT_EQ (FwkFonts::getNamedResource ("InterRegular_ttf", size), FwkFonts::InterRegular_ttf);
    EXPECT_EQ (size, FwkFonts::InterRegular_ttfSize);
    EXPECT_GT (size, 100000);
    EXPECT_STREQ (FwkFonts::getNamedResourceOriginalFilename ("InterBold_ttf"), "Inter-Bold.ttf");
    // An unknown name must also reset the size, which still holds the previous face's length here;
    // a caller that looks at the size alone then sees nothing to read.
    EXPECT_EQ (FwkFonts::getNamedResource ("Nothing_ttf", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (FwkFonts::namedResourceListSize, 4);
}

class FontLookup : public vlm::test::ProductLook
{
};

// The look answers for several family names, whatever their case, as well as for an empty name and
// the framework's default sans-serif name. The style still counts after the family is matched, so
// "Inter" with "Semibold" gives the semi-bold face.
TEST_F (FontLookup, KitFamilyNamesResolveToTheEmbeddedFaces)
{
    const auto regular = fwk::ui::bundledInterTypeface (InterFace::regular);
    for (const char* name : { "", "Segoe UI Variable Text", "segoe ui variable text", "SF Pro Text", "inter", "INTER" })
        EXPECT_EQ (look.getTypefaceForFont (juce::Font (name, 12.0f, juce::Font::plain)), regular) << name;
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, 0)), regular);
    EXPECT_EQ (look.getTypefaceForFont (juce::Font ("Inter", "Semibold", 12.0f)),
               fwk::ui::bundledInterTypeface (InterFace::semiBold));

    // A family outside the kit must keep its own typeface, or whatever the system puts in its
    // place; the look may not turn every request into Inter.
    const auto foreign = look.getTypefaceForFont (juce::Font ("DejaVu Serif", 12.0f, juce::Font::plain));
    ASSERT_NE (foreign, nullptr);
    EXPECT_NE (foreign->getName(), "Inter");
    for (auto f : { InterFace::light, InterFace::regular, InterFace::semiBold, InterFace::bold })
        EXPECT_NE (foreign, fwk::ui::bundledInterTypeface (f));
}

TEST_F (FontLookup, KitTextMeasuresAsTheEmbeddedFace)
{
    const auto kit = fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, false);
    EXPECT_EQ (kit.getTypefacePtr(), fwk::ui::bundledInterTypeface (InterFace::regular));
    // Built straight from the typeface at the kit font's height, so no name lookup is involved.
    // Equal widths then show that the name-based font measures with the same face and size.
    const juce::Font embedded =
        juce::Font (fwk::ui::bundledInterTypeface (InterFace::regular)).withHeight (kit.getHeight());
    const juce::String text ("Velmora 0123 Wquick");
    EXPECT_FLOAT_EQ (fwk::ui::text::width (kit, text), fwk::ui::text::width (embedded, text));
    EXPECT_FLOAT_EQ (kit.getStringWidthFloat (text), embedded.getStringWidthFloat (text));

    const auto bold = fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, true);
    EXPECT_EQ (bold.getTypefaceStyle(), "Bold");
    EXPECT_EQ (bold.getTypefacePtr(), fwk::ui::bundledInterTypeface (InterFace::bold));
    const auto semi = fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold");
    EXPECT_EQ (semi.getTypefacePtr(), fwk::ui::bundledInterTypeface (InterFace::semiBold));
}

namespace
{
/** The height in pixels of a capital "H" drawn in the font, measured from the rendered glyph: drawn
    eight times enlarged, white on black, the rows at least half lit counted and divided by eight. */
float renderedCapHeight (const juce::Font& f)
{
    constexpr int zoom = 8;
    const int side = static_cast<int> (std::ceil (f.getHeight() * 2.0f)) * zoom;
    juce::Image image (juce::Image::RGB, side, side, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (zoom)));
        g.setColour (juce::Colours::white);
        g.setFont (f);
        // The baseline is cut to a whole unit, which the zoom turns into a whole image row: a
        // height of 15 gives 22, drawn at row 176. The foot of the "H" thus lies on a row edge and
        // only its top can be rounded.
        g.drawSingleLineText ("H", 2, static_cast<int> (f.getHeight() * 1.5f));
    }
    int rows = 0;
    for (int y = 0; y < side; ++y)
    {
        int brightest = 0;
        for (int x = 0; x < side; ++x)
            brightest = std::max (brightest, static_cast<int> (image.getPixelAt (x, y).getRed()));
        // Counting rows at least half lit rounds the top edge to the nearest row, an error of
        // about half of 1/8 px, or 0.06 px. The tolerance of 0.08 px in the size test leaves room
        // for that.
        rows += brightest >= 128 ? 1 : 0;
    }
    return static_cast<float> (rows) / static_cast<float> (zoom);
}

/** Inter's capitals stand this share of its em tall, as its files state (2048 of 2816 units in
    the 3.x/4.0 beta outlines, 1490 of 2048 in 4.0). */
float interCapShare()
{
    int size = 0;
    const auto* data = FwkFonts::getNamedResource ("InterRegular_ttf", size);
    const auto metrics = fwk::ui::readFaceMetrics (data, static_cast<size_t> (size));
    // Unreadable metrics give 0, which a caller must rule out before dividing by the share.
    return metrics.has_value() ? static_cast<float> (metrics->capHeight) / static_cast<float> (metrics->unitsPerEm)
                               : 0.0f;
}
} // namespace

TEST (BundledFonts, TheFilesStateInterMetrics)
{
    // The tolerance admits both outline versions: 2048 / 2816 is 0.7273 and 1490 / 2048 is 0.7275.
    EXPECT_NEAR (interCapShare(), 0.7274f, 0.0015f);
    for (int i = 0; i < FwkFonts::namedResourceListSize; ++i)
    {
        const char* name = FwkFonts::namedResourceList[i];
        int size = 0;
        const auto* data = FwkFonts::getNamedResource (name, size);
        const auto m = fwk::ui::readFaceMetrics (data, static_cast<size_t> (size));
        ASSERT_TRUE (m.has_value()) << name;
        EXPECT_GT (m->unitsPerEm, 0) << name;
        EXPECT_GT (m->ascender, m->unitsPerEm / 2) << name;
        EXPECT_LT (m->descender, 0) << name;
        EXPECT_GT (m->capHeight, m->unitsPerEm / 2) << name;
        // Too short to hold its tables: not read.
        EXPECT_FALSE (fwk::ui::readFaceMetrics (data, 200).has_value()) << name;
    }
    const char notAFont[] = "this is not a font file, only a text long enough to be read";
    EXPECT_FALSE (fwk::ui::readFaceMetrics (notAFont, sizeof (notAFont)).has_value());
    // The length claims 1000 bytes, so the null pointer itself has to be refused before anything
    // is read.
    EXPECT_FALSE (fwk::ui::readFaceMetrics (nullptr, 1000).has_value());
}

TEST_F (FontLookup, AKitFontsEmInPixelsIsItsSizeTimesThePointFactor)
{
    // The em is measured through the capitals: the rendered cap height divided by Inter's cap share.
    // The popup-menu font at the product scale (10.5 * 1.2) has an em of 13.33 px and capitals of
    // 9.70 px; with a point taken as the face's ascent they would be 13.76 and 10.01.
    const float capShare = interCapShare();
    ASSERT_GT (capShare, 0.0f);
    const struct
    {
        float size;
        const char* style; // nullptr: font (size, bold)
        bool bold;
    } cases[] = {
        { 12.6f, nullptr, false },    { 9.6f, nullptr, true },   { 10.8f, nullptr, false },
        { 11.2f, "Semibold", false }, { 12.0f, "Light", false }, { 24.0f, nullptr, false },
    };
    for (const auto& c : cases)
    {
        const auto f = c.style != nullptr ? fwk::ui::text::fontStyled ("Segoe UI Variable Text", c.size, c.style)
                                          : fwk::ui::text::font ("Segoe UI Variable Text", c.size, c.bold);
        const float em = c.size * fwk::ui::text::kPointHeightFactor;
        const float caps = renderedCapHeight (f);
        EXPECT_NEAR (caps, em * capShare, 0.08f) << c.size << " " << (c.style != nullptr ? c.style : "");
        // The same check seen from the em: 0.08 px of cap height divided by a share of 0.727 is
        // 0.11 px.
        EXPECT_NEAR (caps / capShare, em, 0.11f) << c.size << " " << (c.style != nullptr ? c.style : "");
    }
    // The loop takes its expected em from kPointHeightFactor and would follow a changed factor.
    // These fixed numbers do not, so they pin the size itself: 13.33 * 0.7274 is 9.70.
    const float menuCaps = renderedCapHeight (fwk::ui::text::font ("Segoe UI Variable Text", 10.5f * 1.2f, false));
    EXPECT_NEAR (menuCaps, 9.70f, 0.08f);
    EXPECT_NEAR (menuCaps / capShare, 13.33f, 0.11f);
}
