/*
 * Checks when the three shortcuts are registered, which presses reach their owner, and that both
 * end with the object. Registration follows from setWanted() and from notice(), which has the
 * object look again at the front application and the key window. A press is then matched by
 * signature and id, and its key goes to the callback given at construction. The last test uses the
 * same fixture for the desktop-change watcher.
 */
#include "mac/Shortcuts.h"
#include "StandIns.h"
#include "mac/DesktopChanges.h"

using namespace vlm;
using ui::Shortcuts;

namespace
{
// The tests use 77 for an application that is neither this host nor the caller itself.
constexpr int32_t host = 300;

class HotKeys : public test::WindowStandIns
{
protected:
    // The host is in front from the start, so setWanted (true, host) alone is enough to register.
    HotKeys() { server.front = host; }
    platform::HotKeyId idOf (const Shortcuts& s, Shortcuts::Key key) const
    {
        return { Shortcuts::signature, Shortcuts::hotKeyId (s.instance(), key) };
    }
};
} // namespace

TEST (ShortcutIds, CarryTheSignatureInstanceAndKey)
{
    EXPECT_EQ (Shortcuts::signature, 0x766C6D4Bu); // 'v' 'l' 'm' 'K'
    // Each instance has four ids, of which keys 0 to 2 use three: instance 7 with key 2 gives 7 *
    // 4 + 2 = 30. Dividing by 4 gives the instance back and the remainder gives the key, which
    // holds only while keys stay below 4.
    const std::tuple<int32_t, Shortcuts::Key, uint32_t> cases[] = {
        { 1, 0, 4 }, { 1, 1, 5 }, { 1, 2, 6 }, { 2, 0, 8 }, { 7, 2, 30 }
    };
    for (const auto& [instance, key, id] : cases)
    {
        EXPECT_EQ (Shortcuts::hotKeyId (instance, key), id);
        EXPECT_EQ ((int32_t) (id / 4), instance);
        EXPECT_EQ ((Shortcuts::Key) (id % 4), key);
    }
}

