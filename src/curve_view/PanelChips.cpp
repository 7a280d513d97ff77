/*
 * Draws three small chips of a panel and the menus behind two of them. A press on the beat or
 * start-grid chip builds a menu ticked from the chip's present value and shows it asynchronously;
 * the result returns through picked, which updates the chip and hands the value, with the slot
 * noted at opening, to onChange. The tempo chip has no menu: it calls onClick on release and
 * paints whatever state its owner has written. Hover handling, the outline rectangle and the menu
 * opening are shared helpers.
 */
#include "curve_view/PanelChips.h"

#include "curve_editor/NoteText.h"
#include "curve_view/NoteGlyph.h"
#include "curve_view/ShapeMenu.h"
#include "ui_kit/KitText.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{
namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";
// Bounds the menu loop and the ids picked accepts, so a cast from id - 1 stays within 0 to 5.
constexpr int kUnits = 6;
// StartsOnChip::menu reads vlm::kStartGridNames up to this count, and paint and the tooltip treat
// a grid at or beyond it as key.
constexpr int kGrids = 5;

// Insets the bounds by half a pixel so a 1 px outline falls on whole pixels instead of straddling
// two. A 40 px wide chip gives x from 0.5 to 39.5; the clamp keeps an empty chip from yielding a
// negative size.
juce::Rectangle<float> chipArea (const juce::Component& c)
{
    const auto b = c.getLocalBounds().toFloat();
    return { b.getX() + 0.5f, b.getY() + 0.5f, juce::jmax (0.0f, b.getWidth() - 1.0f),
             juce::jmax (0.0f, b.getHeight() - 1.0f) };
}

// Entering a disabled chip leaves the flag false. The flag is not cleared when a chip is disabled
// under the pointer, which is why the paint methods test isEnabled again.
void setHovered (juce::Component& c, bool& hovered, bool now)
{
    hovered = now && c.isEnabled();
    c.repaint();
}

/** Opens a chip's menu with the chip's slot as it is now; the result finds the chip again only
    when it still exists. */
template <typename Chip> void openMenu (Chip& chip)
{
    // The menu outlives this call, so the callback holds a weak reference to the chip and its own
    // copy of the slot. The owner may point the chip at another slot while the menu is open, and
    // the pick still belongs to the slot it was opened for.
    chip.menu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&chip),
                               [weak = juce::WeakReference<Chip> (&chip), slot = chip.slot] (int id)
                               {
                                   if (auto* c = weak.get())
                                       c->picked (id, slot);
                               });
}
} // namespace

//==============================================================================
BeatChip::BeatChip()
{
    setTitle ("Beat");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

BeatChip::~BeatChip() = default;

//==============================================================================
NoteMenuItem::NoteMenuItem (vlm::BeatUnit u, bool isTicked)
    : unit (u)
    , ticked (isTicked)
{
}

void NoteMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 168;
    idealHeight = 30;
}

void NoteMenuItem::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto highlighted = isItemHighlighted();
    if (highlighted)
        fillMenuItemHover (*this, g);
    const auto b = getLocalBounds().toFloat();
    // The note is centred in a left column of at most 44 px, and the name starts where that column
    // ends, which lines the names up from row to row.
    const auto a = std::min (b.getWidth(), 44.0f);
    drawNote (g, juce::Rectangle<float> (14.0f, 20.0f).withCentre (b.withWidth (a).getCentre()), noteOf (unit),
              ticked || highlighted ? theme->accentBright : theme->accent);
    auto name = beatName (unit);
    name = name.substring (0, 1).toUpperCase() + name.substring (1);
    paintMenuItemName (*this, g, name, b.withTrimmedLeft (a), ticked);
}

juce::PopupMenu beatMenu (vlm::BeatUnit current)
{
    juce::PopupMenu m;
    m.addItem (MenuPictureHeader::item ("Beat", 15.0f));
    for (int i = 0; i < kUnits; ++i)
    {
        juce::PopupMenu::Item item (beatName ((vlm::BeatUnit) i));
        // Ids start at 1 because JUCE reports 0 for a menu dismissed without a choice.
        item.itemID = i + 1;
        // The item holds its custom component by a reference-counted pointer, so nothing here
        // deletes it.
        item.customComponent = new NoteMenuItem ((vlm::BeatUnit) i, i == (int) current);
        m.addItem (item);
    }
    return m;
}

