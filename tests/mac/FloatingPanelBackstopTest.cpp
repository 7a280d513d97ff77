/*
 * Drives a FloatingPanel on an in-memory window system and a clock moved by hand, to pin down how
 * its backstop follows it and covers for it while the keys are given back. On that path a snapshot
 * goes up on the backstop at once, the panel gives up the keys 34 ms later, and the snapshot is
 * cleared at 634 ms. The tests read this from the log of native calls, timed from a start taken
 * just before the action. The last test reaches the same path through the full-screen window.
 */
#include "FullScreenFixture.h"
#include "mac/FloatingPanel.h"

using namespace vlm;
using ui::FloatingPanel;

namespace
{
using Steps = std::vector<std::pair<int64_t, std::string>>;

/** A panel over the whole 1920 × 1080 screen on the in-memory window system. */
class Backstop : public test::WindowStandIns
{
protected:
    Backstop() { panel.setFrame (0, 0, 1920, 1080); }

    // The panel made most recently, so once a test makes another one this no longer means the
    // fixture's.
    platform::InMemoryPanel& native() { return *panels.last; }
    // Needs a backstop in force, hence the ASSERT_NE that tests make before using it.
    platform::InMemoryBackstop& backstop() { return *native().backstop; }

    /** The calls since `start` whose text starts with one of the prefixes, in milliseconds from it. */
    Steps since (int64_t start, std::initializer_list<std::string> prefixes)
    {
        Steps seen;
        for (const auto& c : native().calls)
            for (const auto& p : prefixes)
                if (c.atNs >= start && c.what.rfind (p, 0) == 0)
                    seen.emplace_back ((c.atNs - start) / 1'000'000, c.what);
        return seen;
    }

    /** Shown with a backstop, past the show's own level re-asserts, holding the keys. */
    void shownWithKeys()
    {
        panel.setBackstop (true);
        // A fatal failure here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE (native().backstop, nullptr);
        panel.show();
        // The last re-assert comes 1000 ms after the show, so none is left to mix with what a test
        // measures.
        clocks.advanceMs (1100);
        native().key = true;
    }

    FloatingPanel panel { 1100, 604, 0, 0, 0 };
};
} // namespace

TEST_F (Backstop, IsMadeOnceAndGoesOneLevelBelowThePanelWhereverItShows)
{
    panel.setBackstop (true);
    ASSERT_NE (native().backstop, nullptr);
    EXPECT_TRUE (panel.hasBackstop());
    EXPECT_FALSE (backstop().visible) << "the panel is hidden";
    panel.setBackstop (true);
    // Asking again for a backstop already in force must not make a second one.
    EXPECT_EQ (native().callsOf ("backstop made").size(), 1u);

    panel.show();
    EXPECT_TRUE (backstop().visible);
    EXPECT_EQ (backstop().level, 26);
    EXPECT_EQ (backstop().frame.width, 1920);
    EXPECT_EQ (backstop().frame.height, 1080);

    // Each number is one below the panel's own level. The top level comes last, to show that the
    // backstop climbs back up as well as down.
    const std::pair<FloatingPanel::Level, long> levels[] = { { FloatingPanel::floatingLevel, 2 },
                                                             { FloatingPanel::normalLevel, -1 },
                                                             { FloatingPanel::topLevel, 26 } };
    for (const auto& [level, below] : levels)
    {
        panel.setLevel (level);
        EXPECT_EQ (backstop().level, below) << level;
    }

    panel.hide();
    EXPECT_FALSE (backstop().visible);
    panel.setBackstop (false);
    EXPECT_EQ (native().backstop, nullptr);
    EXPECT_FALSE (panel.hasBackstop());
    EXPECT_EQ (native().callsOf ("backstop gone").size(), 1u);
    const auto calls = native().calls.size();
    panel.setBackstop (false); // none in force: nothing
    EXPECT_EQ (native().calls.size(), calls);
}

// No show follows the making here, so setBackstop itself has to bring the new window to the
// panel's level, frame and visibility.
TEST_F (Backstop, MadeWhileThePanelShowsItIsOrderedInAtOnce)
{
    panel.show();
    panel.setBackstop (true);
    ASSERT_NE (native().backstop, nullptr);
    EXPECT_TRUE (backstop().visible);
    EXPECT_EQ (backstop().level, 26);
    EXPECT_EQ (backstop().frame.width, 1920);
}

