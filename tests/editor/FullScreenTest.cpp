/*
 * Switches a live editor in and out of full screen against a made-up display list. Entering moves
 * the view into the full screen window's host and shrinks the editor to a bar. Leaving posts its
 * last step, so the tests call finish() to run the message loop before they look at the restored
 * state. Log lines, the window pointer and the view's parent show which side of the switch the
 * editor is on.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmEditor.h"
#include "model/VlmLog.h"
#include "platform/HostClock.h"

namespace
{
using vlm::test::linesSaying;
using vlm::test::makeCopy;

class FullScreen : public vlm::test::EditorTest
{
protected:
    FullScreen()
    {
        // The first rectangle is the whole screen, the second starts 25 lower. The window is
        // expected to fill the first.
        screens.screens = { { { 0, 0, 1920, 1080 }, { 0, 25, 1920, 1055 } } };
        screens.mouseOn = 0;
        // Set before the editor is built, so that the sizes below start from zoom 1: 1100 wide in
        // the plain editor, 520 for the bar.
        copy->setEditorZoom (1.0f);
        editor = std::make_unique<VlmEditor> (*copy);
    }
    // Leaving is completed by a posted message, so nothing about it can be checked until the loop
    // has run.
    void finish() { vlm::test::pump (50); }

    // Declared before the editor, which refers to it: members are destroyed in reverse order, so
    // the editor goes first.
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmEditor> editor;
};
} // namespace

TEST_F (FullScreen, EnteringMakesTheBarAndHandsTheViewToTheWindow)
{
    editor->setFullScreen (true);
    auto* window = editor->fullScreenWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_NE (editor->fullScreenBar(), nullptr);
    EXPECT_TRUE (window->isOn());
    EXPECT_TRUE (window->getHost().isOnDesktop());
    EXPECT_EQ (window->getHost().getBounds(), juce::Rectangle<int> (0, 0, 1920, 1080));
    EXPECT_EQ (editor->view().getParentComponent(), &window->getHost());
    EXPECT_EQ (editor->getWidth(), 520);
    EXPECT_EQ (editor->getHeight(), 80);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->view().sizer.isFullScreen());
    // The tighter side sets the limit: 1920 / 1100 is about 1.745 and 1080 / 604 about 1.788, so
    // the width decides.
    EXPECT_FLOAT_EQ (editor->view().sizer.maxZoom(), std::min (1920.0f / 1100.0f, 1080.0f / 604.0f));
    EXPECT_FLOAT_EQ (window->getZoom(), 1.0f);
    EXPECT_TRUE (editor->view().isTimerRunning()); // it polls in its new host

    editor->setFullScreen (true); // already on: nothing
    EXPECT_EQ (editor->fullScreenWindow(), window);
}

TEST_F (FullScreen, TheBarSizeFollowsTheZoom)
{
    // The width is 520 times the zoom, as in 520 * 1.5 = 780. The height stays at 80 for the two
    // smaller zooms and grows to 96 at 2.
    const std::pair<float, juce::Point<int>> cases[] = { { 2.0f, { 1040, 96 } },
                                                         { 1.5f, { 780, 80 } },
                                                         { 0.75f, { 390, 80 } } };
    for (const auto& [z, size] : cases)
    {
        // Entering while already on does nothing, so a pass has to leave and finish first for the
        // next zoom to be met on entry.
        editor->setFullScreen (false);
        finish();
        editor->view().sizer.setZoom (z);
        editor->setFullScreen (true);
        EXPECT_EQ (editor->getWidth(), size.x) << z;
        EXPECT_EQ (editor->getHeight(), size.y) << z;
        EXPECT_FLOAT_EQ (editor->getBarZoom(), z);
    }
}

TEST_F (FullScreen, LeavingGivesTheViewBackAtTheZoomChosenMeanwhileAndLogsOnce)
{
    editor->setFullScreen (true);
    editor->view().sizer.setZoom (1.5f);
    EXPECT_EQ (editor->getWidth(), 780);
    EXPECT_FLOAT_EQ (copy->getEditorZoom(), 1.5f);
    EXPECT_FLOAT_EQ (editor->fullScreenWindow()->getZoom(), 1.5f);

    editor->setFullScreen (false);
    ASSERT_NE (editor->fullScreenWindow(), nullptr); // finishing is posted, never done inside the call
    finish();
    EXPECT_EQ (editor->fullScreenWindow(), nullptr);
    EXPECT_EQ (editor->fullScreenBar(), nullptr);
    // The zoom picked in full screen carries over: 1100 * 1.5 = 1650 and 604 * 1.5 = 906.
    EXPECT_EQ (editor->getWidth(), 1650);
    EXPECT_EQ (editor->getHeight(), 906);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_EQ (editor->view().getParentComponent(), editor.get());
    EXPECT_EQ (linesSaying ("Full screen: off"), 1);

    editor->setFullScreen (false); // already off: nothing
    finish();
    EXPECT_EQ (linesSaying ("Full screen: off"), 1);
}

TEST_F (FullScreen, TheExitButtonEndsFullScreen)
{
    editor->setFullScreen (true);
    editor->fullScreenBar()->exitButton().onClick();
    finish();
    EXPECT_EQ (editor->fullScreenWindow(), nullptr);
    EXPECT_EQ (linesSaying ("Full screen: off"), 1);
}

TEST_F (FullScreen, NoDisplayMeansNothingHappens)
{
    // With no display to fill, the call must leave the editor at its plain size with the view
    // still inside it.
    screens.screens.clear();
    editor->setFullScreen (true);
    EXPECT_EQ (editor->fullScreenWindow(), nullptr);
    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->view().getParentComponent(), editor.get());
}

TEST_F (FullScreen, SwitchingCopiesKeepsFullScreen)
{
    auto other = makeCopy();
    editor->setFullScreen (true);
    editor->showCopy (*other);
    auto* window = editor->fullScreenWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (editor->shownView().getParentComponent(), &window->getHost());
    EXPECT_EQ (&editor->shownView().processor, other.get());
    // The window's host holds one copy's view at a time, so the editor's own view has no parent
    // while the other is shown.
    EXPECT_EQ (editor->view().getParentComponent(), nullptr);

    other.reset(); // the shown copy closes: back to the own view, still full screen
    // Checked without pumping messages: the own view has to be back in the same window by the time
    // the other copy is gone.
    EXPECT_EQ (editor->view().getParentComponent(), &window->getHost());
    editor->setFullScreen (false);
    finish();
    EXPECT_EQ (editor->view().getParentComponent(), editor.get());
}

TEST_F (FullScreen, ACommandKeyThatMissedTheHostIsSaidInTheLane)
{
    editor->setFullScreen (true);
    // Calls the window's callback directly, in place of a real key press.
    editor->fullScreenWindow()->onCommandKey (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    const auto& said = editor->view().lane.statusText();
    EXPECT_TRUE (said.endsWith (" didn't reach MainStage. Press it again.")) << said;
    EXPECT_TRUE (editor->view().lane.statusIsWarning());
}

TEST_F (FullScreen, ClicksWaitForTheKeysOnlyWhileNotesArePlayed)
{
    editor->setFullScreen (true);
    auto* port = copy->getSharedPort();
    ASSERT_NE (port, nullptr);
    const auto now = (uint64_t) vlm::hostNowNs();
    // Times are in nanoseconds: held for one more second, with a note-on just now. Clicks wait
    // when both hold, and the two later checks break one condition at a time.
    port->notesHeldUntilNs = now + 1'000'000'000ull;
    port->lastNoteOnNs = now;
    EXPECT_TRUE (editor->fullScreenWindow()->keysWaiting());
    port->lastNoteOnNs = now - 6'000'000'000ull; // the last note-on is too old
    EXPECT_FALSE (editor->fullScreenWindow()->keysWaiting());
    port->lastNoteOnNs = now;
    port->notesHeldUntilNs = now - 1; // nothing held
    EXPECT_FALSE (editor->fullScreenWindow()->keysWaiting());
}

TEST_F (FullScreen, ClosingTheEditorInEveryStateLeavesNothingBehind)
{
    // Taken before the loop, so a window that outlives its editor shows up as a higher count.
    const auto peersBefore = juce::ComponentPeer::getNumPeers();
    auto other = makeCopy();
    enum State
    {
        plain,
        full,
        leaving,
        otherShown,
        otherFull
    };
    for (const auto state : { plain, full, leaving, otherShown, otherFull })
    {
        // On the first pass this replaces the fixture's editor, and the new one is built before
        // the old one is destroyed.
        editor = std::make_unique<VlmEditor> (*copy);
        if (state == otherShown || state == otherFull)
            editor->showCopy (*other);
        if (state != plain && state != otherShown)
            editor->setFullScreen (true);
        if (state == leaving)
            editor->setFullScreen (false); // the finish is still queued when the editor goes
        // Messages are pumped after the editor is gone, so a finish queued by the leaving state
        // has to cope with its absence.
        editor.reset();
        finish();
        EXPECT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore) << state;
        EXPECT_TRUE (windows.live.empty()) << state;
    }
    // Closing the editor is not the same as leaving full screen: no state, not even the full ones,
    // may log the line.
    EXPECT_EQ (linesSaying ("Full screen: off"), 0);
}
