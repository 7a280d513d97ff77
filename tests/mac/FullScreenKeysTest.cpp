/*
 * Follows the keyboard focus, the hot keys and the window level of a full-screen window while its
 * watch runs on a clock moved by hand. The fixture's flags stand for the outside world; a test
 * changes them, then lets the watch tick, as most reactions come at the next tick and not at the
 * change. The watch ticks 4 times a second, so run (250) is one tick, and 30 times a second after
 * an event that needs a quick answer. Trace lines pile up until newTraces() takes them, so a test
 * empties them before the step it means to check.
 */
#include "FullScreenFixture.h"

using namespace vlm;
using Scenario = test::FullScreenScenario;
using Traces = std::vector<juce::String>;

TEST_F (Scenario, TheKeysAreWantedOnlyForAFieldInsideTheViewOrAModalComponent)
{
    enter();
    for (const auto place : { platform::FocusPlace::none, platform::FocusPlace::view, platform::FocusPlace::elsewhere })
    {
        focus.place = place;
        native().click();
        EXPECT_FALSE (panel().hasKeys()) << (int) place;
    }
    // The focus is still elsewhere from the loop's last round, so the modal component alone makes
    // the difference.
    focus.modal = true;
    native().click();
    EXPECT_TRUE (panel().hasKeys());

    // The keys have to go first, or the next check would see those the modal click took.
    native().loseKeys();
    focus.modal = false;
    focus.place = platform::FocusPlace::inside;
    notesHeld = true; // the player holds a note: the click leaves the keys with the host
    native().click();
    EXPECT_FALSE (panel().hasKeys());
    EXPECT_TRUE (window->keysWaiting());
}

TEST_F (Scenario, TheKeysGoBackOnTheNextTickOnceNothingTakesThem)
{
    // This half millisecond is the duration the give-back reports in its trace below.
    clocks.hiResStep = 0.5;
    enter();
    takeKeys();
    // The click writes the first trace at once; the second comes from the watch, which notices the
    // keys at its tick.
    run (250);
    EXPECT_EQ (newTraces(), (Traces { "full screen: a click on the part that has the focus takes the keys",
                                      "full screen: took the keys" }));
    run (1000);
    EXPECT_TRUE (panel().hasKeys()); // a text field in the view has the focus

    focus.place = platform::FocusPlace::view;
    run (250);
    EXPECT_FALSE (panel().hasKeys());
    EXPECT_EQ (focus.unfocused, 1);
    EXPECT_EQ (newTraces(), (Traces { "full screen: nothing in it is taking keys, so it gives the keys back",
                                      "full screen: giving the keys back took 0.5 ms here" }));
    // Giving back and having given back are reported separately: the watch sees the keys gone one
    // tick after it let them go.
    run (250);
    EXPECT_EQ (newTraces(), (Traces { "full screen: the keys went back" }));
}

TEST_F (Scenario, WhileAButtonIsHeldOrAModalIsUpTheKeysStay)
{
    enter();
    takeKeys();
    focus.place = platform::FocusPlace::view;
    mouseDown = true;
    // Six ticks, and longer than the one second that has to lie between two give-backs, so that
    // limit cannot be what keeps the keys here.
    run (1500);
    EXPECT_TRUE (panel().hasKeys());
    mouseDown = false;
    focus.modal = true;
    run (1500);
    EXPECT_TRUE (panel().hasKeys());
    focus.modal = false;
    run (250);
    EXPECT_FALSE (panel().hasKeys());
}

TEST_F (Scenario, TheKeysGoBackAtMostOncePerSecondAlsoAcrossACounterWrap)
{
    // The second start wraps the 32-bit counter after about 600 ms, between the first two
    // give-backs. It reads 2^32 - 351 at 250 ms and 649 at 1250 ms; unsigned subtraction still
    // gives 1000, where a plain comparison of the two readings would go wrong.
    for (const auto counterAtEnter : { 5000u, 0xFFFFFFFFu - 600u })
    {
        clocks.setCounter (counterAtEnter);
        focus.unfocused = 0;
        enter();
        std::vector<int64_t> givenBackAt;
        const auto start = clocks.steadyNs();
        // Twelve rounds of 250 ms make 3 seconds, so a fourth give-back, due at 3250 ms, stays
        // outside.
        for (int i = 0; i < 12; ++i)
        {
            takeKeys();
            // takeKeys() puts the focus inside the view, so this has to come after it to leave the
            // keys unwanted at the tick.
            focus.place = platform::FocusPlace::view;
            run (250);
            if (! panel().hasKeys())
                givenBackAt.push_back ((clocks.steadyNs() - start) / 1'000'000);
            else
                native().loseKeys();
        }
        // Back at the first tick, then not again until a second has passed on the counter.
        EXPECT_EQ (givenBackAt, (std::vector<int64_t> { 250, 1250, 2250 })) << counterAtEnter;
        EXPECT_EQ (focus.unfocused, 3);
        window->leave();
    }
}

