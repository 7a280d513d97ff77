/*
 * Builds the four embedded faces and their metrics together on first use, then answers lookups by
 * weight, by font style or by typeface pointer. All lookups share that one set, which is not
 * changed after construction.
 */
#include "ui_kit/BundledFonts.h"

#include <FwkFonts.h>

#include <array>

namespace fwk::ui
{
namespace
{
struct Faces
{
    // Both arrays are indexed by the InterFace value, so its values must stay within 0 to 3 and a
    // face shares its index with its metrics.
    std::array<juce::Typeface::Ptr, 4> faces;
    std::array<FaceMetrics, 4> metrics;

    Faces()
    {
        make (InterFace::light, FwkFonts::InterLight_ttf, FwkFonts::InterLight_ttfSize);
        make (InterFace::regular, FwkFonts::InterRegular_ttf, FwkFonts::InterRegular_ttfSize);
        make (InterFace::semiBold, FwkFonts::InterSemiBold_ttf, FwkFonts::InterSemiBold_ttfSize);
        make (InterFace::bold, FwkFonts::InterBold_ttf, FwkFonts::InterBold_ttfSize);
    }

    void make (InterFace face, const char* data, int size)
    {
        const auto i = static_cast<size_t> (face);
        faces[i] = juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
        // The embedded files are known to be whole; a reader that failed on them would leave the
        // kit's fonts at the framework's own size, so stop a development build there.
        const auto read = readFaceMetrics (data, static_cast<size_t> (size));
        jassert (read.has_value());
        metrics[i] = read.value_or (FaceMetrics {});
    }
};

const Faces& faces()
{
    // A function-local static is built once, even when threads race here, so returned references
    // and typeface pointers stay valid until program exit.
    static const Faces made;
    return made;
}
} // namespace

InterFace interFaceFor (const juce::String& styleName, bool isBold)
{
    // Tested before bold because "Semi Bold" also contains "Bold"; a "Medium" style gives semiBold
    // even when isBold is true.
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

const FaceMetrics& bundledInterMetrics (InterFace face)
{
    return faces().metrics[static_cast<size_t> (face)];
}

// Matches by object identity, so a null pointer or a typeface created elsewhere from the same data
// gives nothing. Metrics without a positive unitsPerEm are also withheld.
std::optional<FaceMetrics> bundledMetricsOf (const juce::Typeface* face)
{
    const auto& made = faces();
    for (size_t i = 0; i < made.faces.size(); ++i)
        if (face != nullptr && made.faces[i].get() == face && made.metrics[i].unitsPerEm > 0)
            return made.metrics[i];
    return std::nullopt;
}

juce::Typeface::Ptr bundledInterTypeface (const juce::Font& font)
{
    return bundledInterTypeface (interFaceFor (font.getTypefaceStyle(), font.isBold()));
}

} // namespace fwk::ui
