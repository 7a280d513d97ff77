#include "FullScreenFixture.h"

using namespace vlm;
using Scenario = test::FullScreenScenario;
using Traces = std::vector<juce::String>;

TEST_F (Scenario, EnteringOutsideTheHelperCoversTheWholeScreenAtTheTopLevel)
{
    enter();
    EXPECT_TRUE (window->isOn());
    EXPECT_TRUE (panel().isShowing());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 0, 1920, 1080 }));
    EXPECT_EQ (panel().windowLevel(), 27);
    EXPECT_EQ (window->getHost().getBounds(), display);
    EXPECT_TRUE (window->getHost().isVisible());
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 0, 1920, 1080)); // zoom 1: the room is the view's
    EXPECT_EQ (window->tickRate(), 4);
    EXPECT_FALSE (native().backstop);
    EXPECT_TRUE (hotKeys.registered.empty());
    EXPECT_EQ (logged ("Full screen: on, the whole screen"), 1);
    EXPECT_EQ (logged ("Full screen: macOS didn't say which desktop is in view, so it shows on any"), 0);
}

TEST_F (Scenario, EnteringInTheHelperWithTheBarsShowingGoesBetweenThem)
{
    server.helper = true;
    server.windows = std::vector<platform::WindowEntry> { { 24, 1, 0, 0, 1920, 25 } };
    // The fixture built its window before helper was set, and the backstop is checked before
    // enter(), so the constructor has to run again. native() then means the new window's panel.
    window = std::make_unique<ui::FullScreenWindow> (view, 1100, 604, juce::Colours::darkgrey);
    EXPECT_TRUE (native().backstop);
    enter();
    EXPECT_TRUE (window->isBetweenBars());
    EXPECT_FALSE (window->isFloating());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 25, 1920, 1000 }));
    EXPECT_EQ (panel().windowLevel(), 27);
    EXPECT_EQ (hotKeys.registered.size(), 3u);
    EXPECT_EQ (logged ("Full screen: on, between the menu bar and the Dock"), 1);
}

TEST_F (Scenario, EnteringInTheHelperWithoutBarsFloatsAmongTheHostsWindows)
{
    server.helper = true;
    // The window list is there but holds no bar, which is what leads to floating at level 3 over
    // the whole display.
    enter();
    EXPECT_TRUE (window->isFloating());
    EXPECT_EQ (panel().windowLevel(), 3);
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 0, 1920, 1080 }));
    EXPECT_EQ (logged ("Full screen: on, the whole screen, with MainStage's floating windows"), 1);
}

TEST_F (Scenario, AnUnknownDesktopIsLoggedAndNeverCountsAsAway)
{
    platform::setDesktopCalls (nullptr); // this platform: no desktop functions at all
    enter();
    EXPECT_EQ (logged ("Full screen: macOS didn't say which desktop is in view, so it shows on any"), 1);
    run (2000);
    EXPECT_TRUE (panel().isShowing());
    EXPECT_TRUE (newTraces().empty());

    // A desktop the system does not list is as good as unknown.
    platform::setDesktopCalls (&desktops.calls);
    // The desktop in view is not in this list, so it is not stored at entering, and the later move
    // to desktop 7 has nothing to be compared with.
    desktops.listed = { 7 };
    window->leave();
    enter();
    // The log is counted from the start of the test, so 2 is one line for each of the two entries.
    EXPECT_EQ (logged ("Full screen: macOS didn't say which desktop is in view, so it shows on any"), 2);
    desktops.current = 7;
    run (2000);
    EXPECT_TRUE (panel().isShowing());
    // The one call comes from the leave() above; the move to desktop 7 adds none.
    EXPECT_EQ (left, 1);
}

TEST_F (Scenario, AnotherAppInFrontStepsAsideAndTheHostBringsItBack)
{
    enter();
    run (250);
    EXPECT_TRUE (newTraces().empty());

    server.front = otherApp;
    run (250);
    EXPECT_FALSE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: aside, another app in front" }));

    // The host, this process and 0, no application known, all bring the panel back. Each round
    // ends with another app in front, so the next one starts from a hidden panel.
    for (const auto front : { host, server.self, 0 })
    {
        server.front = front;
        run (250);
        EXPECT_TRUE (panel().isShowing()) << front;
        EXPECT_EQ (newTraces(), (Traces { "full screen: back, with MainStage in front" })) << front;
        server.front = otherApp;
        run (250);
        newTraces();
    }
}

TEST_F (Scenario, ANewDialogOfTheHostStepsAsideButOneOpenAtEnterDoesNot)
{
    // Windows are told apart by their number: 5 is remembered at enter(), so the later 6 is new
    // although it sits at the same place.
    hostWindow (0, 5, 300, 200, 400, 300); // already open
    enter();
    run (250);
    EXPECT_TRUE (panel().isShowing());

    hostWindow (0, 6, 300, 200, 500, 300);
    run (250);
    EXPECT_FALSE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: aside, for a dialog of MainStage's" }));

    server.windows->pop_back();
    // The number is new here too, but 1900 × 1000 covers about 92 % of the display, too much to be
    // taken for a dialog.
    hostWindow (0, 8, 0, 0, 1900, 1000); // nearly the whole display: the host's main window
    run (250);
    EXPECT_TRUE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: back, with MainStage in front" }));
}

TEST_F (Scenario, TheDialogAnswerIsReusedForTwoHundredMilliseconds)
{
    enter();
    run (250);
    // The slow ticks are 250 ms apart, longer than an answer is kept, so reuse shows only at the
    // fast rate. The last answer is from the tick just run: 150 ms later it still holds, and by
    // 250 ms it has been asked again.
    window->desktopChanged(); // fast ticks, about 33 ms apart
    hostWindow (0, 6, 300, 200, 500, 300);
    run (150);
    EXPECT_TRUE (panel().isShowing()); // not asked again yet
    run (100);
    EXPECT_FALSE (panel().isShowing());
}

