/*
 * Draws one line of the list, a bank header or a preset, and answers the mouse on it. paint
 * records where the star, move, delete and header icons lie, and the mouse methods test against
 * those rectangles, so what can be clicked is decided by the last paint. Highlight, folds and
 * presets belong to the owning browser; a row keeps only its hover state and hit areas. Clicks are
 * passed to the owner's methods and callbacks.
 */
#include "browser/RowComponent.h"

#include "browser/BrowserFonts.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{
namespace
{
// An empty area is never hit. That is how paint switches an action off for a line that lacks it.
bool holds (const juce::Rectangle<float>& area, juce::Point<float> p)
{
    return area.getWidth() > 0.0f && area.getHeight() > 0.0f && area.contains (p);
}
} // namespace

PresetBrowser::RowComponent::RowComponent (PresetBrowser& browser)
    : owner (browser)
{
}

PresetBrowser::RowComponent::~RowComponent() = default;

void PresetBrowser::RowComponent::mouseMove (const juce::MouseEvent& e)
{
    track (e.position);
}

void PresetBrowser::RowComponent::mouseEnter (const juce::MouseEvent& e)
{
    track (e.position);
}

// Moves the shared highlight to the row under the pointer, so mouse and keyboard steer the same
// one. It passes false for scrolling, because a list that scrolled here would slide under the
// pointer and change the row again.
void PresetBrowser::RowComponent::track (juce::Point<float> position)
{
    if (lines::isRowLine (owner.items, row) && row != owner.highlight)
    {
        owner.highlight = row;
        owner.highlightChanged (false);
    }
    // The old flags are kept for comparison, so a pointer moving inside one icon causes no
    // repaint.
    const bool was[] = { hover, overDelete, overMove, overHeaderAction };
    hover = true;
    overDelete = holds (deleteArea, position);
    overMove = holds (moveArea, position);
    overHeaderAction = holds (headerActionArea, position);
    if (was[0] != hover || was[1] != overDelete || was[2] != overMove || was[3] != overHeaderAction)
        repaint();
}

void PresetBrowser::RowComponent::mouseExit (const juce::MouseEvent&)
{
    const bool any = hover || overDelete || overMove || overHeaderAction;
    hover = overDelete = overMove = overHeaderAction = false;
    if (any)
        repaint();
}

void PresetBrowser::RowComponent::mouseDown (const juce::MouseEvent& e)
{
    // A context click (the right button, or Ctrl with the left) is refused: nothing on a row
    // answers it, and loading on it would replace the user's work unasked. Shift, Option and
    // Command leave a left click an ordinary click.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown() || ! e.mods.isLeftButtonDown())
        return;
    if (row < 0 || row >= (int) owner.items.size())
        return;

    // Copied because toggleFold rebuilds the owner's items, which would invalidate a reference.
    const auto item = owner.items[(size_t) row];
    const auto p = e.position;
    if (item.header)
    {
        // The main user bank has a single action, so its icon exports directly; a folder has
        // several and opens a menu. When export is off the main bank gets no action area, and a
        // click there folds it like the rest of the header.
        if (lines::isUserBank (item.bank) && holds (headerActionArea, p))
        {
            if (item.bank == lines::kUserBank)
                owner.exportBank (item.bank);
            else
                owner.showFolderMenu (item.bank, e.getScreenPosition());
            return;
        }
        owner.toggleFold (item.bank);
        return;
    }

    if (item.row < 0 || item.row >= (int) owner.rows.size())
        return;
    // Copies: the owner may refill the rows inside any callback below.
    const auto entry = owner.rows[(size_t) item.row];
    // The icons are tested before the load at the end, and each returns, so that marking, moving
    // or deleting a preset does not load it too.
    if (holds (starArea, p))
    {
        if (owner.onFavourite)
            owner.onFavourite (entry.id);
        return;
    }
    if (entry.user && holds (moveArea, p))
    {
        owner.showMoveMenu (entry.id, e.getScreenPosition());
        return;
    }
    if (entry.user && holds (deleteArea, p))
    {
        owner.askToDelete (entry.id, entry.name);
        return;
    }
    if (owner.onLoad)
        owner.onLoad (entry.id);
}

void PresetBrowser::RowComponent::paint (juce::Graphics& g)
{
    // Cleared first because JUCE's ListBox reuses row components: one that showed a user preset
    // may now show a header, and its old delete area must not stay clickable.
    starArea = deleteArea = moveArea = headerActionArea = {};
    if (row < 0 || row >= (int) owner.items.size())
        return;
    const auto s = owner.scaleFactor();
    const auto& item = owner.items[(size_t) row];
    if (item.header)
        paintHeader (g, item, s);
    else if (item.row >= 0 && item.row < (int) owner.rows.size())
        paintEntry (g, owner.rows[(size_t) item.row], s);
}

