#pragma once

#include "ui_kit/MenuLookAndFeel.h"

namespace fwk::ui
{

/** Serves the embedded Inter faces for the kit's family names, so kit text looks the same on every
    platform; other families go to the framework's normal lookup. */
class BundledFontLookAndFeel : public MenuLookAndFeel
{
public:
    /** An empty name, the framework's default sans-serif name, or "Segoe UI Variable Text",
        "SF Pro Text" or "Inter" in any case: familyTypeface(font). Anything else: the framework. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** The face for a kit family name; by default the embedded Inter face for the font's style. */
    virtual juce::Typeface::Ptr familyTypeface (const juce::Font& font);

    /** Whether a family name is one of the kit's. */
    static bool isKitFamily (const juce::String& typefaceName);
};

} // namespace fwk::ui
