/*
 * Carries a slot's whole automation from one slot to others through the shared clipboard. The copy
 * replaces the clipboard's content and tags its kind; the paste and its availability check go by
 * that tag, so a later copy of another kind turns curve pasting off. One paste is one step,
 * however many slots it fills.
 */
#include "curve_view/Clipboard.h"
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"

namespace vlm::ui
{

void GridEditor::copyCurveOf (VlmProcessor& processor, int slot)
{
    auto& board = clipboard();
    board.kind = Clipboard::wholeAutomation;
    board.points.clear();
    board.automation = processor.getAutomation (slot);
}

int GridEditor::pasteCurveInto (VlmProcessor& processor, const std::vector<int>& slots)
{
    const auto& board = clipboard();
    // Leaving before beginStep means a paste with nothing to do opens no step.
    if (board.kind != Clipboard::wholeAutomation || slots.empty())
        return 0;

    // The processor may be another copy than the one copied from; the automation is a plain value.
    const auto count = (int) slots.size();
    processor.beginStep (count == 1 ? juce::String ("Paste Curve")
                                    : "Paste Curve into " + juce::String (count) + " Slots");
    for (const auto slot : slots)
        processor.loadAutomation (slot, board.automation, nullptr);
    processor.endStep();
    return count;
}

bool GridEditor::hasCurve()
{
    return clipboard().kind == Clipboard::wholeAutomation;
}

} // namespace vlm::ui
