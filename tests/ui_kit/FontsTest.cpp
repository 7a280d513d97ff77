#include "KitFixture.h"
#include "ui_kit/BundledFonts.h"
#include "ui_kit/KitText.h"

#include <FwkFonts.h>

using fwk::ui::InterFace;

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
    std::set<juce::Typeface*> faces;
    for (auto f : { InterFace::light, InterFace::regular, InterFace::semiBold, InterFace::bold })
    {
        const auto face = fwk::ui::bundledInterTypeface (f);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Inter");
        faces.insert (face.get());
    }
    EXPECT_EQ (faces.size(), 4u);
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
    EXPECT_EQ (FwkFonts::getNamedResource ("Nothing_ttf", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (FwkFonts::namedResourceListSize, 4);
}

class FontLookup : public vlm::test::ProductLook
{
};

TEST_F (FontLookup, KitFamilyNamesResolveToTheEmbeddedFaces)
{
    const auto regular = fwk::ui::bundledInterTypeface (InterFace::regular);
    for (const char* name : { "", "Segoe UI Variable Text", "segoe ui variable text", "SF Pro Text", "inter", "INTER" })
        EXPECT_EQ (look.getTypefaceForFont (juce::Font (name, 12.0f, juce::Font::plain)), regular) << name;
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, 0)), regular);
    EXPECT_EQ (look.getTypefaceForFont (juce::Font ("Inter", "Semibold", 12.0f)),
               fwk::ui::bundledInterTypeface (InterFace::semiBold));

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
    const juce::Font embedded =
        juce::Font (fwk::ui::bundledInterTypeface (InterFace::regular)).withHeight (kit.getHeight());
    const juce::String text ("Velmora 0123 Wquick");
    EXPECT_FLOAT_EQ (fwk::ui::text::width (kit, text), fwk::ui::text::width (embedded, text));
    EXPECT_FLOAT_EQ (kit.getStringWidthFloat (text), embedded.getStringWidthFloat (text));

    // The point-height rule: size 12 asks for 12 * 1.0582011 points of the Inter face.
    EXPECT_NEAR (kit.getHeightInPoints(), 12.0f * fwk::ui::text::kPointHeightFactor, 1.0e-3f);
    const auto bold = fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, true);
    EXPECT_EQ (bold.getTypefaceStyle(), "Bold");
    EXPECT_EQ (bold.getTypefacePtr(), fwk::ui::bundledInterTypeface (InterFace::bold));
    const auto semi = fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold");
    EXPECT_EQ (semi.getTypefacePtr(), fwk::ui::bundledInterTypeface (InterFace::semiBold));
}
