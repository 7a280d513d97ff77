#include "ui_kit/BundledFonts.h"

#include <FwkFonts.h>

#include <array>

namespace fwk::ui
{
namespace
{
struct Faces
{
    std::array<juce::Typeface::Ptr, 4> faces;

    Faces()
    {
        faces[static_cast<size_t> (InterFace::light)] = make (FwkFonts::InterLight_ttf, FwkFonts::InterLight_ttfSize);
        faces[static_cast<size_t> (InterFace::regular)] =
            make (FwkFonts::InterRegular_ttf, FwkFonts::InterRegular_ttfSize);
        faces[static_cast<size_t> (InterFace::semiBold)] =
            make (FwkFonts::InterSemiBold_ttf, FwkFonts::InterSemiBold_ttfSize);
        faces[static_cast<size_t> (InterFace::bold)] = make (FwkFonts::InterBold_ttf, FwkFonts::InterBold_ttfSize);
    }

    static juce::Typeface::Ptr make (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }
};

const Faces& faces()
{
    static const Faces made;
    return made;
}
} // namespace

InterFace interFaceFor (const juce::String& styleName, bool isBold)
{
    if (styleName.containsIgnoreCase ("Semibold") || styleName.containsIgnoreCase ("Semi Bold") ||
        styleName.containsIgnoreCase ("Medium"))
        return InterFace::semiBold;
    if (isBold || styleName.containsIgnoreCase ("Bold"))
        return InterFace::bold;
    if (styleName.containsIgnoreCase ("Light"))
        return InterFace::light;
    return InterFace::regular;
}

juce::Typeface::Ptr bundledInterTypeface (InterFace face)
{
    return faces().faces[static_cast<size_t> (face)];
}

juce::Typeface::Ptr bundledInterTypeface (const juce::Font& font)
{
    return bundledInterTypeface (interFaceFor (font.getTypefaceStyle(), font.isBold()));
}

} // namespace fwk::ui
