#include "processor/VlmProcessor.h"

#include <algorithm>

// The processor's undo recording: step sessions, watches, the drawing, tempo and rename
// sessions, the undo view and the history queries. The logic lives in vlm::undo::StepSessions;
// these members add the slot mutex and read the live data. Message thread.
//
// Lock rules: every member here takes the slot mutex itself unless its name ends in Locked.
// beginStep releases the mutex before it ends the drawing and tempo sessions, which take it
// themselves.

namespace
{
bool isSlot (int slot) noexcept
{
    return slot >= 0 && slot < vlm::kMaxSlots;
}

/** The processor's data as a closing step compares it. The caller holds the slot mutex. */
class ProcessorSlots final : public vlm::undo::LiveSlots
{
public:
    explicit ProcessorSlots (VlmProcessor& p)
        : processor (p)
    {
    }

    float valueOf (int slot, vlm::Field field) const override
    {
        const auto* parameter = processor.getParam (slot, field);
        return parameter != nullptr ? parameter->getValue() : 0.0f;
    }

    const vlm::Fan& fanOf (int slot) const override { return processor.fanOf (slot); }
    vlm::NoteSet notesOf (int slot) const override { return processor.store().notesOf (slot); }

private:
    VlmProcessor& processor;
};
} // namespace

//==============================================================================
// Step sessions

void VlmProcessor::beginStep (const juce::String& name)
{
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        endRenameLocked();
    }

    // Every begin, nested or not, ends a running drag so that it lands as a step of its own.
    endDrawnEdit();
    endTempoEdit();

    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.begin (name.toStdString());
}

void VlmProcessor::endStep()
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.end (ProcessorSlots (*this));
}

void VlmProcessor::endOpenSteps()
{
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        endRenameLocked();
    }

    for (;;)
    {
        {
            const std::lock_guard<std::mutex> lock (slotLock);
            if (undoSessions.depth() <= 0)
                return;
        }
        endStep();
    }
}

void VlmProcessor::watchValues (const std::vector<int>& slots, const std::vector<vlm::Field>& fields)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.watchValues (slots, fields, ProcessorSlots (*this));
}

void VlmProcessor::watchFans (const std::vector<int>& slots)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.watchFans (slots, ProcessorSlots (*this));
}

void VlmProcessor::watchNotes (const std::vector<int>& slots)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.watchNotes (slots, ProcessorSlots (*this));
}

//==============================================================================
// Recording

void VlmProcessor::recordLocked (vlm::undo::Edit edit, const std::string& name)
{
    std::vector<vlm::undo::Edit> edits;
    edits.push_back (std::move (edit));
    recordEditsLocked (std::move (edits), name, std::nullopt);
}

void VlmProcessor::recordEditsLocked (std::vector<vlm::undo::Edit> edits, const std::string& name,
                                      std::optional<vlm::undo::View> view)
{
    if (! undoSessions.wouldRecord (edits))
        return;

    // A rename in progress lands in the history before the edit that follows it.
    endRenameLocked();
    undoSessions.record (std::move (edits), name, view);
}

void VlmProcessor::recordInStepLocked (vlm::undo::Edit edit)
{
    if (undoSessions.depth() > 0)
        recordLocked (std::move (edit), {}); // joins the open step, so the name is never used
}

void VlmProcessor::recordGlobalEditLocked (int which, float before, float after, const char* stepName)
{
    recordLocked (vlm::undo::GlobalEdit { which, before, after }, stepName != nullptr ? stepName : "");
}

void VlmProcessor::recordMarkEditLocked (int slot, const juce::String& before, const juce::String& after)
{
    recordInStepLocked (vlm::undo::MarkEdit { slot, before.toStdString(), after.toStdString() });
}

void VlmProcessor::renameMarksInHistoryLocked (const juce::String& oldId, const juce::String& newId)
{
    undoSessions.renameMarks (oldId.toStdString(), newId.toStdString());
}

//==============================================================================
// The drawing session

void VlmProcessor::beginDrawnEdit (int slot)
{
    if (! isSlot (slot))
        return;

    endDrawnEdit();

    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.drawing.begin (slot, slotStore.drawnOf (slot));
}

void VlmProcessor::endDrawnEdit()
{
    const std::lock_guard<std::mutex> lock (slotLock);
    const auto slot = undoSessions.drawing.stop();
    if (slot < 0)
        return;

    if (auto edit = undoSessions.drawing.changeTo (slot, slotStore.drawnOf (slot)))
        recordLocked (std::move (*edit), vlm::undo::kDrawingEditName);
}