//==============================================================================
juce::PopupMenu BeatChip::menu() const
{
    return beatMenu (unit);
}

// Id 3, for instance, becomes the unit with value 2. onChange also runs when the chip already
// shows that unit, because the slot at opening may not be the one shown now.
void BeatChip::picked (int id, int slotAtOpening)
{
    if (id < 1 || id > kUnits)
        return;
    const auto chosen = (vlm::BeatUnit) (id - 1);
    if (chosen != unit)
    {
        unit = chosen;
        repaint();
    }
    if (onChange)
        onChange (chosen, slotAtOpening);
}

void BeatChip::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = chipArea (*this);
    if (hovered && isEnabled())
    {
        g.setColour (theme->hoverFill);
        g.fillRoundedRectangle (r, 4.0f);
    }
    const auto font = fwk::ui::text::font (kFamily, 13.5f, false);
    const auto b = getLocalBounds().toFloat();
    // Puts the bottom of the 16 px glyph, where its head sits, 0.64 px below the baseline of
    // capitals centred in the chip. With a height of 24 and a cap height of 10, the bottom is 12 +
    // 5 + 0.64 = 17.64 and the top 1.64.
    const auto top = b.getY() + b.getHeight() / 2.0f + capHeightOf (font) / 2.0f + 0.64f - 16.0f;
    // Disabled is tested before hovered, so a hover flag left over from before cannot brighten a
    // disabled chip.
    drawNote (g, { 5.0f, top, 10.0f, 16.0f }, noteOf (unit),
              ! isEnabled() ? theme->textFaint
              : hovered     ? theme->accentBright
                            : theme->text);
    g.setFont (font);
    g.setColour (theme->textMuted);
    g.drawText ("=", juce::Rectangle<float> (18.0f, 0.0f, 10.0f, (float) getHeight()), juce::Justification::centred,
                false);
}

void BeatChip::mouseDown (const juce::MouseEvent&)
{
    if (isEnabled())
        openMenu (*this);
}

void BeatChip::mouseEnter (const juce::MouseEvent&)
{
    setHovered (*this, hovered, true);
}
void BeatChip::mouseExit (const juce::MouseEvent&)
{
    setHovered (*this, hovered, false);
}

juce::String BeatChip::getTooltip()
{
    return "Beat: a " + beatName (unit) + " note. Click to choose another.";
}

