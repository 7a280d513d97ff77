/*
 * Picks a typeface by family name, sending kit names to the virtual familyTypeface, so a subclass
 * can swap the faces without repeating the name test.
 */
#include "ui_kit/BundledFontLookAndFeel.h"

#include "ui_kit/BundledFonts.h"

namespace fwk::ui
{

bool BundledFontLookAndFeel::isKitFamily (const juce::String& name)
{
    // The default name must match exactly, while the three literal names ignore case.
    return name.isEmpty() || name == juce::Font::getDefaultSansSerifFontName() ||
           name.equalsIgnoreCase ("Segoe UI Variable Text") || name.equalsIgnoreCase ("SF Pro Text") ||
           name.equalsIgnoreCase ("Inter");
}

juce::Typeface::Ptr BundledFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (isKitFamily (font.getTypefaceName()))
        return familyTypeface (font);
    return MenuLookAndFeel::getTypefaceForFont (font);
}

juce::Typeface::Ptr BundledFontLookAndFeel::familyTypeface (const juce::Font& font)
{
    return bundledInterTypeface (font);
}

} // namespace fwk::ui
