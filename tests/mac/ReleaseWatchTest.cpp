#include "StandIns.h"
#include "mac/FloatingPanel.h"
#include "support/TestSupport.h"

using namespace vlm;
using ui::FloatingPanel;

namespace
{
/** A shown panel on the in-memory window system, with its trace lines kept. */
class Releases : public test::WindowStandIns
{
protected:
    Releases()
    {
        panel.setTrace ([this] (const std::string& t) { traces.push_back (t); });
        panel.show();
    }

    platform::InMemoryPanel& native() { return *panels.last; }
    /** Milliseconds since `start` of each call whose text starts with `prefix`, with its text. */
    std::vector<std::pair<int64_t, std::string>> since (int64_t start, const std::string& prefix)
    {
        std::vector<std::pair<int64_t, std::string>> seen;
        for (const auto& c : native().callsOf (prefix))
            if (c.atNs >= start)
                seen.emplace_back ((c.atNs - start) / 1'000'000, c.what);
        return seen;
    }

    static constexpr const char* lostLine = "a press's release never came, so the window was sent one";
    FloatingPanel panel { 1920, 1080, 0, 0, 0 };
    std::vector<std::string> traces;
};
} // namespace

TEST_F (Releases, APressRecordsTheReleaseItAwaits)
{
    struct Case
    {
        platform::PanelPress press;
        long upType;
    };
    const Case cases[] = {
        { { 0, 1, { 10, 20 } }, 2 },   // left
        { { 1, 1, { 30.5, 40 } }, 4 }, // right
        { { 2, 2, { 50, 60 } }, 26 },  // the middle one is another button
        { { 4, 3, { 70, 80 } }, 26 },
    };
    int32_t previous = 0;
    for (const auto& c : cases)
    {
        native().press (c.press);
        const auto awaited = panel.awaitedRelease();
        ASSERT_TRUE (awaited.has_value()) << c.press.button;
        EXPECT_EQ (awaited->upType, c.upType) << c.press.button;
        EXPECT_EQ (awaited->button, c.press.button);
        EXPECT_EQ (awaited->clicks, c.press.clicks);
        EXPECT_EQ (awaited->at.x, c.press.at.x);
        EXPECT_EQ (awaited->at.y, c.press.at.y);
        EXPECT_FALSE (awaited->dragged);
        if (previous != 0)
        {
            EXPECT_EQ (awaited->pressNumber, previous + 1) << "presses are numbered one by one";
        }
        previous = awaited->pressNumber;
        native().release (c.press.button);
        EXPECT_FALSE (panel.awaitedRelease().has_value()) << "the release came";
    }

    // The numbers run across every panel of the process.
    FloatingPanel other (100, 50, 0, 0, 0);
    other.show();
    panels.last->press ({});
    ASSERT_TRUE (other.awaitedRelease().has_value());
    EXPECT_EQ (other.awaitedRelease()->pressNumber, previous + 1);
}

TEST_F (Releases, ALostReleaseIsSentOnceTheButtonIsSeenUpOnTwoPollsInARow)
{
    // Polls run 40 ms apart from the press; the release goes on the second poll that finds the
    // button up, never before 80 ms.
    struct Case
    {
        double lostAfterMs;
        int64_t sentAtMs;
    };
    const Case cases[] = { { 0, 80 }, { 10, 80 }, { 40, 120 }, { 41, 120 }, { 210, 280 }, { 1000, 1080 } };
    for (const auto& c : cases)
    {
        traces.clear();
        const auto start = clocks.steadyNs();
        native().press ({ 0, 2, { 100, 200 } });
        clocks.advanceMs (c.lostAfterMs);
        native().loseRelease (0);
        clocks.advanceMs (2000);
        EXPECT_EQ (since (start, "release sent"),
                   (std::vector<std::pair<int64_t, std::string>> { { c.sentAtMs, "release sent 2 100 200 2" } }))
            << c.lostAfterMs;
        EXPECT_EQ (traces, (std::vector<std::string> { lostLine })) << c.lostAfterMs;
        EXPECT_FALSE (panel.awaitedRelease().has_value());
    }
}

TEST_F (Releases, TheHeldButtonIsTheOneThePressUsed)
{
    // The right button's press is released while the left one is still held elsewhere.
    native().held = 1u;
    const auto start = clocks.steadyNs();
    native().press ({ 1, 1, { 5, 6 } });
    native().loseRelease (1);
    clocks.advanceMs (500);
    EXPECT_EQ (since (start, "release sent"),
               (std::vector<std::pair<int64_t, std::string>> { { 80, "release sent 4 5 6 1" } }));
}

TEST_F (Releases, ADraggedPressIsReleasedWhereTheMouseIsNow)
{
    native().press ({ 0, 1, { 10, 10 } });
    native().drag ({ 300, 200 });
    ASSERT_TRUE (panel.awaitedRelease().has_value());
    EXPECT_TRUE (panel.awaitedRelease()->dragged);
    native().drag ({ 320, 210 });
    native().loseRelease (0);
    native().pointer = { 333, 222 }; // moved on without a button
    clocks.advanceMs (500);
    const auto sent = native().callsOf ("release sent");
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front().what, "release sent 2 333 222 1");
}

TEST_F (Releases, ARealReleaseOrANewerPressEndsTheWatchOfAPress)
{
    native().press ({ 0, 1, { 10, 10 } });
    clocks.advanceMs (60);
    native().release (0);
    clocks.advanceMs (1000);
    EXPECT_TRUE (native().callsOf ("release sent").empty());
    EXPECT_TRUE (traces.empty());

    // A newer press replaces the older one's awaited release: only the newer one is sent.
    native().press ({ 0, 1, { 10, 10 } });
    native().loseRelease (0);
    clocks.advanceMs (50);
    native().press ({ 1, 1, { 20, 30 } });
    native().loseRelease (1);
    clocks.advanceMs (1000);
    const auto sent = native().callsOf ("release sent");
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front().what, "release sent 4 20 30 1");
    EXPECT_EQ (traces.size(), 1u);
}