//==============================================================================
// The tempo-curve session

void VlmProcessor::beginTempoEdit (int slot)
{
    if (! isSlot (slot))
        return;

    endTempoEdit();

    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.tempo.begin (slot, slotStore.tempoOf (slot), rawValue (slot, vlm::Field::bpm),
                              slotStore.tempoRangeOf (slot));
}

void VlmProcessor::endTempoEdit()
{
    const std::lock_guard<std::mutex> lock (slotLock);
    auto& session = undoSessions.tempo;
    const auto link = session.bpmLink;
    const auto slot = session.stop();
    if (slot < 0)
        return;

    auto outcome = session.changeTo (slot, link == slot, slotStore.tempoOf (slot), rawValue (slot, vlm::Field::bpm),
                                     slotStore.tempoRangeOf (slot));

    if (outcome.curve)
        recordLocked (std::move (*outcome.curve), vlm::undo::kTempoCurveEditName);

    // A range of its own is worth a step only as part of a larger one.
    if (outcome.range)
        recordInStepLocked (std::move (*outcome.range));
}

//==============================================================================
// The rename session

void VlmProcessor::beginRename (const std::vector<int>& slots)
{
    if (slots.empty() || ! std::all_of (slots.begin(), slots.end(), isSlot))
        return;

    const std::lock_guard<std::mutex> lock (slotLock);
    auto& session = undoSessions.rename;
    if (session.isOver (slots))
        return; // the same slots again: the names saved first stay the ones to compare with

    endRenameLocked();

    session.slots.assign (slots.begin(), slots.end());
    session.view = undoSessions.currentView();
    session.names.clear();
    for (const auto slot : slots)
        session.names.push_back (slotNames.name (slot));
}

void VlmProcessor::endRename()
{
    const std::lock_guard<std::mutex> lock (slotLock);
    endRenameLocked();
}

void VlmProcessor::endRenameLocked()
{
    auto& session = undoSessions.rename;
    if (! session.isRunning())
        return;

    // Taken out first: recording below closes a pending rename again, which must find none.
    const auto slots = std::move (session.slots);
    const auto names = std::move (session.names);
    const auto view = session.view;
    session.stop();

    std::vector<vlm::undo::Edit> edits;
    std::vector<int32_t> changed;
    for (size_t i = 0; i < slots.size() && i < names.size(); ++i)
    {
        const auto& now = slotNames.name (slots[i]);
        if (now == names[i])
            continue;

        edits.push_back (vlm::undo::NameEdit { slots[i], names[i].toStdString(), now.toStdString() });
        changed.push_back (slots[i]);
    }

    if (! edits.empty())
        recordEditsLocked (std::move (edits), vlm::undo::renameStepName (changed), view);
}

void VlmProcessor::restoreRename()
{
    {
        const std::lock_guard<std::mutex> lock (slotLock);
        const auto& session = undoSessions.rename;
        for (size_t i = 0; i < session.slots.size() && i < session.names.size(); ++i)
            slotNames.setName (session.slots[i], session.names[i]);
    }
    markStateChanged();
}

//==============================================================================
// The undo view and the history queries

void VlmProcessor::takeUndoView (const vlm::undo::View& view, const void* owner)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.takeView (view, owner);
}

void VlmProcessor::setUndoView (const vlm::undo::View& view, const void* owner)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.setView (view, owner);
}

void VlmProcessor::dropUndoView (const void* owner)
{
    const std::lock_guard<std::mutex> lock (slotLock);
    undoSessions.dropView (owner);
}

bool VlmProcessor::canUndo() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return ! undoSessions.getHistory().isEmpty (vlm::undo::History::List::undo);
}

bool VlmProcessor::canRedo() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return ! undoSessions.getHistory().isEmpty (vlm::undo::History::List::redo);
}

juce::String VlmProcessor::getUndoName() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return juce::String::fromUTF8 (undoSessions.getHistory().newestName (vlm::undo::History::List::undo).c_str());
}

juce::String VlmProcessor::getRedoName() const
{
    const std::lock_guard<std::mutex> lock (slotLock);
    return juce::String::fromUTF8 (undoSessions.getHistory().newestName (vlm::undo::History::List::redo).c_str());
}
