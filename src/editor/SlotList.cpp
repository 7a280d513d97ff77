/*
 * Paints the drag feedback above the list's child components: a ghost of the dragged pictures and
 * a line at the drop position. ghostArea and dropLineArea work out the geometry, which the
 * painting uses and, for the ghost, the repainting too, so both agree on the pixels. setGhost
 * supplies the pictures, moveGhost shifts them and clearGhost removes them. Keys and focus changes
 * are passed on to callbacks.
 */
#include "editor/SlotList.h"

#include "ui_kit/Glow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{
namespace
{
// Must grow if the shadow in paintGhost is moved or widened, or moving the ghost leaves traces of
// it behind.
constexpr int kGhostRepaintMargin = 34; // the shadow's reach beyond the ghost
constexpr float kPictureOpacity = 0.97f;
constexpr int kMoreTextInset = 46;
} // namespace

SlotList::SlotList()
{
    setWantsKeyboardFocus (true);
}

juce::Rectangle<int> SlotList::ghostArea() const
{
    // No pictures means no ghost, whatever moreCount holds; paintGhost relies on this empty area
    // to stop.
    if (ghostImages.empty())
        return {};
    const int width = getWidth();
    // The width scales with the list: at 380 wide the ghost takes 300 and starts at x = 78,
    // leaving 2 at the right.
    const int ghostWidth = (int) std::floor (30.0 * width / 38.0);
    const int height = kPictureHeight * (int) ghostImages.size() + (moreCount > 0 ? kMoreBandHeight : 0);
    return { width - ghostWidth - 2, ghostY, ghostWidth, height };
}

juce::Rectangle<int> SlotList::dropLineArea() const
{
    // Centres the 2 px line on dropLineY and keeps it inside the list. At a height of 100, 50
    // gives y = 49, 0 gives 1 and 100 gives 97.
    const int y = dropLineY < 2 ? 1 : std::min (getHeight() - 2, dropLineY) - 1;
    return { 0, y, getWidth(), 2 };
}

void SlotList::setGhost (std::vector<juce::Image> images, int more)
{
    ghostImages = std::move (images);
    moreCount = more;
    repaint();
}

void SlotList::moveGhost (int y)
{
    if (y == ghostY)
        return;
    // The old area must be read before ghostY changes, so that the union erases the old place and
    // draws the new one.
    const auto before = ghostArea();
    ghostY = y;
    repaint (before.getUnion (ghostArea()).expanded (kGhostRepaintMargin));
}

void SlotList::clearGhost()
{
    // Taken before the pictures go, because ghostArea is empty afterwards and the old ghost would
    // stay on screen.
    const auto before = ghostArea();
    ghostImages.clear();
    moreCount = 0;
    repaint (before.expanded (kGhostRepaintMargin));
}

void SlotList::paintOverChildren (juce::Graphics& g)
{
    paintGhost (g);
    paintDropLine (g);
}

void SlotList::paintGhost (juce::Graphics& g) const
{
    const auto area = ghostArea();
    if (area.isEmpty())
        return;
    const auto theme = fwk::ui::theme::current();
    const auto ghost = area.toFloat();

    // Drawn before the clip below, which would cut off the shadow outside the ghost.
    fwk::ui::drawGlow (g, ghost.translated (0.0f, 8.0f), 1.0f, 24.0f, juce::Colours::black.withAlpha (0.55f));

    {
        // The saved state ends with this block, so the clip and opacity apply to the pictures
        // alone.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (area);
        g.setOpacity (kPictureOpacity);
        int y = area.getY();
        for (const auto& picture : ghostImages)
        {
            g.drawImage (picture, { (float) area.getX(), (float) y, (float) area.getWidth(), (float) kPictureHeight },
                         juce::RectanglePlacement::stretchToFit);
            y += kPictureHeight;
        }
    }

    if (moreCount > 0)
    {
        // Fills the extra height that ghostArea adds below the pictures when moreCount is above 0;
        // both must use the same condition and height.
        const juce::Rectangle<float> band { ghost.getX(), ghost.getBottom() - (float) kMoreBandHeight, ghost.getWidth(),
                                            (float) kMoreBandHeight };
        g.setColour (theme->cardFill.withAlpha (kPictureOpacity));
        g.fillRect (band);
        g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 10.0f, false));
        g.setColour (theme->textSecondary);
        // The text's width is held at 0 or more, as a narrow list can make the band slimmer than
        // the inset.
        placeText (g, "+" + juce::String (moreCount) + " more",
                   { band.getX() + (float) kMoreTextInset, band.getY(),
                     std::max (band.getWidth() - (float) kMoreTextInset, 0.0f), band.getHeight() },
                   juce::Justification::centredLeft, false);
    }

    // Comes last so that the outline lies over the pictures and the band.
    g.setColour (theme->accent.withAlpha (0.35f));
    g.drawRect (ghost, 1.0f);
}

void SlotList::paintDropLine (juce::Graphics& g) const
{
    if (! showDropLine)
        return;
    const auto theme = fwk::ui::theme::current();
    const auto line = dropLineArea().toFloat();
    fwk::ui::drawGlow (g, line, 1.0f, 3.0f, theme->glow);
    g.setColour (theme->accentBright);
    g.fillRect (line);
}

bool SlotList::keyPressed (const juce::KeyPress& key)
{
    // Without a handler the key counts as unused, and JUCE offers it to the parent components.
    return onKey ? onKey (key) : false;
}

void SlotList::focusGained (FocusChangeType)
{
    // Gain and loss share one callback without an argument, so the receiver has to ask for the
    // focus state itself.
    if (onFocusChange)
        onFocusChange();
}

void SlotList::focusLost (FocusChangeType)
{
    if (onFocusChange)
        onFocusChange();
}

} // namespace vlm::ui
