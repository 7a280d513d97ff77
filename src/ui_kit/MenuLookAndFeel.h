#pragma once

#include "ui_kit/KitLookAndFeel.h"

namespace fwk::ui
{

/** Draws and sizes popup menus the kit's way at a scale that subclasses choose: every menu length
    is multiplied by menuScale(), read anew in each call. Message thread. */
class MenuLookAndFeel : public LookAndFeel
{
public:
    MenuLookAndFeel();
    ~MenuLookAndFeel() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getMenuWindowFlags() override;
    int getPopupMenuBorderSize() override;
    void drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border) override;

    /** The size of a section header: round(17 * s) high, round(43 * s + w) wide for the glyph-box
        width w of the upper-cased text in the header font. The framework of this build has no hook
        for it; the kit's headers (addMenuHeader) ask here. */
    void getIdealPopupMenuSectionHeaderSize (const juce::String& text, int standardMenuItemHeight, int& idealWidth,
                                             int& idealHeight);

    /** The factor of every menu length; 1 for the kit. */
    virtual float menuScale() const { return 1.0f; }

    /** A section header: upper case, bold, `textFaint`, from x, its caps' baseline 4 * s above the
        area's bottom. Also used for the curve editor's picture headers. */
    void drawMenuHeader (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, float x) const;

    /** The header font at this look's scale. */
    juce::Font headerFont() const;

    float headerFontSize = 8.0f; // section-header text size before scaling
};

} // namespace fwk::ui
