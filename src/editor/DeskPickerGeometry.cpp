// Where the console picker's rows, cells and tabs lie on its card, from the card's rectangle alone.

#include "editor/DeskPicker.h"

#include <algorithm>

namespace vlm::ui
{

namespace
{
constexpr int kPitch = 22;
// Two pixels less than the pitch, which leaves a gap between stacked rows.
constexpr int kRowHeight = 20;
constexpr int kCellsPerRow = 12;
} // namespace

// The same as the card's height less 56, but not below 78. The counts of visible rows start from
// this value.
int DeskPicker::rowSpace() const
{
    return card.getHeight() < 135 ? 78 : card.getHeight() - 56;
}

int DeskPicker::stripCount() const
{
    return desk != nullptr ? (int) desk->stripCount : 0;
}

int DeskPicker::controlCount() const
{
    const auto* strip = currentStrip();
    return strip != nullptr ? (int) strip->controlCount : 0;
}

juce::Rectangle<int> DeskPicker::body() const
{
    if (desk == nullptr)
        return {};

    // Fills the space between the two horizontal rules that paint draws: 57 px come off the top
    // and 66 px, the height of the foot, off the bottom.
    return { card.getX(), card.getY() + 57, card.getWidth(), std::max (0, card.getHeight() - 123) };
}

juce::Rectangle<int> DeskPicker::stripsColumn() const
{
    if (desk == nullptr)
        return {};

    return { card.getX() + 8, card.getY() + 62, 196, std::max (0, card.getHeight() - 134) };
}

juce::Rectangle<int> DeskPicker::numbersColumn() const
{
    if (desk == nullptr)
        return {};

    return { card.getX() + 214, card.getY() + 62, 344, std::max (0, card.getHeight() - 134) };
}

juce::Rectangle<int> DeskPicker::controlsColumn() const
{
    if (desk == nullptr)
        return {};

    return { card.getX() + 568, card.getY() + 62, std::max (0, card.getWidth() - 576),
             std::max (0, card.getHeight() - 134) };
}

juce::Rectangle<int> DeskPicker::foot() const
{
    if (desk == nullptr)
        return {};

    return { card.getX(), card.getBottom() - 66, card.getWidth(), 66 };
}

int DeskPicker::visibleStrips() const
{
    if (desk == nullptr)
        return 0;

    const int e = rowSpace();

    // A list that fits whole needs no "more below" note, so the 16 px for it are held back only in
    // the other case. On a 464 px card rowSpace() is 408: 14 strips need 308 px and all show,
    // while 15 strips give (408 - 116) / 22 = 13 rows.
    if (e - 100 >= kPitch * stripCount())
        return stripCount();

    return std::max (1, (e - 116) / kPitch);
}

int DeskPicker::visibleNumberRows() const
{
    return desk != nullptr ? std::max (1, (rowSpace() - 116) / kPitch) : 0;
}

int DeskPicker::visibleControls() const
{
    // Holds back 44 px more than the number grid does, because the hint paragraph is drawn at the
    // bottom of this column.
    return desk != nullptr ? std::max (1, (rowSpace() - 160) / kPitch) : 0;
}

// The index counts through the whole list, and k is the row on screen. An index out of range or
// scrolled away gives an empty rectangle, which contains no point, so painting and hit tests may
// ask for any index.
juce::Rectangle<int> DeskPicker::stripRow (int index) const
{
    const int k = index - stripOffset;

    if (desk == nullptr || index < 0 || index >= stripCount() || k < 0 || k >= visibleStrips())
        return {};

    return { card.getX() + 8, card.getY() + 84 + kPitch * k, 196, kRowHeight };
}

juce::Rectangle<int> DeskPicker::controlRow (int index) const
{
    const int k = index - controlOffset;

    if (desk == nullptr || index < 0 || index >= controlCount() || k < 0 || k >= visibleControls())
        return {};

    return { card.getX() + 568, card.getY() + 84 + kPitch * k, std::max (0, card.getWidth() - 576), kRowHeight };
}

// Turns a cell number, counted from 1, into a place on the 12-column grid. On a bank grid cell 1
// is NONE and covers places 0 and 1: 54 px is two 26 px cells and the 2 px gap between them. Cell
// 2 therefore sits at place 2.
void DeskPicker::onCellRows (int cell, int& position, int& width) const
{
    width = 26;

    if (! isBankPart())
    {
        position = cell - 1;
        return;
    }

    position = cell == 1 ? 0 : cell;
    width = cell == 1 ? 54 : 26;
}

juce::Rectangle<int> DeskPicker::numberCell (int cell) const
{
    if (desk == nullptr || cell < 1 || cell > gridCells())
        return {};

    int position = 0, width = 26;
    onCellRows (cell, position, width);
    const int k = position / kCellsPerRow - gridOffset;

    if (k < 0 || k >= visibleNumberRows())
        return {};

    return { card.getX() + 218 + 28 * (position % kCellsPerRow), card.getY() + 84 + kPitch * k, width, kRowHeight };
}

juce::Rectangle<int> DeskPicker::fromTab() const
{
    if (! hasTargets())
        return {};

    return { card.getX() + 218, card.getY() + 62, 134, kPitch };
}

juce::Rectangle<int> DeskPicker::toTab() const
{
    if (! hasTargets())
        return {};

    return { card.getX() + 356, card.getY() + 62, 198, kPitch };
}

juce::Rectangle<int> DeskPicker::programTab (int part) const
{
    if (! isProgramControl() || part < 0 || part > 2)
        return {};

    return { card.getX() + 218 + 114 * part, card.getY() + 62, 108, kPitch };
}

int DeskPicker::gridCells() const
{
    if (desk == nullptr)
        return 0;

    // One cell for NONE and one for each value from 0 to 127, so a cell n above 1 stands for the
    // value n - 2.
    if (isBankPart())
        return 129;

    if (showTargets && hasTargets())
        return currentControl()->targetCount;

    const auto* strip = currentStrip();
    return strip != nullptr ? strip->count : 0;
}

int DeskPicker::gridRows() const
{
    // The 129 cells cover 130 places, since NONE takes two, and 130 / 12 rounds up to 11.
    if (isBankPart())
        return 11;

    return (gridCells() + kCellsPerRow - 1) / kCellsPerRow;
}

bool DeskPicker::isPicked (int cell) const
{
    if (desk == nullptr || cell < 1 || cell > gridCells())
        return false;

    if (isProgramControl())
    {
        if (isBankPart())
            return cell == bankOfPart() + 2 || (cell == 1 && bankOfPart() < 0);

        return cell == pick.number;
    }

    // The picked list holds either numbers or targets, as pickedTargets tells, and must be in
    // ascending order for this search. On the other axis just the current value is lit.
    if (pickedTargets == showTargets)
        return std::binary_search (picked.begin(), picked.end(), cell);

    return cell == currentValue();
}

int DeskPicker::currentGridPosition() const
{
    if (isBankPart())
        return bankOfPart() < 0 ? 0 : bankOfPart() + 2;

    return currentValue() - 1;
}

void DeskPicker::keepInView()
{
    if (desk == nullptr)
        return;

    // The first clamp mends an offset left over from a longer list. Then the view moves as little
    // as it can: with 13 rows visible from offset 0, current row 15 gives 15 - 13 + 1 = 3. The
    // last clamp covers a current row that lies outside the list.
    const auto keep = [] (int& offset, int rows, int visible, int current)
    {
        offset = juce::jlimit (0, std::max (0, rows - visible), offset);

        if (current < offset)
            offset = current;
        else if (current >= offset + visible)
            offset = current - visible + 1;

        offset = juce::jlimit (0, std::max (0, rows - visible), offset);
    };

    keep (stripOffset, stripCount(), visibleStrips(), pick.strip);
    keep (controlOffset, controlCount(), visibleControls(), pick.control);
    keep (gridOffset, gridRows(), visibleNumberRows(), std::max (0, currentGridPosition()) / kCellsPerRow);
}

} // namespace vlm::ui