TEST_F (Scenario, AnUnusedKeySpeedsTheWatchAndGivesTheKeysBackOnTheNextTick)
{
    enter();
    takeKeys();
    run (250);
    newTraces();
    // The host component's handler is called directly, as for a key that nothing below it used.
    // The focus is still in a text field, so the unused key alone is the reason to give the keys
    // back.
    EXPECT_TRUE (window->getHost().keyPressed (juce::KeyPress ('q')));
    EXPECT_EQ (window->tickRate(), 30);
    EXPECT_EQ (newTraces(), (Traces { "full screen: a key it doesn't use was pressed, so it gives the keys back" }));
    // At 30 ticks a second the next one is due after about 33 ms. It gives the keys back and
    // returns the watch to its slow rate.
    run (34);
    EXPECT_FALSE (panel().hasKeys());
    EXPECT_EQ (window->tickRate(), 4);

    // Within the second after a give-back an unused key changes nothing.
    takeKeys();
    newTraces();
    window->getHost().keyPressed (juce::KeyPress ('q'));
    EXPECT_EQ (window->tickRate(), 4);
    EXPECT_TRUE (newTraces().empty());
}

TEST_F (Scenario, ACommandKeyCommitsTheTypedTextBeforeItIsReported)
{
    enter();
    focus.textWithCallback = true;
    // -1 tells a callback that was not called from one called before any commit, which would leave
    // 0.
    int commitsWhenReported = -1;
    juce::KeyPress reported;
    window->onCommandKey = [&] (const juce::KeyPress& key)
    {
        commitsWhenReported = focus.commits;
        reported = key;
    };
    const juce::KeyPress commandS ('s', juce::ModifierKeys::commandModifier, 0);
    EXPECT_TRUE (window->getHost().keyPressed (commandS));
    EXPECT_EQ (commitsWhenReported, 1);
    EXPECT_EQ (reported, commandS);

    commitsWhenReported = -1;
    window->getHost().keyPressed (juce::KeyPress ('s')); // no Command: neither commit nor report
    EXPECT_EQ (commitsWhenReported, -1);
    EXPECT_EQ (focus.commits, 1);
}

TEST_F (Scenario, HotKeysReachTheViewWhileTheHostHasTheKeys)
{
    server.helper = true;
    enter();
    ASSERT_EQ (hotKeys.registered.size(), 3u);
    // The identifier of a hot key joins this value with the key's index, 0 to 2, so the press
    // below reaches the shortcuts of this window.
    const auto instance = ui::Shortcuts::made();
    const std::pair<int, juce::KeyPress> cases[] = {
        { 0, juce::KeyPress ('f', juce::ModifierKeys::commandModifier, 0) },
        { 1, juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0) },
        { 2, juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0) },
    };
    for (const auto& [key, press] : cases)
    {
        newTraces();
        EXPECT_TRUE (hotKeys.press ({ ui::Shortcuts::signature, ui::Shortcuts::hotKeyId (instance, key) }));
        ASSERT_FALSE (view.keys.empty());
        EXPECT_EQ (view.keys.back(), press) << key;
        EXPECT_EQ (newTraces(), (Traces { "full screen: " + press.getTextDescriptionWithIcons() +
                                          " came while MainStage had the keys, so Velmora took it" }));
    }
    window->leave();
    EXPECT_TRUE (hotKeys.registered.empty());
    // Calls the handler directly, past the registration that has gone. The view still has the
    // three keys from the loop, so a late hot key does nothing after leaving.
    window->shortcut (ui::Shortcuts::commandZ);
    EXPECT_EQ (view.keys.size(), 3u);
}

TEST_F (Scenario, AHostWindowOverTheViewDropsItToTheNormalLevelAndTurnsTheHotKeysOff)
{
    server.helper = true;
    // A listed menu bar makes entering choose the place between the bars at level 27; without it
    // the panel would float at 3 and the drop to 0 would start from there.
    server.windows = std::vector<platform::WindowEntry> { { 24, 1, 0, 0, 1920, 25 } }; // between the bars
    enter();
    run (250);
    EXPECT_EQ (hotKeys.registered.size(), 3u);
    hostWindow (8, 40, 100, 100, 300, 200); // one of the host's floating windows
    run (250);
    EXPECT_TRUE (window->isHostWindowOver());
    EXPECT_EQ (panel().windowLevel(), 0);
    EXPECT_TRUE (hotKeys.registered.empty());

    // The window goes and the file dialog comes between two ticks, so the panel stays down for the
    // dialog alone. When that ends too, both the level and the hot keys have to return.
    server.windows->pop_back();
    server.fileDialog = true;
    run (250);
    EXPECT_EQ (panel().windowLevel(), 0);
    server.fileDialog = false;
    run (250);
    EXPECT_FALSE (window->isHostWindowOver());
    EXPECT_EQ (panel().windowLevel(), 27);
    EXPECT_EQ (hotKeys.registered.size(), 3u);
}