//==============================================================================
StartsOnChip::StartsOnChip()
{
    setTitle ("Starts on");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

StartsOnChip::~StartsOnChip() = default;

void StartsOnChip::setGrid (vlm::StartGrid newGrid)
{
    if (newGrid == grid)
        return;
    grid = newGrid;
    repaint();
}

juce::PopupMenu StartsOnChip::menu() const
{
    juce::PopupMenu m;
    fwk::ui::addMenuHeader (m, "Starts on");
    for (int i = 0; i < kGrids; ++i)
        m.addItem (i + 1, vlm::kStartGridNames[(size_t) i], true, i == (int) grid);
    return m;
}

void StartsOnChip::picked (int id, int slotAtOpening)
{
    if (id < 1 || id > kGrids)
        return;
    // The chip is updated before the owner is told, so a handler that reads grid sees the new
    // value. setGrid skips the repaint for an unchanged grid, but onChange still runs.
    const auto chosen = (vlm::StartGrid) (id - 1);
    setGrid (chosen);
    if (onChange)
        onChange (chosen, slotAtOpening);
}

void StartsOnChip::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = chipArea (*this);
    // A grid value past the known ones takes the look of key; getTooltip makes the same choice. A
    // grid other than key gets the accent fill, which takes precedence over the hover fill.
    const bool key = grid == vlm::StartGrid::key || (int) grid >= kGrids;
    const bool lit = hovered && isEnabled();
    if (! key)
    {
        g.setColour (theme->accentFill);
        g.fillRoundedRectangle (r, 4.0f);
    }
    else if (lit)
    {
        g.setColour (theme->hoverFill);
        g.fillRoundedRectangle (r, 4.0f);
    }
    g.setColour (! key ? theme->focusRing : lit ? theme->buttonOutline : theme->outline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (! isEnabled() ? theme->textFaint
                 : ! key       ? theme->accentBright
                 : lit         ? theme->textSecondary
                               : theme->textMuted);
    const auto text = startGridText (grid);
    // Leaves 3 px free on both sides: a 40 px chip has an area of 39 and room for 33. The same
    // room goes to the font fitting and to the drawing, so the two agree.
    const auto room = std::max (r.getWidth() - 6.0f, 0.0f);
    g.setFont (fittedFont (fwk::ui::text::fontStyled (kFamily, 10.0f, "Bold"), text, room));
    placeText (g, text, { r.getX() + 3.0f, r.getY(), room, r.getHeight() }, juce::Justification::centred, true);
}

void StartsOnChip::mouseDown (const juce::MouseEvent&)
{
    if (isEnabled())
        openMenu (*this);
}

void StartsOnChip::mouseEnter (const juce::MouseEvent&)
{
    setHovered (*this, hovered, true);
}
void StartsOnChip::mouseExit (const juce::MouseEvent&)
{
    setHovered (*this, hovered, false);
}

juce::String StartsOnChip::getTooltip()
{
    // Key has no entry here, so the index is grid - 1: grid 1 reads "eighth note" and grid 4
    // "bar". The range test below must come first, or key would index -1.
    static const char* const kNext[] { "eighth note", "beat", "half note", "bar" };
    if (grid == vlm::StartGrid::key || (int) grid > kGrids - 1)
        return "Starts on the key. Click to start on MainStage's next beat or bar instead.";
    return juce::String ("Starts on MainStage's next ") + kNext[(int) grid - 1] +
           " while its clock is running, and on the key while it's stopped. Click to choose another.";
}

//==============================================================================
TempoChip::TempoChip()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

TempoChip::~TempoChip() = default;

void TempoChip::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = chipArea (*this);
    const bool lit = hovered && isEnabled();
    // An open window outranks hover in the fill, outline and icon colours, so the chip keeps its
    // open look while the pointer crosses it.
    if (windowOpen || lit)
    {
        g.setColour (windowOpen ? theme->accentFill : theme->hoverFill);
        g.fillRoundedRectangle (r, 4.0f);
    }
    g.setColour (windowOpen ? theme->focusRing : lit ? theme->buttonOutline : theme->outline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    // Centres a 14 by 9 box in the chip. The stroke runs level along the top of it, then slopes
    // down to the right; for a 30 px wide chip ix is 0.5 + (29 - 14) / 2 = 8.
    const auto ix = r.getX() + (r.getWidth() - 14.0f) / 2.0f;
    const auto iy = r.getY() + (r.getHeight() - 9.0f) / 2.0f;
    juce::Path icon;
    icon.startNewSubPath (ix, iy + 1.0f);
    icon.lineTo (ix + 6.3f, iy + 1.0f);
    icon.lineTo (ix + 14.0f, iy + 8.0f);
    g.setColour (windowOpen ? theme->accentBright : lit ? theme->textSecondary : theme->textMuted);
    g.strokePath (icon, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (automated)
    {
        g.setColour (windowOpen ? theme->accentBright : theme->accent);
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ r.getRight() - 4.5f, r.getY() + 4.5f }));
    }
}

void TempoChip::mouseEnter (const juce::MouseEvent&)
{
    setHovered (*this, hovered, true);
}
void TempoChip::mouseExit (const juce::MouseEvent&)
{
    setHovered (*this, hovered, false);
}

void TempoChip::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that took the press, wherever the pointer is by
    // then, so the position has to be tested here. windowOpen is left alone: the owner changes it.
    if (isEnabled() && getLocalBounds().expanded (16).contains (e.getPosition()) && onClick)
        onClick();
}

juce::String TempoChip::getTooltip()
{
    // The open window is reported ahead of automation, since a click then closes it whether or not
    // the tempo is automated.
    if (windowOpen)
        return "Tempo window: open. Click to close it.";
    if (automated)
        return "Tempo: automated. Click to open its curve.";
    return "Tempo: one tempo throughout. Click to draw a rit or an accel.";
}

} // namespace vlm::ui
