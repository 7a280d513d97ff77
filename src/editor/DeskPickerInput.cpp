// How the console picker answers the user: presses on its rows, tabs and cells, the wheel over
// its columns, Return and Escape, and quick entry typed into its field.

#include "editor/DeskPicker.h"

#include "editor/PickerCard.h"

#include <algorithm>
#include <string>

namespace vlm::ui
{

namespace
{

constexpr int kProgramKind = static_cast<int> (vlm::SlotMessage::programChange);

bool hasLetter (const juce::String& text)
{
    for (auto c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;

    return false;
}

bool holdsWord (const std::vector<std::string>& words, const char* word)
{
    return std::find (words.begin(), words.end(), word) != words.end();
}

} // namespace

void DeskPicker::mouseDown (const juce::MouseEvent& e)
{
    if (desk == nullptr)
        return;

    // Converted to the picker's own coordinates, which card and the row rectangles use.
    const auto p = e.getEventRelativeTo (this).getPosition();

    if (! card.contains (p))
    {
        close();
        return;
    }

    for (int i = stripOffset; i < stripCount(); ++i)
        if (stripRow (i).contains (p))
        {
            const auto& strip = desk->strips[i];
            const bool same = i == pick.strip;
            // A number beyond the pressed strip's count drops to that count: 40 on a strip of 16
            // becomes 16. The control goes back to the first one and the target to 1. Bank values
            // are kept only if this strip was already the picked one.
            setPick (
                { i, std::min (strip.count, pick.number), 0, 1, same ? pick.bankMsb : -1, same ? pick.bankLsb : -1 },
                true);
            return;
        }

    if (isProgramControl())
        for (int t = 0; t < 3; ++t)
            if (programTab (t).contains (p))
            {
                programPart = t;
                // The program grid and the bank grids can differ in length, so scrolling starts
                // from the top again before keepInView brings the current value into sight.
                gridOffset = 0;
                keepInView();
                repaint();
                return;
            }

    if (hasTargets() && (fromTab().contains (p) || toTab().contains (p)))
    {
        showTargets = toTab().contains (p);
        gridOffset = 0;
        keepInView();
        repaint();
        return;
    }

    for (int cell = 1; cell <= gridCells(); ++cell)
        if (numberCell (cell).contains (p))
        {
            clickNumber (cell, e.mods);
            return;
        }

    for (int i = controlOffset; i < controlCount(); ++i)
        if (controlRow (i).contains (p))
        {
            // Pressing the control that is already picked opens its target grid and leaves the
            // pick alone. Other presses pick the row's control and carry the number, target and
            // bank values over.
            if (i == pick.control && hasTargets() && ! showTargets)
            {
                showTargets = true;
                keepInView();
                repaint();
            }
            else
            {
                setPick ({ pick.strip, pick.number, i, pick.target, pick.bankMsb, pick.bankLsb }, true);
            }
            return;
        }
}

void DeskPicker::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (desk == nullptr || wheel.deltaY == 0.0f)
        return;

    const auto p = e.getEventRelativeTo (this).getPosition();
    const int x = card.getX(), y = card.getY();

    if (p.y < y + 62 || p.y >= card.getBottom() - 72)
        return;

    // Moves one row per wheel event, whatever the size of the delta, and down the list when the
    // delta is negative. It does not call keepInView, so the picked row can be scrolled out of
    // sight.
    const auto roll = [&] (int& offset, int rows, int visible)
    {
        const int moved = juce::jlimit (0, std::max (0, rows - visible), offset + (wheel.deltaY < 0.0f ? 1 : -1));
        if (moved != offset)
        {
            offset = moved;
            repaint();
        }
    };

    if (p.x >= x + 8 && p.x < x + 204)
        roll (stripOffset, stripCount(), visibleStrips());
    else if (p.x >= x + 214 && p.x < x + 558)
        roll (gridOffset, gridRows(), visibleNumberRows());
    else if (p.x >= x + 568 && p.x < card.getRight() - 8)
        roll (controlOffset, controlCount(), visibleControls());
}

bool DeskPicker::keyPressed (const juce::KeyPress& key)
{
    return pickerCard::answerKey (
        key, [this] { close(); }, [this] { pressDone(); });
}

void DeskPicker::textEditorTextChanged (juce::TextEditor& editor)
{
    if (desk == nullptr)
        return;

    auto text = editor.getText();
    // While a program control is picked, text without a letter is taken as a program number: "12"
    // is looked up as "program 12".
    if (isProgramControl() && ! hasLetter (text))
        text = "program " + text;

    const auto typed = text.toStdString();
    auto found = vlm::desks::find (*desk, typed);

    // Text that matches nothing leaves the last pick standing.
    if (! found.has_value())
        return;

    const auto& strip = desk->strips[found->strip];
    // Bank values that were not typed are carried over when a program is found on the strip
    // already picked. With MSB 5 picked, "program 12" names neither bank word, so MSB 5 and the
    // present LSB both stay.
    if (found->strip == pick.strip && strip.controls[found->control].kind == kProgramKind)
    {
        const auto words = vlm::desks::detail::wordsOf (typed);
        if (! holdsWord (words, "msb"))
            found->bankMsb = pick.bankMsb;
        if (! holdsWord (words, "lsb"))
            found->bankLsb = pick.bankLsb;
    }

    setPick (*found, false);
    // Asked after setPick, so that it answers for the control just found, and before keepInView,
    // because the number of grid rows depends on showTargets.
    showTargets = hasTargets();
    pickOnly();
    keepInView();
    repaint();
}

// Return and Escape inside the field end in the same two methods that keyPressed hands to
// answerKey.
void DeskPicker::textEditorReturnKeyPressed (juce::TextEditor&)
{
    pressDone();
}

void DeskPicker::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    close();
}

} // namespace vlm::ui