TEST_F (Scenario, AwayToAnotherDesktopItStaysThereUnlessCarriedIntoView)
{
    enter();
    run (250);
    desktops.current = 2; // the user went to desktop 2; the panel is not listed there
    run (1000);
    EXPECT_TRUE (panel().isShowing());
    EXPECT_TRUE (newTraces().empty());

    // The system carried the panel into the desktop in view: hidden after 300 ms of being seen.
    server.windows->push_back ({ 27, server.self, 0, 0, 1920, 1080, 99, 1.0 });
    run (250);
    EXPECT_TRUE (panel().isShowing());
    // The panel was first seen in the wrong desktop one tick ago, which makes 250 ms, still under
    // the limit. The next tick makes it 500 ms and hides the panel.
    run (250);
    EXPECT_TRUE (panel().isShowing());
    run (250);
    EXPECT_FALSE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: aside, carried to another desktop" }));

    desktops.current = 1;
    run (250);
    EXPECT_TRUE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: back, with MainStage in front" }));
}

TEST_F (Scenario, BackOnItsDesktopTheAppInFrontIsToleratedUntilAnotherComes)
{
    enter();
    run (250);
    server.front = otherApp;
    run (250);
    EXPECT_EQ (newTraces(), (Traces { "full screen: aside, another app in front" }));
    // The panel is already hidden when the desktop changes, so what brings it back is the return
    // to desktop 1, even though the other app is still in front.
    desktops.current = 2;
    run (500);
    desktops.current = 1; // back, with another app in front
    run (250);
    EXPECT_TRUE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: back, its desktop in view again" }));
    run (2000); // it stays accepted after the first second
    EXPECT_TRUE (panel().isShowing());

    // The tolerance is for the process that was in front on the return, 77; any change to a
    // different app ends it.
    server.front = 78;
    run (250);
    EXPECT_FALSE (panel().isShowing());
    EXPECT_EQ (newTraces(), (Traces { "full screen: aside, another app in front" }));
}

TEST_F (Scenario, TheDesktopClosingEndsFullScreenOnce)
{
    enter();
    run (250);
    desktops.current = 2;
    // Being away is not enough to end full screen: the stored desktop must also be gone from the
    // list.
    desktops.listed = { 2 }; // desktop 1 was closed while the user looked at 2
    run (250);
    EXPECT_FALSE (window->isOn());
    EXPECT_EQ (left, 1);
    EXPECT_FALSE (panel().isShowing());
    EXPECT_FALSE (window->getHost().isVisible());
    EXPECT_EQ (window->tickRate(), 0);
    EXPECT_EQ (logged ("Full screen: off, as the desktop it was on closed"), 1);
    EXPECT_EQ (newTraces(), (Traces { "full screen: off, its desktop closed" }));
    // Full screen is off already, so this leave() has nothing to end and onLeft stays at one call.
    window->leave();
    run (2000);
    EXPECT_EQ (left, 1);
}

TEST_F (Scenario, AMissingDesktopListNeverEndsFullScreen)
{
    enter();
    desktops.current = 2;
    // No list must not be read as a list without desktop 1, which would count as closed. Twelve
    // ticks give that mistake time to show.
    desktops.calls.displaySpaces = nullptr;
    run (3000);
    EXPECT_TRUE (window->isOn());
    EXPECT_EQ (left, 0);
}

TEST_F (Scenario, ADisplayRearrangementIsNotTakenForADesktopChange)
{
    enter();
    desktops.display = "D9";
    desktops.current = 4;
    // Desktop 1 is gone from the list, as when it closes, but the display's identifier changed as
    // well. The watch therefore takes D9 and desktop 4 as its own before the list can count
    // against it.
    desktops.listed = { 4 };
    run (1000);
    EXPECT_TRUE (window->isOn());
    EXPECT_TRUE (panel().isShowing());
    EXPECT_TRUE (newTraces().empty());
}

TEST_F (Scenario, WithoutAWindowListTheBarsCountAsShowingAndNothingStepsAside)
{
    server.helper = true;
    // With no list, a bar cannot be ruled out, so the panel keeps to the user area.
    server.windows.reset();
    enter();
    EXPECT_TRUE (window->isBetweenBars());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 25, 1920, 1000 }));
    desktops.current = 2; // away, and the panel counts as seen where the user looks
    run (1000);
    // A missing list also counts as the panel being on screen, so while away it is hidden after
    // the same 300 ms as one that was carried along.
    EXPECT_FALSE (panel().isShowing());
    desktops.current = 1;
    run (3000);
    EXPECT_TRUE (window->isOn());
    EXPECT_TRUE (panel().isShowing());
    EXPECT_TRUE (window->isBetweenBars());
    EXPECT_FALSE (window->isHostWindowOver());
}

TEST_F (Scenario, AZeroSizedDisplayIsCoveredWithoutLayingTheViewOut)
{
    const auto before = view.getBounds();
    // An empty display gives the view no room, so the zoom stays 0 and the view keeps the bounds
    // it had. A later setZoom() must respect this too and not lay the view out.
    window->enter ({}, {});
    run (1000);
    EXPECT_TRUE (window->isOn());
    EXPECT_EQ (view.getBounds(), before);
    EXPECT_FLOAT_EQ (window->fitZoom(), 0.0f);
    window->setZoom (1.5f);
    EXPECT_EQ (view.getBounds(), before);
}
