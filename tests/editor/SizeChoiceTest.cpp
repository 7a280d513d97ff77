/*
 * Replays what a window goes through against SizeChoice and compares its verdict on each size that
 * arrives. Before the first painting, a host's size other than the opening one asks for a restore;
 * after it, the host's sizes are kept, while an owner's sizes are kept without a painting. An
 * empty size is never kept. The opening size arriving, a kept size or a choice in the editor
 * cancels a pending restore, and takeRestore() hands over what is left once.
 */
#include "editor/SizeChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using vlm::editor_zoom::SizeChoice;
using Verdict = SizeChoice::Verdict;

/** One step of what a window goes through: a size from outside, a painting or a choice. */
struct Step
{
    enum Kind
    {
        size,
        paint,
        choose
    } kind;
    int width = 0, height = 0;
    // Read only for size steps, like the verdict below; paint and choose steps leave both at their
    // defaults.
    bool hosted = true;
    Verdict expected = Verdict::pass;
};

Step hostSize (int w, int h, Verdict v)
{
    return { Step::size, w, h, true, v };
}
Step ownerSize (int w, int h, Verdict v)
{
    return { Step::size, w, h, false, v };
}
Step paint()
{
    return { Step::paint };
}
Step choose()
{
    return { Step::choose };
}

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
    bool restoreLeft; // whether a restore is still wanted at the end
};

// The sizes are zooms of the 1100 x 604 opening size: 825 x 453 is 75%, 1375 x 755 is 125% and
// 1650 x 906 is 150%.
const Sequence kSequences[] = {
    { "a host view not laid out yet (0 x 0), then its real size",
      { hostSize (0, 0, Verdict::restore), hostSize (1100, 604, Verdict::pass) },
      false },
    { "the host's tiny first size pushed up to the limits is not the user's",
      { hostSize (10, 10, Verdict::restore), hostSize (825, 453, Verdict::restore) },
      true },
    { "the window manager's first configure before the painting",
      { hostSize (640, 480, Verdict::restore), paint() },
      true },
    { "after the painting the host's size is the user's",
      { paint(), hostSize (825, 453, Verdict::keep), hostSize (1650, 906, Verdict::keep) },
      false },
    { "a user's size after the painting cancels the restore",
      { hostSize (825, 453, Verdict::restore), paint(), hostSize (1375, 755, Verdict::keep) },
      false },
    { "a zoom chosen in the editor cancels the restore", { hostSize (825, 453, Verdict::restore), choose() }, false },
    { "a free-standing editor is sized by its owner",
      { ownerSize (1650, 906, Verdict::keep), ownerSize (0, 0, Verdict::pass) },
      false },
    { "a painted window given 0 x 0 stores nothing", { paint(), hostSize (0, 0, Verdict::pass) }, false },
};

// Gives the verdicts as words, so a failed comparison prints them instead of numbers.
const char* text (Verdict v)
{
    return v == Verdict::keep ? "keep" : v == Verdict::pass ? "pass" : "restore";
}
} // namespace

TEST (SizeChoice, OnlySizesTheUserCouldHaveChosenAreKept)
{
    for (const auto& sequence : kSequences)
    {
        SCOPED_TRACE (sequence.name);
        SizeChoice choice;
        choice.opened (1100, 604);
        for (size_t i = 0; i < sequence.steps.size(); ++i)
        {
            const auto& step = sequence.steps[i];
            if (step.kind == Step::paint)
                choice.painted();
            else if (step.kind == Step::choose)
                choice.chose();
            else
                EXPECT_STREQ (text (choice.sized (step.width, step.height, step.hosted)), text (step.expected))
                    << "step " << i;
        }
        // The first call also clears the wish, so the second must say no even where a restore was
        // pending.
        EXPECT_EQ (choice.takeRestore(), sequence.restoreLeft);
        EXPECT_FALSE (choice.takeRestore()) << "a restore is taken once";
    }
}

TEST (SizeChoice, TheOpeningSizeIsTheLastOneTheEditorSetItself)
{
    SizeChoice choice;
    choice.opened (1100, 604);
    choice.opened (1650, 906);
    EXPECT_EQ (choice.openingWidth(), 1650);
    EXPECT_EQ (choice.openingHeight(), 906);
    // The second opening replaced the first, so 1100 x 604 now counts as foreign. The 1650 x 906
    // that follows matches and cancels the restore.
    EXPECT_EQ (choice.sized (1100, 604, true), Verdict::restore);
    EXPECT_EQ (choice.sized (1650, 906, true), Verdict::pass);
    EXPECT_FALSE (choice.takeRestore());
}