TEST_F (Backstop, ItsLevelIsSaidAgainAfterAShowOnlyWhileItShowsNoSnapshot)
{
    panel.setBackstop (true);
    ASSERT_NE (native().backstop, nullptr);
    auto start = clocks.steadyNs();
    panel.show();
    clocks.advanceMs (1100);
    // Each re-assert is a pair, one level down and then back to 26, at 150, 500 and 1000 ms after
    // the show.
    EXPECT_EQ (since (start, { "backstop level", "backstop front" }), (Steps { { 0, "backstop level 26" },
                                                                               { 0, "backstop front" },
                                                                               { 150, "backstop level 25" },
                                                                               { 150, "backstop level 26" },
                                                                               { 500, "backstop level 25" },
                                                                               { 500, "backstop level 26" },
                                                                               { 1000, "backstop level 25" },
                                                                               { 1000, "backstop level 26" } }));

    // A snapshot shown over the re-asserts holds the backstop's level still.
    native().key = true;
    start = clocks.steadyNs();
    panel.show();
    panel.giveKeysBack();
    // Long enough to pass the re-asserts due at 150 and 500 ms, yet short of the 634 ms at which
    // the snapshot would be cleared.
    clocks.advanceMs (600);
    EXPECT_EQ (since (start, { "backstop level" }), (Steps { { 0, "backstop level 26" }, { 0, "backstop level 26" } }));
}

TEST_F (Backstop, GivingTheKeysBackShowsASnapshotThenOrdersOutAndInAfter34Ms)
{
    ASSERT_NO_FATAL_FAILURE (shownWithKeys());
    const auto start = clocks.steadyNs();
    panel.giveKeysBack();
    EXPECT_TRUE (panel.hasKeys()) << "the panel goes out and in only once the snapshot shows";
    EXPECT_EQ (panel.snapshotsShown(), 1);
    EXPECT_EQ (backstop().shownNumber(), 1);
    // Stepping 33 ms and then 1 ms fixes the handover at exactly 34 ms, neither earlier nor later.
    clocks.advanceMs (33);
    EXPECT_TRUE (panel.hasKeys());
    clocks.advanceMs (1);
    EXPECT_FALSE (panel.hasKeys());
    // 34 + 599 is 633 ms, the last moment the snapshot shows; the next millisecond clears it, 600
    // ms after the keys went.
    clocks.advanceMs (599);
    EXPECT_EQ (backstop().shownNumber(), 1);
    EXPECT_EQ (panel.snapshotsShown(), 1);
    clocks.advanceMs (1);
    EXPECT_EQ (backstop().shownNumber(), 0);
    EXPECT_EQ (panel.snapshotsShown(), 0);

    // The level 28 entries begin with the handover and repeat every 40 ms up to 194 ms. Their
    // prefix leaves the panel's other level calls out of the list.
    EXPECT_EQ (since (start, { "snapshot", "backstop shows", "backstop cleared", "keys back", "level 28" }),
               (Steps { { 0, "snapshot 1" },
                        { 0, "backstop shows snapshot 1" },
                        { 34, "keys back" },
                        { 34, "level 28" },
                        { 74, "level 28" },
                        { 114, "level 28" },
                        { 154, "level 28" },
                        { 194, "level 28" },
                        { 634, "backstop cleared" } }));
}

TEST_F (Backstop, ANewerSnapshotStaysUntilItsOwnTimeIsUp)
{
    ASSERT_NO_FATAL_FAILURE (shownWithKeys());
    const auto start = clocks.steadyNs();
    panel.giveKeysBack();
    clocks.advanceMs (100);
    // The first handover took place at 34 ms, so without this the panel would have no keys to give
    // back a second time.
    native().key = true; // the keys were taken again
    panel.giveKeysBack();
    EXPECT_EQ (panel.snapshotsShown(), 2);
    EXPECT_EQ (backstop().shownNumber(), 2);
    // 100 + 534 is 634 ms, when the first snapshot expires. The count falls to one, but the
    // backstop keeps showing number 2.
    clocks.advanceMs (534);
    EXPECT_EQ (panel.snapshotsShown(), 1);
    EXPECT_EQ (backstop().shownNumber(), 2) << "the first one's time is up, not the second's";
    clocks.advanceMs (100);
    EXPECT_EQ (panel.snapshotsShown(), 0);
    EXPECT_EQ (backstop().shownNumber(), 0);
    // A single clearing, at 100 + 634 ms: the first snapshot's expiry must not touch the backstop,
    // or the newer picture would vanish too early.
    EXPECT_EQ (since (start, { "backstop cleared" }), (Steps { { 734, "backstop cleared" } }));
}