void PresetBrowser::RowComponent::paintHeader (juce::Graphics& g, const Item& item, float s)
{
    const auto theme = theme::current();
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float cy = y + h / 2.0f;
    const auto& bank = item.bank;
    const bool isFolder = lines::isFolderBank (bank);
    // Decides both whether the icon is drawn and whether its area exists, so an unavailable export
    // cannot be clicked.
    const bool hasAction = isFolder || (bank == lines::kUserBank && owner.exportEnabled);
    // During a search the chevron points open even for a bank in foldedBanks; the fold itself is
    // kept and shows again once the search is cleared.
    const bool folded = owner.searchText().isEmpty() && owner.foldedBanks.contains (bank);

    if (hasAction)
        headerActionArea = { x + w - 18.0f * s, cy - 7.0f * s, 16.0f * s, 14.0f * s };

    g.setColour (hover ? theme->textMuted : theme->textFaint);
    drawChevron (g, { x + 2.0f * s, cy - 3.5f * s, 7.0f * s, 7.0f * s }, folded, s);

    const auto label = (isFolder ? bank.substring (juce::String (lines::kFolderPrefix).length()) : bank).toUpperCase();
    const float left = x + 14.0f * s;
    // The label ends 4 units before the icon, or before the 2-unit margin without one. At scale 1
    // and width 200 that is 178 or 194. The space is reserved even without hover, so the label
    // does not shift when the icon appears.
    const float right = (hasAction ? headerActionArea.getX() : x + w - 2.0f * s) - 4.0f * s;
    g.setFont (browser::browserFont (8.0f * s, "Bold"));
    vlm::ui::placeText (g, label, { left, y, std::max (0.0f, right - left), h }, juce::Justification::centredLeft,
                        true);

    if (hover && hasAction)
    {
        g.setColour (overHeaderAction ? theme->accentBright : theme->icon);
        if (isFolder)
            drawMoreIcon (g, headerActionArea, s);
        else
            drawExportIcon (g, headerActionArea, s);
    }
}

// Shares out the width from both ends: icons and tags take the right, star and name the left, and
// the author gets what remains. At scale 1, width 300, a user preset with tags 50 wide and a name
// 100 wide has the name at 24 to 124, the tags at 214 to 264, and the author at 130, capped at 64
// wide.
void PresetBrowser::RowComponent::paintEntry (juce::Graphics& g, const Row& entry, float s)
{
    const auto theme = theme::current();
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float cy = y + h / 2.0f;
    // One unit is left free above and below, so the fills of neighbouring rows do not touch.
    const juce::Rectangle<float> body { x, y + s, w, std::max (0.0f, h - 2.0f * s) };
    const bool current = entry.id == owner.currentId;

    if (current || owner.highlight == row)
    {
        // The loaded preset's colour wins when the row is also highlighted.
        g.setColour (current ? theme->menuHighlight : theme->hoverFillStrong);
        g.fillRoundedRectangle (body, 5.0f * s);
    }

    starArea = { x + 4.0f * s, cy - 7.0f * s, 14.0f * s, 14.0f * s };
    drawStar (g, starArea, entry.favourite, s);

    float textRight = x + w - 6.0f * s;
    if (entry.user)
    {
        // Both areas are set whether or not the pointer is here; only the icons wait for hover.
        // Presets that are not the user's keep empty areas and cannot be moved or deleted from the
        // row.
        deleteArea = { x + w - 18.0f * s, cy - 7.0f * s, 14.0f * s, 14.0f * s };
        moveArea = { x + w - 34.0f * s, cy - 7.0f * s, 14.0f * s, 14.0f * s };
        textRight = x + w - 36.0f * s;
        if (hover)
        {
            g.setColour (overMove ? theme->accentBright : theme->icon);
            drawMoveIcon (g, moveArea, s);
            g.setColour (overDelete ? theme->danger : theme->icon);
            // The cross is drawn 6 units wide inside a 14-unit area, so the target is larger than
            // the mark.
            const auto mark = deleteArea.reduced (4.0f * s);
            g.drawLine ({ mark.getTopLeft(), mark.getBottomRight() }, 1.3f * s);
            g.drawLine ({ mark.getBottomLeft(), mark.getTopRight() }, 1.3f * s);
        }
    }

    if (! entry.tags.isEmpty())
    {
        const auto tags = entry.tags.joinIntoString (juce::String::fromUTF8 (" \xc2\xb7 "));
        const auto font = browser::browserFont (9.0f * s);
        // The cap stops a long tag list from pushing out the name; the text is fitted into the
        // capped width.
        const float tw = std::min (110.0f * s, text::width (font, tags));
        g.setFont (font);
        g.setColour (theme->textFaint);
        vlm::ui::placeText (g, tags, { textRight - tw, body.getY(), tw, body.getHeight() },
                            juce::Justification::centredRight, true);
        textRight -= tw + 6.0f * s;
    }

    const auto nameFont = browser::browserFont (11.5f * s, "Semibold");
    const float nameX = starArea.getRight() + 6.0f * s;
    // Limited to the measured text so the author can follow directly after a short name, and never
    // below 0 when the row is too narrow.
    const float nameW = std::max (0.0f, std::min (textRight - nameX, text::width (nameFont, entry.name)));
    g.setFont (nameFont);
    g.setColour (current ? theme->accentBright : theme->text);
    vlm::ui::placeText (g, entry.name, { nameX, body.getY(), nameW, body.getHeight() },
                        juce::Justification::centredLeft, true);

    if (entry.author.isNotEmpty())
    {
        const float authorX = nameX + nameW + 6.0f * s;
        const float authorW = std::min (64.0f * s, textRight - authorX);
        // With 8 units or less left, the author is dropped, since hardly a letter would fit.
        if (authorW > 8.0f * s)
        {
            g.setFont (browser::browserFont (9.0f * s));
            g.setColour (theme->textFaint);
            vlm::ui::placeText (g, entry.author, { authorX, body.getY(), authorW, body.getHeight() },
                                juce::Justification::centredLeft, true);
        }
    }
}

} // namespace fwk::ui