TEST (ShortcutDecision, RegistersOnlyWhenWantedWithTheHostInFrontAndNoKeyWindow)
{
    constexpr int32_t self = 50;
    struct Case
    {
        bool wanted, application;
        int32_t front;
        bool keyWindow, expected;
    };
    // A front of 0 counts as allowed, like the host and the caller itself; 77 does not. Each of
    // the last four rows breaks a single condition, and that is enough to refuse.
    const Case cases[] = {
        { true, true, host, false, true },   { true, true, self, false, true },   { true, true, 0, false, true },
        { false, true, host, false, false }, { true, false, host, false, false }, { true, true, 77, false, false },
        { true, true, host, true, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Shortcuts::shouldRegister (c.wanted, c.application, c.front, host, self, c.keyWindow), c.expected)
            << c.wanted << c.application << c.front << c.keyWindow;
}

TEST_F (HotKeys, WantedWithTheHostInFrontRegistersAllThreeAndHandsKeysOver)
{
    std::vector<Shortcuts::Key> keys;
    Shortcuts s ([&] (Shortcuts::Key k) { keys.push_back (k); });
    // Construction alone registers nothing.
    EXPECT_TRUE (hotKeys.registered.empty());
    s.setWanted (true, host);
    ASSERT_EQ (hotKeys.registered.size(), 3u);
    // Key code 3 is F and 6 is Z; 256 is Command, and 768 adds 512 for Shift.
    EXPECT_TRUE (hotKeys.isRegistered (3, 256));
    EXPECT_TRUE (hotKeys.isRegistered (6, 256));
    EXPECT_TRUE (hotKeys.isRegistered (6, 768));

    EXPECT_TRUE (hotKeys.press (idOf (s, 1)));
    EXPECT_TRUE (hotKeys.press (idOf (s, 2)));
    EXPECT_TRUE (hotKeys.press (idOf (s, 0)));
    EXPECT_FALSE (hotKeys.press ({ Shortcuts::signature, Shortcuts::hotKeyId (s.instance(), 3) })); // never ours
    EXPECT_FALSE (hotKeys.press ({ 0x41424344u, Shortcuts::hotKeyId (s.instance(), 1) }));          // another signature
    // Keys arrive in the order of the presses, and the two refused ones added nothing.
    EXPECT_EQ (keys, (std::vector<Shortcuts::Key> { 1, 2, 0 }));
}

TEST_F (HotKeys, AKeyWindowOrAnotherAppUnregistersAndResigningRegistersAgain)
{
    Shortcuts s ([] (Shortcuts::Key) {});
    s.setWanted (true, host);
    hotKeys.keyWindow = true; // the panel took the keys
    // The state is changed first, because the object reads it when the notice comes.
    hotKeys.notice();
    EXPECT_TRUE (hotKeys.registered.empty());
    EXPECT_FALSE (s.isRegistered());
    EXPECT_FALSE (hotKeys.press (idOf (s, 0))); // off: not ours

    hotKeys.keyWindow = false;
    hotKeys.notice();
    EXPECT_EQ (hotKeys.registered.size(), 3u);

    server.front = 77;
    hotKeys.notice();
    EXPECT_TRUE (hotKeys.registered.empty());
    server.front = host;
    s.setWanted (false, host);
    EXPECT_TRUE (hotKeys.registered.empty());
    // Three were registered at the start and three after the panel gave up the keys. The key
    // window and application 77 each took three away, so the last setWanted (false) had nothing
    // left to unregister.
    EXPECT_EQ (hotKeys.registrations, 6);
    EXPECT_EQ (hotKeys.unregistrations, 6);
}

TEST_F (HotKeys, TwoObjectsAnswerOnlyTheirOwnKeys)
{
    std::vector<int> heard;
    Shortcuts a ([&] (Shortcuts::Key k) { heard.push_back (10 + k); });
    Shortcuts b ([&] (Shortcuts::Key k) { heard.push_back (20 + k); });
    // Both objects ask for the same combinations, so only the ids tell them apart. Consecutive
    // instances cannot overlap: 1 has ids 4 to 6 and 2 has 8 to 10.
    EXPECT_EQ (b.instance(), a.instance() + 1);
    a.setWanted (true, host);
    b.setWanted (true, host);
    EXPECT_TRUE (hotKeys.press (idOf (a, 1)));
    EXPECT_TRUE (hotKeys.press (idOf (b, 2)));
    EXPECT_EQ (heard, (std::vector<int> { 11, 22 }));
}

TEST_F (HotKeys, ATakenCombinationIsTracedOnceAndTheOthersStillWork)
{
    // Only Command-Z is refused; Z with Shift is a different combination and still registers.
    hotKeys.taken = { { 6, 256 } };
    std::vector<std::string> traces;
    Shortcuts s ([] (Shortcuts::Key) {});
    s.setTrace ([&] (const std::string& t) { traces.push_back (t); });
    s.setWanted (true, host);
    EXPECT_EQ (hotKeys.registered.size(), 2u);
    s.setWanted (false, host);
    // The second registration meets the same refusal, but the object has already traced it.
    s.setWanted (true, host);
    EXPECT_EQ (traces, (std::vector<std::string> {
                           "another app holds one of ⌘F, ⌘Z and ⇧⌘Z as a shortcut, so that one goes to MainStage" }));
    EXPECT_TRUE (hotKeys.isRegistered (3, 256));
    EXPECT_TRUE (hotKeys.isRegistered (6, 768));
}

TEST_F (HotKeys, KeyCodesFallBackWhenTheLayoutHasNoSuchKey)
{
    hotKeys.layout = { { u'f', 40 } }; // no key types z with Command
    Shortcuts s ([] (Shortcuts::Key) {});
    s.setWanted (true, host);
    EXPECT_TRUE (hotKeys.isRegistered (40, 256));
    EXPECT_TRUE (hotKeys.isRegistered (6, 256));
    EXPECT_TRUE (hotKeys.isRegistered (6, 768));
    // The layout is read again at each registration, so F moves from 40 back to its fallback 3.
    hotKeys.layout.clear();
    s.setWanted (false, host);
    s.setWanted (true, host);
    EXPECT_TRUE (hotKeys.isRegistered (3, 256));
}

TEST_F (HotKeys, GoingAwayUnregistersAndStopsAnswering)
{
    auto s = std::make_unique<Shortcuts> ([] (Shortcuts::Key) {});
    s->setWanted (true, host);
    // Taken now, since the id needs the live object's instance number.
    const auto id = idOf (*s, 0);
    s.reset();
    EXPECT_TRUE (hotKeys.registered.empty());
    EXPECT_FALSE (hotKeys.press (id));
    hotKeys.notice(); // a late notice finds nothing
}

TEST_F (HotKeys, DesktopChangesCallBackUntilTheWatcherGoes)
{
    int changes = 0;
    auto watcher = std::make_unique<ui::DesktopChanges> ([&] { ++changes; });
    desktopSource.fire();
    desktopSource.fire();
    EXPECT_EQ (changes, 2);
    watcher.reset();
    EXPECT_EQ (desktopSource.subscribers(), 0u);
    desktopSource.fire();
    EXPECT_EQ (changes, 2);
}
