#include "mac/FloatingPanel.h"
#include "StandIns.h"

using namespace vlm;
using ui::FloatingPanel;

namespace
{
class Panel : public test::WindowStandIns
{
protected:
    platform::InMemoryPanel& native() { return *panels.last; }
    // Reads the levels back from the recorded calls, oldest first. The number follows the six
    // characters of "level ", so "level 27" gives 27.
    std::vector<long> levelsSet()
    {
        std::vector<long> levels;
        for (const auto& c : native().callsOf ("level "))
            levels.push_back (std::stol (c.what.substr (6)));
        return levels;
    }
};
} // namespace

TEST (FloatingPanelLevels, MapToWindowLevels)
{
    // Levels 1 and 2 have a window level of their own; the other values tried, -1 included, fall
    // back to 3.
    const std::pair<FloatingPanel::Level, long> cases[] = { { 1, 27 }, { 2, 0 }, { 0, 3 }, { 3, 3 }, { -1, 3 } };
    for (const auto& [level, window] : cases)
        EXPECT_EQ (FloatingPanel::windowLevelOf (level), window) << level;
}

TEST_F (Panel, FramesTurnAgainstTheFirstScreensHeight)
{
    struct Case
    {
        double screenHeight;
        FloatingPanel::Frame frame;
        platform::NativeFrame native;
    };
    // The native y counts from the bottom edge: screen height - y - height. The second case gives
    // 1080 - 25 - 1000 = 55, and the frame that starts above the first screen gives 1080 + 200 -
    // 800 = 480.
    const Case cases[] = {
        { 1080, { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { 1080, { 0, 25, 1920, 1000 }, { 0, 55, 1920, 1000 } },
        { 1080, { 1920, -200, 1280, 800 }, { 1920, 480, 1280, 800 } }, // a display above and right
        { 0, { 10, 20, 300, 200 }, { 10, -220, 300, 200 } },           // no screen: height 0
    };
    FloatingPanel panel (100, 50, 0, 0, 0);
    for (const auto& c : cases)
    {
        // The height changes under a living panel, so setFrame and getFrame have to read it
        // afresh; the round trip below holds because both see the same value.
        panels.screenHeight = c.screenHeight;
        panel.setFrame (c.frame);
        EXPECT_DOUBLE_EQ (native().frame.y, c.native.y) << c.frame.y;
        EXPECT_DOUBLE_EQ (native().frame.x, c.native.x);
        EXPECT_EQ (panel.getFrame(), c.frame) << c.screenHeight;
    }
    // A frame the system left between points rounds half away from zero.
    panels.screenHeight = 1000;
    native().frame = { 10.5, 99.5, 300.5, 200.4 };
    // y is turned first and rounded last: 1000 - 99.5 - 200.4 = 700.1, so 700. The halves in 10.5
    // and 300.5 go up to 11 and 301, and 200.4 goes down to 200.
    EXPECT_EQ (panel.getFrame(), (FloatingPanel::Frame { 11, 700, 301, 200 }));
}

TEST_F (Panel, StartsAtTheTopLevelAndSetsAChangedLevelOnly)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    EXPECT_EQ (panel.windowLevel(), 27);
    panel.setLevel (FloatingPanel::topLevel);
    // The single 27 comes from the constructor; asking for the level the panel already has adds no
    // call.
    EXPECT_EQ (levelsSet(), (std::vector<long> { 27 }));
    panel.setLevel (FloatingPanel::normalLevel);
    panel.setLevel (FloatingPanel::normalLevel);
    panel.setLevel (FloatingPanel::floatingLevel);
    EXPECT_EQ (levelsSet(), (std::vector<long> { 27, 0, 3 }));
}

TEST_F (Panel, RaisesForFiftyMillisecondsOnlyWhileShowing)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    panel.setLevel (FloatingPanel::floatingLevel);
    panel.raise(); // hidden: nothing
    // Twice as long as a raise lasts, so one started while hidden would have left its 4 and the
    // return to 3 in the list.
    clocks.advanceMs (100);
    EXPECT_EQ (levelsSet(), (std::vector<long> { 27, 3 }));

    panel.show();
    panel.raise();
    // A raise puts the panel one above its own level, 3 + 1 = 4, and a delayed call takes it back.
    // The checks at 49 and 50 ms pin the moment of that call.
    EXPECT_EQ (native().level, 4);
    clocks.advanceMs (49);
    EXPECT_EQ (native().level, 4);
    clocks.advanceMs (1);
    EXPECT_EQ (native().level, 3);
}

