/*
 * Turns key presses and menu-like commands into edits of the displayed clip. keyAction returns
 * true when the key is used up and false when the caller may pass it on; while a drag or stroke
 * runs, its own keys are used up without effect, so the clip isn't changed under the gesture.
 * Nudges and shape changes work on a copy and hand it to apply. Undo and redo are tested before
 * the editable check and so work on an editor that can't edit.
 */
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/CommandKeys.h"

#include <cmath>

// Nudging the selection, segment shapes and the editor's keys. Each change is one undo step
// through apply; on an editor that cannot edit they do nothing and say nothing.
namespace vlm::ui
{
namespace
{
// Shift is not tested, so Shift with Delete still deletes.
bool plain (const juce::ModifierKeys& m)
{
    return ! m.isCommandDown() && ! m.isCtrlDown() && ! m.isAltDown();
}

/** Option without Command or Control. */
bool optionOnly (const juce::ModifierKeys& m)
{
    return m.isAltDown() && ! m.isCommandDown() && ! m.isCtrlDown();
}
} // namespace

void GridEditor::nudge (int dxSteps, int dySteps, bool fine)
{
    if (! editable())
        return;
    const auto clip = displayed();
    const auto chosen = vlm::edits::detail::within (clip, selection);
    if (chosen.none())
    {
        say ("Select points to nudge them", false);
        return;
    }
    auto xStep = snapStepX();
    // Without a snap step, one nudge is a hundredth of the visible span: a view of 0 to 0.5 gives
    // 0.005, and fine divides that by 16. Written as a negation so that a NaN step also lands
    // here.
    if (! (xStep > 0.0))
        xStep = (viewEnd - viewStart) / 100.0;
    if (fine)
        xStep /= 16.0;
    vlm::DrawnClip copy;
    const auto result = vlm::edits::moveSelection (copy, clip, chosen, dxSteps * xStep, dySteps * valueStep(), -1);
    // A move that changes nothing ends here with a message and never reaches apply, so it leaves
    // no empty undo step.
    if (copy == clip)
    {
        if (result.endsHeld && dxSteps != 0)
            say ("The first and last points stay at the ends", false);
        else
            say ("It can't move further that way", false);
        return;
    }
    // Taken from the result before apply, so the selection matches the points in the new clip.
    selection = result.points;
    apply (copy);
}

void GridEditor::setSegmentShape (int segment, fwk::dsp::UnitCurve shape)
{
    if (! editable())
        return;
    auto clip = displayed();
    const auto set = segmentsWith (clip, segment);
    if (set.none())
        return;
    for (std::size_t k = 0; k + 1 < clip.size(); ++k)
    {
        if (! set.test (k))
            continue;
        auto& p = clip.points[k];
        // Choosing bend on a segment that is already bent keeps its amount; a bend of 0 would look
        // straight, so it starts at 0.5 like a newly bent one. Other shapes clear the bend.
        const auto keepBend =
            shape == fwk::dsp::UnitCurve::bend && p.shape == (uint8_t) fwk::dsp::UnitCurve::bend && p.bend != 0.0f;
        p.bend = shape == fwk::dsp::UnitCurve::bend ? (keepBend ? p.bend : 0.5f) : 0.0f;
        p.shape = (uint8_t) shape;
        // The whole shape is used again, even if the segment showed just a part of its old one.
        p.from = 0.0f;
        p.to = 1.0f;
    }
    apply (clip);
}

bool GridEditor::busy() const noexcept
{
    return drag.kind != HitKind::none || boxSelecting || stamping || stroking;
}

bool GridEditor::keyAction (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    const auto code = key.getKeyCode();
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code);
    if (commandOnly (m) && letter == 'Z')
    {
        if (! busy())
            m.isShiftDown() ? redo() : undo();
        // Used up even while busy, so the shortcut doesn't reach anyone else in the middle of a
        // drag.
        return true;
    }
    if (! editable())
        return false;

    if (commandOnly (m))
    {
        if (m.isShiftDown() && (letter == 'C' || letter == 'V'))
        {
            if (! busy())
                letter == 'C' ? copyCurve() : pasteCurve();
            return true;
        }
        // The default case of the switch is cut, so a letter added to this string needs its own
        // case or it will cut.
        if (! m.isShiftDown() && letter > 0 && juce::String ("ACDVX").containsChar (letter))
        {
            if (! busy())
                switch (letter)
                {
                case 'A':
                    selectAll();
                    break;
                case 'C':
                    copy();
                    break;
                case 'D':
                    duplicate();
                    break;
                case 'V':
                    paste();
                    break;
                default:
                    cut();
                    break;
                }
            return true;
        }
        // Other Command shortcuts are left to the caller.
        return false;
    }

    if (plain (m) && (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey))
    {
        if (! busy())
            deleteSelected();
        return true;
    }

    if (plain (m) && code == juce::KeyPress::escapeKey)
    {
        // Escape undoes one state per press, from the stamp to the pencil to the selection. With
        // none of them active it is passed on.
        if (busy())
            return true;
        if (stampShape)
        {
            setStampShape (std::nullopt, false);
            return true;
        }
        if (pencil)
        {
            setPencil (false);
            return true;
        }
        if (numSelected() > 0)
        {
            deselectAll();
            return true;
        }
        return false;
    }

    // Arrows need Option; Shift makes the nudge fine, so Option, Shift and Left call nudge (-1, 0,
    // true). Other keys with Option are passed on.
    if (optionOnly (m))
    {
        int dx = 0;
        int dy = 0;
        if (code == juce::KeyPress::leftKey)
            dx = -1;
        else if (code == juce::KeyPress::rightKey)
            dx = 1;
        else if (code == juce::KeyPress::upKey)
            dy = 1;
        else if (code == juce::KeyPress::downKey)
            dy = -1;
        else
            return false;
        if (! busy())
            nudge (dx, dy, m.isShiftDown());
        return true;
    }
    return false;
}

} // namespace vlm::ui