TEST_F (Scenario, LevelChecksSwitchBetweenTheUserAreaAndTheWholeDisplay)
{
    server.helper = true;
    server.windows = std::vector<platform::WindowEntry> { { 24, 1, 0, 0, 1920, 25 } };
    enter();
    EXPECT_TRUE (window->isBetweenBars());

    // The entry has the panel's level, the host's process and the user area's frame, so the check
    // finds the panel where it was put and it grows to the whole display.
    hostWindow (27, 90, 0, 25, 1920, 1000); // the window server shows the panel at its level
    run (250);
    EXPECT_FALSE (window->isBetweenBars());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 0, 1920, 1080 }));
    EXPECT_EQ (window->getHost().getBounds(), display);
    EXPECT_EQ (logged ("Full screen: the whole screen, over the menu bar and the Dock"), 1);

    // Aside and back: eight checks find no cover over the whole display, and the bars show.
    server.front = otherApp;
    run (250);
    server.front = host;
    // The listed entry still has the user area's frame, which no longer matches a panel covering
    // the display, so the checks fail. Seven ticks are not enough; the eighth puts it back between
    // the bars.
    run (250 * 7);
    EXPECT_FALSE (window->isBetweenBars());
    run (250);
    EXPECT_TRUE (window->isBetweenBars());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 25, 1920, 1000 }));
    EXPECT_EQ (logged ("Full screen: between the menu bar and the Dock, as its level didn't take"), 1);
}

TEST_F (Scenario, OutsideTheHelperFailedLevelChecksKeepTheWholeDisplay)
{
    server.windows = std::vector<platform::WindowEntry> { { 24, 1, 0, 0, 1920, 25 } };
    enter();
    // Twenty ticks, well over the eight failed checks that move the panel in the helper.
    run (5000);
    EXPECT_FALSE (window->isBetweenBars());
    EXPECT_EQ (panel().getFrame(), (ui::FloatingPanel::Frame { 0, 0, 1920, 1080 }));
}

TEST_F (Scenario, FloatingItIsRaisedOnFourTicksAfterComingHome)
{
    server.helper = true;
    enter();
    run (250);
    desktops.current = 2;
    run (500);
    const auto raisesBefore = native().callsOf ("level 4").size();
    desktops.current = 1;
    // Six ticks leave room for two raises too many. Each raise is over after 50 ms, so every tick
    // that raises adds one call of level 4.
    run (250 * 6);
    EXPECT_EQ (native().callsOf ("level 4").size() - raisesBefore, 4u);
}

TEST_F (Scenario, ADesktopChangeWatchesFastForTwelveTicks)
{
    enter();
    desktopSource.fire();
    EXPECT_EQ (window->tickRate(), 30);
    // Twelve ticks at 30 a second take 400 ms: at 399 ms the twelfth is still to come, at 401 ms
    // it has set the slow rate.
    run (399);
    EXPECT_EQ (window->tickRate(), 30);
    run (2);
    EXPECT_EQ (window->tickRate(), 4);
}

TEST_F (Scenario, LeavingTwiceOrFromInsideOnLeftCallsOnLeftOnce)
{
    enter();
    // Leaving again from inside the callback must find the window already off, or the two would
    // call each other without end.
    window->onLeft = [this]
    {
        ++left;
        window->leave();
    };
    window->leave();
    window->leave();
    EXPECT_EQ (left, 1);
    EXPECT_FALSE (window->isOn());
    EXPECT_FALSE (panel().isShowing());
    EXPECT_EQ (window->tickRate(), 0);
    run (1000);
    EXPECT_EQ (left, 1);
}

TEST_F (Scenario, APressInTheViewWatchesFastForASecondAndRaisesAFloatingPanel)
{
    server.helper = true;
    enter();
    run (250);
    const auto raises = native().callsOf ("level 4").size();
    window->getPressWatch().onPress();
    EXPECT_EQ (window->tickRate(), 30);
    // The raise comes with the press itself and does not wait for a tick.
    EXPECT_EQ (native().callsOf ("level 4").size(), raises + 1);
    run (990); // thirty ticks about 33 ms apart
    EXPECT_EQ (window->tickRate(), 30);
    run (20);
    EXPECT_EQ (window->tickRate(), 4);

    window->leave();
    window->getPressWatch().onPress(); // ended: no more watching
    EXPECT_EQ (window->tickRate(), 0);
}
