/*
 * Sizes and paints popup menus in the kit's style. The ideal-size methods reserve the same margins
 * that the drawing methods use, so an offset changed in one must be changed in the other. Sizes
 * are multiplied by menuScale(), read anew in each method, while outlines and separators stay one
 * unit thick. Text goes through drawOnCapBand, which lines up capitals of different font sizes on
 * one centre.
 */
#include "ui_kit/MenuLookAndFeel.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";

// Rounds to the nearest integer, not outwards: 21.25 gives 21, and halves go away from zero.
int roundOut (float v)
{
    return static_cast<int> (std::round (v));
}

juce::PathStrokeType roundStroke (float w)
{
    return { w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    return p;
}
} // namespace

// These colours are copied from the theme once, at construction, whereas the painting methods
// below fetch the current theme each time.
MenuLookAndFeel::MenuLookAndFeel()
{
    const auto theme = theme::current();
    // The panel has rounded corners, so the window behind it must not be filled with an opaque
    // colour.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::textColourId, theme->textSecondary);
    setColour (juce::PopupMenu::headerTextColourId, theme->textFaint);
    setColour (juce::PopupMenu::highlightedTextColourId, theme->accentBright);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, theme->menuHighlight);
}

MenuLookAndFeel::~MenuLookAndFeel() = default;

juce::Font MenuLookAndFeel::getPopupMenuFont()
{
    return text::font (kFamily, 10.5f * menuScale(), false);
}

juce::Font MenuLookAndFeel::headerFont() const
{
    return text::font (kFamily, headerFontSize * menuScale(), true);
}

int MenuLookAndFeel::getPopupMenuBorderSize()
{
    return roundOut (5.0f * menuScale());
}

int MenuLookAndFeel::getMenuWindowFlags()
{
    return LookAndFeel::getMenuWindowFlags();
}

void MenuLookAndFeel::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&) {}

void MenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& itemText, bool isSeparator,
                                                 int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    const float s = menuScale();
    if (isSeparator)
    {
        idealWidth = roundOut (50.0f * s);
        idealHeight = roundOut (9.0f * s);
        return;
    }
    // A positive standard height is used as it stands, without the menu scale.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : roundOut (22.0f * s);
    const float w = text::width (getPopupMenuFont(), itemText);
    // The 59 is the text's start at 29 (margin 5 plus 24) and 30 on the right: margin 5, padding 9
    // and 16 for a sub-menu arrow. At scale 1 a text of 60 gives 119, while one of 30 gives 89 and
    // is raised to 96.
    idealWidth = roundOut (std::max (59.0f * s + w, 96.0f * s));
}

void MenuLookAndFeel::getIdealPopupMenuSectionHeaderSize (const juce::String& sectionText, int, int& idealWidth,
                                                          int& idealHeight)
{
    const float s = menuScale();
    idealHeight = roundOut (17.0f * s);
    // The 43 is the text's start at 29 plus the 14 that drawMenuHeader keeps free on the right.
    // The text is measured in upper case because it is drawn so.
    idealWidth = roundOut (43.0f * s + text::width (headerFont(), sectionText.toUpperCase()));
}

void MenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto theme = theme::current();
    // The half-unit offset puts the one-wide outline wholly inside the window.
    const juce::Rectangle<float> area (0.5f, 0.5f, static_cast<float> (std::max (0, width - 1)),
                                       static_cast<float> (std::max (0, height - 1)));
    const float corner = 7.0f * menuScale();
    g.setColour (theme->panelBackground);
    g.fillRoundedRectangle (area, corner);
    g.setColour (theme->scrollThumb);
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void MenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& itemText, const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon, const juce::Colour* textColour)
{
    const auto theme = theme::current();
    const float s = menuScale();
    const auto a = area.toFloat();
    const juce::Rectangle<float> r (a.getX() + 5.0f * s, a.getY(), std::max (0.0f, a.getWidth() - 10.0f * s),
                                    std::max (0.0f, a.getHeight()));
    const float cy = a.getY() + r.getHeight() / 2.0f;

    if (isSeparator)
    {
        g.setColour (theme->hoverWash);
        g.fillRect (juce::Rectangle<float> (r.getX() + 8.0f * s, cy - 0.5f, r.getWidth() - 16.0f * s, 1.0f));
        return;
    }

    // A disabled item under the mouse gets no highlight.
    const bool lit = isHighlighted && isActive;
    if (lit)
    {
        g.setColour (theme->menuHighlight);
        g.fillRoundedRectangle (r, 5.0f * s);
    }

    juce::Colour ink = theme->textFaint;
    // An item's own colour wins even over the highlight colour, but a disabled item ignores it.
    if (isActive)
        ink = textColour != nullptr ? *textColour : (lit ? theme->accentBright : theme->textSecondary);

    // Tick and icon share one place at the left, so a ticked item doesn't show its icon.
    if (isTicked)
    {
        const auto tick = polyline ({ { 1.5f, 4.8f }, { 3.6f, 6.9f }, { 7.5f, 2.2f } });
        g.setColour (isActive ? theme->accentBright : theme->textFaint);
        // JUCE transforms the path before stroking it, so the stroke's width has to carry the
        // scale itself. The tick's points span 2.2 to 6.9 in height; their middle, 4.55, lands on
        // cy.
        g.strokePath (tick, roundStroke (1.4f * s),
                      juce::AffineTransform::scale (s).translated (r.getX() + 8.0f * s, cy - 4.55f * s));
    }
    else if (icon != nullptr)
    {
        icon->drawWithin (g, { r.getX() + 6.0f * s, cy - 6.0f * s, 12.0f * s, 12.0f * s },
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }

    // `right` is the limit that arrow, shortcut and text share, and each part moves it left for
    // the next, so the order matters. At scale 1 an item 200 wide starts at 186; an arrow makes it
    // 170, and a shortcut 30 wide then fills 140 to 170 and leaves 132.
    float right = r.getX() + r.getWidth() - 9.0f * s;
    if (hasSubMenu)
    {
        const auto arrow = polyline ({ { 3.0f, 1.5f }, { 5.5f, 4.0f }, { 3.0f, 6.5f } });
        g.setColour (ink);
        g.strokePath (arrow, roundStroke (1.3f * s),
                      juce::AffineTransform::scale (s).translated (right - 8.0f * s, cy - 4.0f * s));
        right -= 16.0f * s;
    }

    if (shortcutKeyText.isNotEmpty())
    {
        const auto shortcutFont = text::font (kFamily, 9.0f * s, false);
        const float w = text::width (shortcutFont, shortcutKeyText);
        g.setColour (lit ? theme->accentBright.withMultipliedAlpha (0.7f) : theme->textFaint);
        text::drawOnCapBand (g, shortcutFont, shortcutKeyText, right - w, cy, w);
        right -= 8.0f * s + w;
    }

    const float textX = r.getX() + 24.0f * s;
    g.setColour (ink);
    // If the shortcut leaves no room, the width turns negative and drawOnCapBand draws nothing.
    text::drawOnCapBand (g, getPopupMenuFont(), itemText, textX, cy, right - textX);
}

void MenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  const juce::String& sectionName)
{
    const float s = menuScale();
    // The same 5 plus 24 as in drawPopupMenuItem, so headers line up with the items' texts.
    drawMenuHeader (g, area.toFloat(), sectionName, static_cast<float> (area.getX()) + 5.0f * s + 24.0f * s);
}

void MenuLookAndFeel::drawMenuHeader (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& headerText,
                                      float x) const
{
    const float s = menuScale();
    const auto f = headerFont();
    const float c = text::capHeight (f);
    g.setColour (theme::current()->textFaint);
    // drawOnCapBand adds half the cap height again, so the baseline ends up 4 scaled units above
    // the bottom. With a bottom of 17 and a cap height of 6 at scale 1, y is 10 and the baseline
    // 13.
    text::drawOnCapBand (g, f, headerText.toUpperCase(), x, area.getBottom() - 4.0f * s - c / 2.0f,
                         area.getRight() - x - 14.0f * s);
}

void MenuLookAndFeel::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto theme = theme::current();
    const float s = menuScale();
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    const auto band = theme->panelBackground;
    // The band is solid at the menu's outer edge and clear towards the items, so they seem to fade
    // out beneath the arrow; the direction flips with the arrow.
    g.setGradientFill (juce::ColourGradient (band, 0.0f, isScrollUpArrow ? 0.0f : h, band.withAlpha (0.0f), 0.0f,
                                             isScrollUpArrow ? h : 0.0f, false));
    // Staying one unit inside the edges leaves the panel's outline visible.
    g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f));

    // The sign turns the chevron over: since y grows downwards, -1.5 puts the tip above its ends.
    const float d = isScrollUpArrow ? -1.5f : 1.5f;
    const float cx = w / 2.0f, cy = h / 2.0f;
    const auto chevron =
        polyline ({ { cx - 3.0f * s, cy - d * s }, { cx, cy + d * s }, { cx + 3.0f * s, cy - d * s } });
    g.setColour (theme->textFaint);
    g.strokePath (chevron, roundStroke (1.3f * s));
}

} // namespace fwk::ui
