/*
 * Checks how one editor window moves between several processors, called copies here. showCopy puts
 * another copy's view in the window and detaches the editor's own view, which stays alive with its
 * state until the window returns to it. Leaving a copy, or destroying the editor, ends the undo
 * steps open on the copy that was shown. When a shown copy is destroyed, even on another thread,
 * the window falls back to its own view, so the order in which copies and editor go is part of
 * what is tested.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"

#include <thread>

namespace
{
using vlm::test::makeCopy;
using Copies = vlm::test::EditorTest;
} // namespace

TEST_F (Copies, ShowCopySwapsViewsAndTheOwnViewComesBackAsItWas)
{
    auto own = makeCopy();
    auto other = makeCopy();
    // Slot 6 exists among own's eight slots but not among other's four, so the selection has to
    // stay with the own view to survive the round trip.
    own->setSlotCount (8);
    other->setSlotCount (4);
    VlmEditor editor (*own);
    auto& ownView = editor.view();
    ownView.selectSlot (6);

    editor.showCopy (*other);
    auto& shown = editor.shownView();
    ASSERT_NE (&shown, &ownView);
    EXPECT_EQ (&shown.processor, other.get());
    EXPECT_EQ (shown.getParentComponent(), &editor);
    EXPECT_EQ (ownView.getParentComponent(), nullptr); // detached, not destroyed
    EXPECT_FALSE (ownView.isTimerRunning());
    EXPECT_EQ (shown.sizer.homeCopy, own.get()); // the way back is the editor's own copy

    editor.showCopy (*own);
    EXPECT_EQ (&editor.shownView(), &ownView);
    EXPECT_EQ (ownView.getParentComponent(), &editor);
    EXPECT_TRUE (ownView.isTimerRunning());
    EXPECT_EQ (ownView.focusedSlot, 6);
    // The returning view goes in at the back, so child components that lie over it stay on top.
    EXPECT_EQ (editor.getIndexOfChildComponent (&ownView), 0);
}

TEST_F (Copies, ShowingTheShownCopyDoesNothing)
{
    auto own = makeCopy();
    VlmEditor editor (*own);
    own->beginStep ("Held");
    own->watchValues ({ 0 }, { vlm::Field::cc });
    editor.showCopy (*own);
    EXPECT_EQ (&editor.shownView(), &editor.view());
    // No undo step was ended: a write after the call still lands in the open step.
    vlm::test::writeField (*own, 0, vlm::Field::cc, 0.5f);
    own->endStep();
    EXPECT_EQ (own->getUndoName(), "Held");
}

TEST_F (Copies, SwitchingEndsTheShownCopysOpenSteps)
{
    auto own = makeCopy();
    auto other = makeCopy();
    VlmEditor editor (*own);
    own->beginStep ("CC");
    own->watchValues ({ 0 }, { vlm::Field::cc });
    vlm::test::writeField (*own, 0, vlm::Field::cc, 0.5f);
    editor.showCopy (*other);
    // The test never calls endStep itself: closing the step is left to showCopy.
    EXPECT_EQ (own->getUndoName(), "CC");
}

TEST_F (Copies, AShownCopyClosingSendsTheWindowBackToItsOwnCopy)
{
    auto own = makeCopy();
    auto other = makeCopy();
    auto editor = std::make_unique<VlmEditor> (*own);
    editor->view().selectSlot (0);
    editor->showCopy (*other);
    other.reset();
    EXPECT_EQ (&editor->shownView(), &editor->view());
    EXPECT_EQ (editor->view().getParentComponent(), editor.get());

    // A closing editor withdraws from the registry first: closing a copy afterwards is safe.
    editor.reset();
    own.reset();
}

TEST_F (Copies, AShownCopyClosingOnAWorkerThreadSendsTheWindowBackOnce)
{
    auto own = makeCopy();
    auto other = makeCopy();
    auto third = makeCopy();
    VlmEditor editor (*own);
    editor.showCopy (*other);
    auto* otherView = &editor.shownView();

    // Set after reset has returned, so once it reads true the copy's destructor has finished and
    // join has next to nothing to wait for.
    std::atomic<bool> done { false };
    std::thread closer (
        [&]
        {
            other.reset();
            done = true;
        });
    ASSERT_TRUE (vlm::test::runUntil ([&] { return done.load(); }));
    closer.join();
    EXPECT_EQ (&editor.shownView(), &editor.view());
    EXPECT_NE (&editor.shownView(), otherView);

    // Closing another copy that the window does not show changes nothing.
    third.reset();
    EXPECT_EQ (&editor.shownView(), &editor.view());
    // The count would show a view of the closed copy left behind as a second child.
    int views = 0;
    for (auto* child : editor.getChildren())
        views += dynamic_cast<VlmView*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (views, 1);
}

TEST_F (Copies, ClosingTheEditorWhileAnotherCopyIsShownEndsItsStepsAndLeavesNothing)
{
    auto own = makeCopy();
    auto other = makeCopy();
    {
        VlmEditor editor (*own);
        editor.showCopy (*other);
        other->beginStep ("CC");
        other->watchValues ({ 1 }, { vlm::Field::cc });
        vlm::test::writeField (*other, 1, vlm::Field::cc, 0.25f);
    }
    // Leaving the scope destroyed the editor while the step on the other copy was open, so ending
    // it was the destructor's work.
    EXPECT_EQ (other->getUndoName(), "CC");
    EXPECT_EQ (windows.live.size(), 0u);
    other.reset();
    own.reset();
}