TEST_F (Panel, ShowingAtARaisedLevelSaysTheLevelAgainThreeTimes)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    const auto start = clocks.steadyNs();
    panel.show();
    clocks.advanceMs (1100);
    std::vector<std::pair<int64_t, long>> seen;
    for (const auto& c : native().callsOf ("level "))
        seen.emplace_back ((c.atNs - start) / 1'000'000, std::stol (c.what.substr (6)));
    // Eight calls: one from the constructor, one from show(), then a pair at 150, 500 and 1000 ms.
    // Each pair steps one below, to 26, and returns to 27, so the panel always ends at its own
    // level.
    const std::vector<std::pair<int64_t, long>> expected { { -0, 27 },  { 0, 27 },   { 150, 26 },  { 150, 27 },
                                                           { 500, 26 }, { 500, 27 }, { 1000, 26 }, { 1000, 27 } };
    ASSERT_EQ (seen.size(), expected.size());
    // Entry 0 is the constructor's call, made before the panel was shown. It counts towards the
    // size but its time is not compared.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ (seen[i], expected[i]) << i;

    // At the floating level nothing is said again.
    panel.setLevel (FloatingPanel::floatingLevel);
    const auto before = native().callsOf ("level ").size();
    panel.show();
    clocks.advanceMs (1100);
    // The one extra call is the level show() sets itself; the three later pairs belong to the
    // raised level.
    EXPECT_EQ (native().callsOf ("level ").size(), before + 1);
}

TEST_F (Panel, GivingTheKeysBackAlternatesLevelsAndEndsAtItsOwn)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    panel.show();
    clocks.advanceMs (1100); // past the show's own re-asserts
    panel.giveKeysBack();    // it has no keys: nothing
    EXPECT_TRUE (native().callsOf ("keys back").empty());

    native().key = true;
    // The constructor and show() have filled the list already, so only what comes after this count
    // is compared.
    const auto before = levelsSet().size();
    panel.giveKeysBack();
    EXPECT_FALSE (panel.hasKeys());
    // The first 28 is set at once and the alternation then goes on at 20, 40 and so forth up to
    // 180 ms, ten values in all. Eight of them fall before 150 ms, which is why 26, 27 sits
    // between the eighth and the ninth.
    clocks.advanceMs (180);
    auto levels = levelsSet();
    levels.erase (levels.begin(), levels.begin() + (long) before);
    // Nine steps 20 ms apart, and at 150 ms the level said again (one below, then its own).
    EXPECT_EQ (levels, (std::vector<long> { 28, 27, 28, 27, 28, 27, 28, 27, 26, 27, 28, 27 }));
    EXPECT_EQ (native().level, 27);
}

