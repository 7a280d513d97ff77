/*
 * Paints the rows of picture menus: shape rows with a small curve, a header row, and the hover
 * fill and name text that other picture rows share. A shape row generates its curve points, loads
 * them into a temporary clip and samples that clip into a path. Size and hover style depend on
 * whether the component's look-and-feel is the kit's menu look, which is looked up at each use.
 */
#include "curve_view/ShapeMenu.h"

#include "curve_editor/Edits.h"
#include "ui_kit/KitText.h"
#include "ui_kit/MenuLookAndFeel.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
const char* const kFamily = "Segoe UI Variable Text";

// Null when the component runs under another look-and-feel; the callers then fall back to plain
// sizes and colours, or draw nothing.
const fwk::ui::MenuLookAndFeel* menuLook (juce::Component& c)
{
    return dynamic_cast<const fwk::ui::MenuLookAndFeel*> (&c.getLookAndFeel());
}

/** The menu picture's cycles: enough to read the shape at 58 px. */
int pictureCycles (vlm::shapes::Shape s)
{
    using vlm::shapes::Shape;
    // Steps repeats four times, the four periodic waves twice, and the remaining shapes are shown
    // as a single pass.
    if (s == Shape::steps)
        return 4;
    return s == Shape::sine || s == Shape::triangle || s == Shape::square || s == Shape::saw ? 2 : 1;
}
} // namespace

// Under the kit's look the corner radius grows with the menu scale, 10 px at scale 2; otherwise a
// square fill in the standard popup highlight colour is used.
void fillMenuItemHover (juce::Component& item, juce::Graphics& g)
{
    const auto bounds = item.getLocalBounds().toFloat();
    if (const auto* look = menuLook (item))
    {
        g.setColour (fwk::ui::theme::current()->menuHighlight);
        g.fillRoundedRectangle (bounds, 5.0f * look->menuScale());
        return;
    }
    g.setColour (item.findColour (juce::PopupMenu::highlightedBackgroundColourId));
    g.fillRect (bounds);
}

void paintMenuItemName (juce::PopupMenu::CustomComponent& item, juce::Graphics& g, const juce::String& name,
                        juce::Rectangle<float> area, bool ticked)
{
    g.setFont (ticked ? fwk::ui::text::fontStyled (kFamily, 13.0f, "Semibold")
                      : fwk::ui::text::font (kFamily, 13.0f, false));
    g.setColour (item.findColour (item.isItemHighlighted() ? juce::PopupMenu::highlightedTextColourId
                                                           : juce::PopupMenu::textColourId));
    placeText (g, name, area, juce::Justification::centredLeft, true);
}

//==============================================================================
ShapeMenuItem::ShapeMenuItem (vlm::shapes::Shape s, bool isFalling, bool isTicked)
    : shape (s)
    , falling (isFalling)
    , ticked (isTicked)
{
}

void ShapeMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 172;
    idealHeight = 30;
}

void ShapeMenuItem::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto highlighted = isItemHighlighted();
    if (highlighted)
        fillMenuItemHover (*this, g);
    const auto b = getLocalBounds().toFloat();
    const auto column = std::min (b.getWidth(), 58.0f);
    // At the ideal height of 30, the 58 px column leaves a picture of 38 by 16.
    const auto picture = b.withWidth (column).reduced (10.0f, 7.0f);

    // The clip lives for this paint alone. A falling shape swaps the end values, 127 to 0 instead
    // of 0 to 127.
    vlm::DrawnClip clip;
    for (const auto& p :
         vlm::shapes::make (shape, 1.0, falling ? 127.0f : 0.0f, falling ? 0.0f : 127.0f, pictureCycles (shape)))
        clip.add (p);
    juce::Path path;
    // Takes 65 samples so that both ends, x = 0 and x = 1, are included. Values grow upwards while
    // y grows downwards, hence the subtraction from the bottom: 63.5 in a 16 px picture lies 8 px
    // above it.
    for (int i = 0; i <= 64; ++i)
    {
        const auto x = i / 64.0;
        const juce::Point<float> at { picture.getX() + (float) x * picture.getWidth(),
                                      picture.getBottom() - (float) vlm::edits::detail::valueAt (clip, x) / 127.0f *
                                                                picture.getHeight() };
        if (i == 0)
            path.startNewSubPath (at);
        else
            path.lineTo (at);
    }
    g.setColour (ticked || highlighted ? theme->accentBright : theme->accent);
    g.strokePath (
        path, juce::PathStrokeType (ticked ? 2.0f : 1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    paintMenuItemName (*this, g, vlm::shapes::nameOf (shape), b.withTrimmedLeft (column), ticked);
}

//==============================================================================
MenuPictureHeader::MenuPictureHeader (juce::String t, float i)
    : title (std::move (t))
    , inset (i)
{
}

juce::PopupMenu::Item MenuPictureHeader::item (const juce::String& title, float inset)
{
    juce::PopupMenu::Item it (title);
    // JUCE keeps 0 for a dismissed menu, so the header needs another id. A negative one also falls
    // outside the range BeatChip::picked accepts, so it can change nothing there.
    it.itemID = -1;
    it.customComponent = new MenuPictureHeader (title, inset);
    return it;
}

void MenuPictureHeader::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 60;
    const auto* look = menuLook (*this);
    // The row height follows the menu scale, 34 px at scale 2, with a fixed 20 px when the kit's
    // look is absent.
    idealHeight = look != nullptr ? juce::roundToInt (17.0f * look->menuScale()) : 20;
}

void MenuPictureHeader::paint (juce::Graphics& g)
{
    // Without the kit's look the row stays blank, though it still takes up its height.
    if (const auto* look = menuLook (*this))
        look->drawMenuHeader (g, getLocalBounds().toFloat(), title, inset);
}

} // namespace vlm::ui