TEST_F (Releases, ReleasesAreNotSentWhileTheButtonIsHeld)
{
    const auto start = clocks.steadyNs();
    native().press ({ 0, 1, { 10, 10 } });
    clocks.advanceMs (5000); // a long hold: polled all along, nothing sent
    EXPECT_TRUE (native().callsOf ("release sent").empty());
    EXPECT_TRUE (panel.awaitedRelease().has_value());
    native().loseRelease (0);
    clocks.advanceMs (200);
    EXPECT_EQ (since (start, "release sent"),
               (std::vector<std::pair<int64_t, std::string>> { { 5080, "release sent 2 10 10 1" } }));
}

TEST_F (Releases, AReleaseTheSystemCannotMakeIsDroppedWithoutATrace)
{
    native().releasesCanBeMade = false;
    native().press ({ 0, 1, { 10, 10 } });
    native().loseRelease (0);
    clocks.advanceMs (1100); // past the show's own level re-asserts too
    EXPECT_TRUE (native().callsOf ("release sent").empty());
    EXPECT_TRUE (traces.empty());
    EXPECT_FALSE (panel.awaitedRelease().has_value());
    EXPECT_EQ (clocks.pendingCalls(), 0u) << "the watch stopped";
}

TEST_F (Releases, TheWatchOfAGonePanelDoesNothing)
{
    auto gone = std::make_unique<FloatingPanel> (100, 50, 0, 0, 0);
    gone->show();
    auto* surface = panels.last;
    surface->press ({ 0, 1, { 10, 10 } });
    surface->loseRelease (0);
    gone.reset();
    clocks.advanceMs (1100); // would touch a deleted panel if the weak reference failed
    EXPECT_EQ (clocks.pendingCalls(), 0u);
    EXPECT_TRUE (traces.empty());
}

//==============================================================================
namespace
{
/** A component that counts the presses and releases it is sent. */
struct Pressable : juce::Component
{
    int downs = 0, ups = 0;
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
};

/** The system's own panel with a component in it. The buttons come from the X server, which
    holds none here, so a press that JUCE is told of without its release stands for one whose
    release the server lost. */
class ReleaseWatchOnThisSystem : public ::testing::Test
{
protected:
    ReleaseWatchOnThisSystem()
    {
        panel.setTrace ([this] (const std::string& t) { traces.push_back (t); });
        content.setBounds (0, 0, 300, 200);
        panel.surface().contentPlaced (content);
        content.addToDesktop (0, panel.getContentView());
        content.setVisible (true);
        panel.setFrame (10, 10, 300, 200);
        panel.show();
    }
    ~ReleaseWatchOnThisSystem() override
    {
        panel.hide();
        content.removeFromDesktop();
    }

    /** The mouse as JUCE hears it from the server, at a point of the content. */
    void mouse (juce::ModifierKeys buttons, juce::Point<float> at = { 40.0f, 30.0f })
    {
        auto* peer = content.getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }
    static juce::ModifierKeys left() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }

    FloatingPanel panel { 300, 200, 0, 0, 0 };
    Pressable content;
    std::vector<std::string> traces;
};
} // namespace

TEST_F (ReleaseWatchOnThisSystem, APressWhoseReleaseTheServerLostIsReleasedInTheView)
{
    // A release that comes ends the watch.
    ASSERT_NO_FATAL_FAILURE (mouse (left()));
    ASSERT_EQ (content.downs, 1);
    ASSERT_TRUE (panel.awaitedRelease().has_value());
    EXPECT_EQ (panel.awaitedRelease()->upType, 2);
    EXPECT_EQ (panel.awaitedRelease()->at.x, 40.0);
    mouse ({});
    EXPECT_EQ (content.ups, 1);
    EXPECT_FALSE (panel.awaitedRelease().has_value());

    // One that never comes is sent once the server says the button is up.
    mouse (left());
    ASSERT_EQ (content.downs, 2);
    EXPECT_TRUE (test::runUntil ([&] { return content.ups == 2; }, 30000));
    EXPECT_FALSE (panel.awaitedRelease().has_value());
    EXPECT_EQ (traces, (std::vector<std::string> { "a press's release never came, so the window was sent one" }));
}

TEST_F (ReleaseWatchOnThisSystem, AReleaseThatWentToAPartNowGoneIsNotSentAgain)
{
    // The press lands on a part of the view that goes at once (a card closing), so JUCE's release
    // reaches no one and the panel never hears it.
    struct Leaving : juce::Component
    {
        std::function<void()> onPress;
        void mouseDown (const juce::MouseEvent&) override { onPress(); }
    };
    auto leaving = std::make_unique<Leaving>();
    leaving->onPress = [&leaving] { leaving.reset(); };
    leaving->setBounds (0, 0, 100, 100);
    content.addAndMakeVisible (*leaving);
    ASSERT_NO_FATAL_FAILURE (mouse (left()));
    ASSERT_EQ (leaving, nullptr);
    ASSERT_TRUE (panel.awaitedRelease().has_value());
    mouse ({});
    ASSERT_TRUE (panel.awaitedRelease().has_value()) << "the panel heard nothing of it";

    // The watch finds the button up and ends without a release or a trace.
    EXPECT_TRUE (test::runUntil ([&] { return ! panel.awaitedRelease().has_value(); }, 30000));
    EXPECT_TRUE (traces.empty());
    EXPECT_EQ (content.ups, 0);
}
