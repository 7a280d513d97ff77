#pragma once

#include "curve_view/GridEditor.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vlm::test
{

/** A copy of the processor with a lane editor and a tempo editor on it, both 600 by 300 (a plot
    of 548 by 224 at (36, 32)), their status clocks and Option state in the test's hands. */
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture()
        : processor (makeCopy())
        , lane (*processor, ui::GridEditor::Layer::lane)
        , tempo (*processor, ui::GridEditor::Layer::tempo)
    {
        for (auto* e : { &lane, &tempo })
        {
            e->setBounds (0, 0, 600, 300);
            e->clock = [this] { return now; };
            e->optionProbe = [this] { return optionDown; };
        }
    }

    /** A Bars slot of `bars` of 4/4 at `bpm` whose Curve is Drawn, holding `clip`. */
    void drawnSlot (int slot, const DrawnClip& clip, float bars = 2.0f, float bpm = 120.0f)
    {
        processor->setParam (slot, Field::mode, 2.0f);
        processor->setParam (slot, Field::len, bars);
        processor->setParam (slot, Field::bpm, bpm);
        processor->setParam (slot, Field::curve, 4.0f);
        processor->setDrawn (slot, clip);
    }

    /** Points at the given x and values, all Linear. */
    static DrawnClip pointsAt (std::initializer_list<std::pair<float, float>> points)
    {
        DrawnClip clip;
        for (const auto& [x, v] : points)
        {
            DrawnPoint p;
            p.x = x;
            p.value = v;
            clip.add (p);
        }
        return clip;
    }

    /** How many steps the undo list holds. */
    int undoDepth() const
    {
        return (int) processor->undoSessionsLocked().getHistory().size (undo::History::List::undo);
    }

    /** The name of the newest undo step; empty when none. */
    std::string newestStep() const
    {
        return processor->undoSessionsLocked().getHistory().newestName (undo::History::List::undo);
    }

    ScopedUserFolders folders;
    std::unique_ptr<VlmProcessor> processor;
    double now = 1000.0;
    bool optionDown = false;
    ui::GridEditor lane;
    ui::GridEditor tempo;
};

} // namespace vlm::test