TEST_F (Panel, IsOnScreenHereWhenTheListShowsItAtItsLevelAndFrame)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    panel.setFrame (0, 0, 1920, 1080);
    constexpr int32_t host = 300;
    EXPECT_FALSE (panel.onScreenHere (host)); // hidden
    panel.show();
    struct Case
    {
        const char* what;
        std::optional<std::vector<platform::WindowEntry>> list;
        bool expected;
    };
    // An entry counts when its level is the panel's, its owner is the host or this process, and
    // its frame matches to within a point, as 1, 0, 1919, 1081 does. A missing list counts as on
    // screen, while an empty list is a real answer and does not.
    const Case cases[] = {
        { "no list", std::nullopt, true },
        { "an empty list", std::vector<platform::WindowEntry> {}, false },
        { "the host's window", std::vector<platform::WindowEntry> { { 27, host, 0, 0, 1920, 1080 } }, true },
        { "this process's", std::vector<platform::WindowEntry> { { 27, server.self, 1, 0, 1919, 1081 } }, true },
        { "another process's", std::vector<platform::WindowEntry> { { 27, 9, 0, 0, 1920, 1080 } }, false },
        { "another level", std::vector<platform::WindowEntry> { { 3, host, 0, 0, 1920, 1080 } }, false },
        { "another frame", std::vector<platform::WindowEntry> { { 27, host, 0, 25, 1920, 1055 } }, false },
    };
    for (const auto& c : cases)
    {
        server.windows = c.list;
        EXPECT_EQ (panel.onScreenHere (host), c.expected) << c.what;
    }
    panel.setLevel (FloatingPanel::normalLevel); // level 0 never counts
    // With no list the answer was true above, so the false below can come only from the level.
    server.windows = std::nullopt;
    EXPECT_FALSE (panel.onScreenHere (host));
}

TEST_F (Panel, AClickTakesTheKeysOnlyWhenWantedAndNotWaiting)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    std::vector<std::string> traces;
    panel.setTrace ([&] (const std::string& t) { traces.push_back (t); });
    bool wait = true, wanted = true;
    // The first function says whether the keys must wait, the second whether anything wants them.
    // Both are asked at the time of the click, so changing the two flags is enough to steer the
    // panel.
    panel.setKeysWaitWhile ([&] { return wait; }, [&] { return wanted; });
    panel.show();

    native().click();
    EXPECT_FALSE (panel.hasKeys()); // a note is held
    wait = false;
    wanted = false;
    native().click();
    EXPECT_FALSE (panel.hasKeys()); // nothing in the view wants them
    wanted = true;
    native().click();
    EXPECT_TRUE (panel.hasKeys());
    EXPECT_EQ (traces, (std::vector<std::string> { "a click on the part that has the focus takes the keys" }));
}

TEST_F (Panel, AFocusRequestWaitsForTheNoteToBeLetGo)
{
    FloatingPanel panel (100, 50, 0, 0, 0);
    std::vector<std::string> traces;
    panel.setTrace ([&] (const std::string& t) { traces.push_back (t); });
    bool wait = true;
    panel.setKeysWaitWhile ([&] { return wait; }, [] { return true; });
    panel.show();

    native().focusRequest();
    native().focusRequest(); // already waiting: one trace
    clocks.advanceMs (200);
    EXPECT_FALSE (panel.hasKeys());
    wait = false;
    // The wait is checked every 20 ms from the request on. The check at 200 ms still found the
    // note held, so the next one, at 220 ms, is the first that can take the keys: 19 ms is too
    // early and one more is enough.
    clocks.advanceMs (19);
    EXPECT_FALSE (panel.hasKeys());
    clocks.advanceMs (1);
    EXPECT_TRUE (panel.hasKeys());
    EXPECT_EQ (traces, (std::vector<std::string> { "a note is down, so the keys wait for it",
                                                   "the note was let go, so it takes the keys" }));
}

TEST_F (Panel, DelayedWorkAfterThePanelWentDoesNothing)
{
    auto panel = std::make_unique<FloatingPanel> (100, 50, 0, 0, 0);
    panel->show();
    panel->raise();
    panel.reset();
    // Makes sure there is something to go wrong: the calls queued by show() and raise() outlive
    // the panel. The last of them is due at 1000 ms, so 2000 ms runs them all.
    EXPECT_GT (clocks.pendingCalls(), 0u);
    clocks.advanceMs (2000); // would touch a deleted panel if the weak reference failed
    EXPECT_EQ (clocks.pendingCalls(), 0u);
}
