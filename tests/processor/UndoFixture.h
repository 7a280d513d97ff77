#pragma once

#include "processor/VlmProcessor.h"
#include "state/StepSessions.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vlm::test
{

/** One copy of the processor, made as the host makes it, with every per-user path in a
    temporary folder, and readers of its undo history that take the slot mutex as the editor
    would. */
class UndoFixture : public ::testing::Test
{
public:
    using List = undo::History::List;
    using Kind = undo::Kind;

    UndoFixture()
        : processor (vlm::test::makeCopy())
    {
    }

    std::vector<std::string> names (List which = List::undo) const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        std::vector<std::string> result;
        for (const auto& step : processor->undoSessionsLocked().getHistory().steps (which))
            result.push_back (step.name);
        return result;
    }

    size_t count (List which = List::undo) const { return names (which).size(); }

    /** The edits of the newest step of a list (none when it is empty). */
    std::vector<undo::Edit> newestEdits (List which = List::undo) const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        const auto* step = processor->undoSessionsLocked().getHistory().newest (which);
        return step != nullptr ? step->edits : std::vector<undo::Edit> {};
    }

    std::vector<Kind> newestKinds (List which = List::undo) const
    {
        std::vector<Kind> kinds;
        for (const auto& e : newestEdits (which))
            kinds.push_back (undo::kindOf (e));
        return kinds;
    }

    /** The selection stored with the newest undo step, before (true) or after (false). */
    undo::View newestView (bool before) const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        const auto* step = processor->undoSessionsLocked().getHistory().newest (List::undo);
        return step == nullptr ? undo::View {} : (before ? step->before : step->after);
    }

    int depth() const
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        return processor->undoSessionsLocked().depth();
    }

    /** Moves the newest undo step to the redo list, as an undo that changed nothing would. */
    void parkNewestForRedo()
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        auto& history = processor->undoSessionsLocked().getHistory();
        if (auto step = history.takeNewest (List::undo))
            history.undone (std::move (*step));
    }

    /** What a state restore does to the undo side. */
    void replaceState()
    {
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        processor->undoSessionsLocked().stateReplaced();
    }

    /** Gives a slot a fan, without recording, as a slot operation would. */
    void giveFan (int slot, std::initializer_list<int> numbers)
    {
        Fan fan;
        for (auto n : numbers)
            fan.targets[(size_t) fan.count++] = { n, n * 10 };
        const std::lock_guard<std::mutex> lock (processor->getSlotLock());
        processor->putFanLocked (slot, fan);
        processor->publishFanLocked (slot);
    }

    /** A different value for Output than the one it has. */
    Output otherOutput() const { return processor->getOutput() == Output::both ? Output::downTheStrip : Output::both; }
    Thru otherThru() const { return processor->getThru() == Thru::none ? Thru::all : Thru::none; }

    
    static DrawnClip clipOf (std::initializer_list<float> values) { return vlm::test::clipOf (values); }

    static NoteSet notesOf (std::initializer_list<int> notes)
    {
        NoteSet set;
        for (auto n : notes)
            set.add (n);
        return set;
    }

    ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> processor;
};

} // namespace vlm::test