// Each case takes away one thing the delayed handover needs, and the panel must then fall back to
// giving the keys up within the call itself.
TEST_F (Backstop, WithoutABackstopShowingOrASnapshotTheKeysGoBackAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void (FloatingPanel&, platform::InMemoryPanel&)> set;
    };
    const Case cases[] = {
        { "no backstop", [] (FloatingPanel& p, platform::InMemoryPanel&) { p.setBackstop (false); } },
        { "a hidden backstop", [] (FloatingPanel&, platform::InMemoryPanel& n) { n.backstop->orderOut(); } },
        { "no snapshot", [] (FloatingPanel&, platform::InMemoryPanel& n) { n.snapshotsCanBeMade = false; } },
        { "a panel of no width", [] (FloatingPanel& p, platform::InMemoryPanel&) { p.setFrame (0, 0, 0, 1080); } },
    };
    for (const auto& c : cases)
    {
        FloatingPanel one (1100, 604, 0, 0, 0);
        auto& n = *panels.last;
        one.setFrame (0, 0, 1920, 1080);
        one.setBackstop (true);
        ASSERT_NE (n.backstop, nullptr) << c.what;
        one.show();
        clocks.advanceMs (1100);
        // Applied after the show has settled, so each case starts from a working backstop and
        // differs in this one change.
        c.set (one, n);
        n.key = true;
        const auto start = clocks.steadyNs();
        one.giveKeysBack();
        EXPECT_FALSE (one.hasKeys()) << c.what;
        EXPECT_EQ (one.snapshotsShown(), 0) << c.what;
        // Runs past the 34 ms step, so a second, delayed handover would appear in the list.
        clocks.advanceMs (1000);
        // Snapshots put on the backstop are collected as well, so the single expected entry also
        // proves that none was shown.
        Steps seen;
        for (const auto& call : n.calls)
            if (call.atNs >= start &&
                (call.what.rfind ("keys back", 0) == 0 || call.what.rfind ("backstop shows", 0) == 0))
                seen.emplace_back ((call.atNs - start) / 1'000'000, call.what);
        EXPECT_EQ (seen, (Steps { { 0, "keys back" } })) << c.what;
    }
}

TEST_F (Backstop, KeysThatLeftBeforeTheirTurnAreNotOrderedBackAgain)
{
    ASSERT_NO_FATAL_FAILURE (shownWithKeys());
    const auto start = clocks.steadyNs();
    panel.giveKeysBack();
    clocks.advanceMs (10);
    // The keys go at 10 ms, before the step due at 34 ms. That step must find them gone and order
    // nothing, while the clearing at 634 ms still has to happen.
    native().loseKeys();
    clocks.advanceMs (1000);
    EXPECT_EQ (since (start, { "keys back", "backstop cleared" }), (Steps { { 634, "backstop cleared" } }));
    EXPECT_EQ (panel.snapshotsShown(), 0);
}

TEST_F (Backstop, AMoveOrResizeClearsTheSnapshotAndBringsTheBackstopAlong)
{
    ASSERT_NO_FATAL_FAILURE (shownWithKeys());
    panel.giveKeysBack();
    ASSERT_EQ (backstop().shownNumber(), 1);
    panel.setFrame (0, 25, 1920, 1000); // between the bars
    EXPECT_EQ (backstop().shownNumber(), 0);
    // Compared with the native frame rather than with 25, so the check holds however the panel's y
    // is turned into the window system's.
    EXPECT_DOUBLE_EQ (backstop().frame.y, native().frame.y);
    EXPECT_DOUBLE_EQ (backstop().frame.height, 1000);
    EXPECT_EQ (backstop().level, 26);

    // Once the backstop is gone, a move asks nothing of it.
    panel.setBackstop (false);
    // Counts backstop calls of every kind, so a move that still set a frame, a level or a snapshot
    // would be noticed.
    const auto before = native().callsOf ("backstop").size();
    panel.setFrame (0, 0, 1920, 1080);
    EXPECT_EQ (native().callsOf ("backstop").size(), before);
}

TEST_F (Backstop, TheSnapshotsDelayedStepsDoNothingOnceThePanelIsGone)
{
    auto gone = std::make_unique<FloatingPanel> (100, 50, 0, 0, 0);
    gone->setFrame (0, 0, 100, 50);
    gone->setBackstop (true);
    gone->show();
    panels.last->key = true;
    gone->giveKeysBack();
    // The handover, the clearing and the show's re-asserts are all still due at this point.
    // Running past them must neither reach the destroyed panel nor leave a call waiting.
    gone.reset();
    clocks.advanceMs (2000);
    EXPECT_EQ (clocks.pendingCalls(), 0u);
}

using Scenario = test::FullScreenScenario;

TEST_F (Scenario, InTheHelperTheKeysGoBackBehindASnapshot)
{
    // Set before the window is made, and the window is made anew for this test, so that it comes
    // up with a backstop.
    server.helper = true;
    window = std::make_unique<ui::FullScreenWindow> (view, 1100, 604, juce::Colours::darkgrey);
    // With no mouse button held and nothing asking the keys to wait, only the snapshot can delay
    // the handover.
    window->mouseHeld = [] { return false; };
    window->setKeysWaitWhile ([] { return false; });
    enter();
    ASSERT_NE (native().backstop, nullptr);
    EXPECT_TRUE (native().backstop->visible);
    takeKeys();
    focus.place = platform::FocusPlace::view;
    run (250);
    const auto shown = native().callsOf ("backstop shows snapshot");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (panel().hasKeys()) << "not yet: the snapshot shows first";
    run (34);
    EXPECT_FALSE (panel().hasKeys());
    const auto back = native().callsOf ("keys back");
    ASSERT_EQ (back.size(), 1u);
    // Measured between the two logged calls, because the snapshot goes up at some moment within
    // the 250 ms run.
    EXPECT_EQ ((back.front().atNs - shown.front().atNs) / 1'000'000, 34);
}
