/*
 * Carries out undo and redo for the editor and brings the selection back to what the step had
 * stored. stepHistory first asks stepBlockedBy for a reason to refuse, then drops unfinished
 * typing, then steps the processor and hands the stored view to showStep. The outcome is told
 * through the GridEditor passed in, so the message appears where the request came from.
 */
#include "editor/MouseHeld.h"
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"

// Undo and redo from the header, the slot menu and keys, the lane and the tempo window: what may
// refuse them, what closes first, and how the stored selection comes back.

namespace
{
// An unset hook counts as not showing; calling an empty std::function would throw.
bool says (const std::function<bool()>& showing)
{
    return showing && showing();
}
} // namespace

juce::String VlmView::overlayShowing() const
{
    // The order is the priority: when several overlays are up, the first match gives the message.
    // The table holds pointers, so the hooks aren't copied on each call.
    const std::pair<const std::function<bool()>*, const char*> reasons[] {
        { &overlays.consolePicker, "Close the console picker first" },
        { &overlays.triggerNotesPicker, "Close the trigger notes picker first" },
        { &overlays.confirmationCard, "Answer the question first" },
        { &overlays.reportCard, "Close the report first" },
        { &overlays.updateCard, "Close the update window first" },
        { &overlays.whatsNewCard, "Close What's New first" },
    };
    for (const auto& [showing, reason] : reasons)
        if (says (*showing))
            return reason;
    return {};
}

juce::String VlmView::stepBlockedBy() const
{
    if (const auto reason = overlayShowing(); reason.isNotEmpty())
        return reason;
    // Both conditions are needed, so a drag reported after the button has been let go doesn't
    // block the step.
    if (vlm::ui::mouseButtonHeld() && says (overlays.fieldDragged))
        return "Let go of the drag first";
    return {};
}

void VlmView::endAllTyping()
{
    // What was typed is dropped: the undo is about what was there before it.
    for (auto* field : { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        field->endEdit (false, false);
    signatureField.endEdit (false, vlm::ui::SignatureField::none, false);
    lane.endTyping (false);
    tempoCard->endTyping (false);
    // Ends the step if a field has left it open, since it has to be closed before the processor
    // undoes anything. If it is closed already, this returns at once.
    endChosenEdit();
}

bool VlmView::fieldBeingDragged() const
{
    for (auto* field : { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        if (field->isDragging())
            return true;
    return signatureField.isDragging();
}

void VlmView::stepHistory (bool undo, vlm::ui::GridEditor& sayer)
{
    if (const auto reason = stepBlockedBy(); reason.isNotEmpty())
    {
        sayer.say (reason, false);
        return;
    }
    endAllTyping();

    // Read before the step, because undo can move slots to other positions; showStep uses the
    // token to tell whether the focused slot is still the same one.
    const auto token = processor.getSlotToken (focusedSlot);
    const auto result = undo ? processor.undo() : processor.redo();
    // With nothing to step to, the selection stays as it was, although unfinished typing has been
    // dropped by now.
    if (! result)
    {
        sayer.say (undo ? "Nothing to undo" : "Nothing to redo", false);
        return;
    }
    showStep (result->view, result->structural, token);
    sayer.say ((undo ? "Undone: " : "Redone: ") + result->name, false);
}

void VlmView::showStep (const vlm::undo::View& view, bool structural, uint32_t focusedToken)
{
    layOutRows();
    const auto count = slotCount();
    // Bits are copied up to the present slot count, so a stored choice of slots that no longer
    // exist is left out. The stored focus is clamped for the same reason.
    chosen.reset();
    for (int i = 0; i < count; ++i)
        chosen.set ((size_t) i, view.chosen.test ((size_t) i));
    const auto slot = clampSlot (view.focused);
    anchorSlot = slot;

    // After a structural step the same index can hold another slot, so the focus is set again even
    // if the number hasn't changed.
    if (structural || slot != focusedSlot)
    {
        // The same slot back in focus keeps the lane's view window.
        const bool keep = focusedToken != 0 && focusedToken == processor.getSlotToken (slot);
        focusSlot (slot, keep);
    }
    else
    {
        // Keeps the focused slot among the chosen ones, even if the stored selection lacked it.
        chosen.set ((size_t) slot);
        showChosen();
        lane.refresh();
    }

    laneTools.refresh();
    if (overlays.automationsBrowserFollow)
        overlays.automationsBrowserFollow (focusedSlot);
    pollNow();
}

void VlmView::stepFromHeader (bool undo)
{
    if (undo)
        lane.undo();
    else
        lane.redo();
    // The header button was clicked, so the focus is given to the lane, unless the presets browser
    // claims it.
    if (! says (overlays.presetsBrowserTakesFocus))
        lane.grabKeyboardFocus();
}
