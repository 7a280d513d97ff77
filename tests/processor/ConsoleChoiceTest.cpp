/*
 * Checks how VlmProcessor copies in one process share a single console choice: id, channel, port
 * name and port id. A setter on one copy changes the shared choice and raises its revision; other
 * copies take it over at their next timer tick and move their console targets to the new channel.
 * The choice outlives any single copy and is cleared when the last one goes, so tests must mind
 * which copies are alive. The last two tests run these paths from two threads at once.
 */
#include "consoles/ConsoleTestSupport.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/Interleave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using vlm::concert::DeskChoice;
using vlm::desks::deskIndexOf;
using vlm::desks::test::pickByName;
using vlm::test::makeCopy;

// The id must be one in the table, because the index found is used without a check.
const vlm::desks::Desk& deskOf (const char* id)
{
    return vlm::desks::kDesks[(size_t) deskIndexOf (id)];
}

class ConsoleChoice : public ::testing::Test
{
protected:
    // Has to stay the first member: it is then set up before the copies are made and removed after
    // they are destroyed.
    vlm::test::ScopedUserFolders folders;
    // Two copies live through each test unless it resets them. When both are gone the choice is
    // cleared, so the next test does not inherit a console.
    std::unique_ptr<VlmProcessor> a = makeCopy(), b = makeCopy();

    // Goes up with each change and is not reset between tests, so tests compare it with an earlier
    // reading and not with a fixed number.
    static int revision() { return vlm::concert::deskRevision.load(); }
    static DeskChoice concert() { return vlm::concert::currentChoice(); }

    /** Makes slot 0 of a copy a plain CC on channel 1 (no console control anywhere). */
    static void plainCc (VlmProcessor& p, int slot, int number)
    {
        p.writeTargets (slot, { { (uint8_t) vlm::SlotMessage::cc, 1, number, 0 } }, false);
    }
};

//==============================================================================
TEST_F (ConsoleChoice, SettersHoldTheChoiceToTheConsolesRange)
{
    struct Case
    {
        const char* what;
        // before sets the scene and change is the call under test. expected is the shared choice,
        // while the two numbers are what the copy itself reports.
        std::function<void (VlmProcessor&)> before, change;
        DeskChoice expected;
        int deskIndex, deskChannel;
    };

    // Captures the id by value, since the returned function is stored in the table and runs long
    // after this call.
    const auto desk = [] (const char* id) { return [id] (VlmProcessor& p) { p.setDesk (deskIndexOf (id)); }; };
    const auto nothing = [] (VlmProcessor&) {};

    // The allowed channels depend on the console: choosing dLive pulls 16 down to 12, AHM turns 16
    // into 1, and without a console 20 becomes 16. An index outside the table clears the console
    // but keeps the channel. A port id counts only with a name, so 1234 becomes 0 beside an empty
    // one.
    const Case cases[] {
        { "dLive with the concert on channel 16",
          [] (VlmProcessor& p) { p.setDeskChannel (16); },
          desk ("ah-dlive"),
          { "ah-dlive", 12, "", 0 },
          0,
          12 },
        { "index 26 clears the console, keeps the channel",
          [] (VlmProcessor& p) { p.setDesk (deskIndexOf ("ah-sq")), p.setDeskChannel (14); },
          [] (VlmProcessor& p) { p.setDesk (26); },
          { "", 14, "", 0 },
          -1,
          14 },
        { "index -1 clears the console",
          desk ("ah-sq"),
          [] (VlmProcessor& p) { p.setDesk (-1); },
          { "", 1, "", 0 },
          -1,
          1 },
        { "channel 0 stores 1", nothing, [] (VlmProcessor& p) { p.setDeskChannel (0); }, { "", 1, "", 0 }, -1, 1 },
        { "channel 16 on AHM stores 1",
          desk ("ah-ahm"),
          [] (VlmProcessor& p) { p.setDeskChannel (16); },
          { "ah-ahm", 1, "", 0 },
          deskIndexOf ("ah-ahm"),
          1 },
        { "channel 20 without a console stores 16",
          nothing,
          [] (VlmProcessor& p) { p.setDeskChannel (20); },
          { "", 16, "", 0 },
          -1,
          16 },
        { "an empty port name stores id 0",
          nothing,
          [] (VlmProcessor& p) { p.setDeskPort ("", 1234); },
          { "", 1, "", 0 },
          -1,
          1 },
        { "a port with its id",
          nothing,
          [] (VlmProcessor& p) { p.setDeskPort ("SQ MIDI", 1234); },
          { "", 1, "SQ MIDI", 1234 },
          -1,
          1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto copy = makeCopy();
        c.before (*copy);
        c.change (*copy);
        EXPECT_EQ (concert(), c.expected);
        EXPECT_EQ (copy->getDeskIndex(), c.deskIndex);
        EXPECT_EQ (copy->getDeskChannel(), c.deskChannel);
        // The fixture's two copies are still alive, so destroying this one does not clear the
        // shared choice. It is put back by hand, or the next case would start from this one's
        // values.
        copy->setDesk (-1);
        copy->setDeskChannel (1);
        copy->setDeskPort ("", 0);
    }
}

TEST_F (ConsoleChoice, TheSameConsoleAgainChangesNothingButMarksTheState)
{
    a->setDesk (deskIndexOf ("ah-sq"));
    const auto before = revision();
    // Takes away the mark left by the first setDesk, so that a mark found below can only come from
    // the second.
    a->flushStateChanged();
    ASSERT_FALSE (a->isStateChanged());

    a->setDesk (deskIndexOf ("ah-sq"));
    // With the revision unchanged, the other copies have nothing to follow.
    EXPECT_EQ (revision(), before);
    EXPECT_TRUE (a->isStateChanged());
}

TEST_F (ConsoleChoice, TwoCopiesFollowEachOtherWithinOneTick)
{
    a->setDesk (deskIndexOf ("yamaha-cl"));
    EXPECT_EQ (a->getDeskIndex(), deskIndexOf ("yamaha-cl"));
    EXPECT_EQ (b->getDeskIndex(), -1); // not before its timer ticks

    b->runTimerTick();
    EXPECT_EQ (b->getDeskIndex(), deskIndexOf ("yamaha-cl"));

    b->setDeskChannel (5);
    // It works in both directions: a keeps channel 1 until its own tick.
    EXPECT_EQ (a->getDeskChannel(), 1);
    a->runTimerTick();
    EXPECT_EQ (a->getDeskChannel(), 5);
    EXPECT_FALSE (a->catchUpWithConcert()); // nothing moved since
}

TEST_F (ConsoleChoice, AnOfferedConsoleIsTakenOnlyWhileTheConcertHasNone)
{
    // An offer without a console is ignored as a whole; its channel and port are not taken either.
    vlm::concert::offerDesk ({ "", 3, "X", 1 });
    EXPECT_EQ (concert(), DeskChoice {});

    const auto before = revision();
    vlm::concert::offerDesk ({ "ah-sq", 3, "SQ MIDI", 99 });
    EXPECT_EQ (concert(), (DeskChoice { "ah-sq", 3, "SQ MIDI", 99 }));
    EXPECT_EQ (revision(), before + 1);

    // The concert has a console by now, so this offer changes neither the choice nor the revision.
    vlm::concert::offerDesk ({ "yamaha-cl", 2, "", 0 });
    EXPECT_EQ (concert().desk, "ah-sq");
    EXPECT_EQ (revision(), before + 1);
}

TEST_F (ConsoleChoice, AConsoleIdOfNoRowFollowsNoConsole)
{
    // Stores the values directly, past the limits of the setters. The copy that follows must then
    // cope by itself: the unknown id becomes no console and channel 40 becomes 16.
    vlm::concert::storeChoice ({ "console-of-the-future", 40, "", 0 });
    a->followConcertDesk();
    EXPECT_EQ (a->getDeskIndex(), -1);
    EXPECT_EQ (a->getDeskChannel(), 16);
}

TEST_F (ConsoleChoice, TheLastCopyLeavingClearsTheChoiceOnlyWhenThereIsOne)
{
    // a is still there, so it is the next reset that removes the last copy.
    b.reset();
    auto before = revision();
    a.reset();
    EXPECT_EQ (revision(), before); // nothing was chosen

    a = makeCopy();
    a->setDesk (deskIndexOf ("ah-sq"));
    before = revision();
    a.reset();
    EXPECT_EQ (concert(), DeskChoice {});
    // Clearing a real choice counts as one change.
    EXPECT_EQ (revision(), before + 1);

    a = makeCopy();
    EXPECT_EQ (a->getDeskIndex(), -1);
}

//==============================================================================
TEST_F (ConsoleChoice, AChannelChangeMovesConsoleTargetsAndFansAndDropsTheRest)
{
    const auto& dlive = deskOf ("ah-dlive");
    a->setDesk (deskIndexOf ("ah-dlive"));
    // b needs the console before its targets are set, because recheckDeskSlots below has to
    // recognise them as dLive controls.
    b->runTimerTick();

    // fader finds the control for input n; on gives the message that control has when the console
    // is on the given channel. Expected values below come from the same table, not from fixed
    // numbers.
    const auto fader = [&] (int n) { return pickByName (dlive, "Inputs", n, "Fader"); };
    const auto on = [&] (int channel, int n) { return vlm::desks::targetOf (dlive, channel, fader (n)); };

    // Slot 0: input 5's fader with inputs 6 and 7 and an entry that is no dLive control.
    auto noControl = on (1, 8);
    // 16383 is the highest 14-bit number (127 * 128 + 127).
    noControl.nrpn = 16383;
    for (auto* p : { a.get(), b.get() })
    {
        // The first target is the main one and the other three form the fan, hence the size of 3
        // below.
        p->setTargets (0, { on (1, 5), on (1, 6), on (1, 7), noControl }, false);
        plainCc (*p, 1, 7);
        // plainCc goes through writeTargets, which does not re-check, so hasDeskSlots is brought
        // up to date by hand.
        p->recheckDeskSlots();
        ASSERT_EQ (p->getFanSize (0), 3);
        ASSERT_TRUE (p->hasDeskSlots());
    }

    a->setDeskChannel (2);
    b->runTimerTick();

    for (auto* p : { a.get(), b.get() })
    {
        const auto moved = on (2, 5);
        EXPECT_EQ ((int) p->rawValue (0, vlm::Field::ch), moved.channel);
        EXPECT_EQ ((int) p->rawValue (0, vlm::Field::nrpn), moved.nrpn);
        const auto fan = p->getFan (0);
        // Three entries have become two: inputs 6 and 7 moved to channel 2 in their old order, and
        // the entry that is no console control was dropped.
        ASSERT_EQ (fan.count, 2);
        EXPECT_EQ (fan.targets[0].second, on (2, 6).nrpn);
        EXPECT_EQ (fan.targets[1].second, on (2, 7).nrpn);
        EXPECT_EQ ((int) p->rawValue (1, vlm::Field::ch), 1); // a plain CC stays
        // The new message still reads back as the fader of input 5: the number changed but the
        // control did not.
        EXPECT_EQ (p->getDeskPick (0), fader (5));
        EXPECT_TRUE (p->hasDeskSlots());
    }
}

TEST_F (ConsoleChoice, TheTimerRechecksConsoleSlotsWhenTargetsChange)
{
    const auto& sq = deskOf ("ah-sq");
    a->setDesk (deskIndexOf ("ah-sq"));
    EXPECT_FALSE (a->hasDeskSlots());

    const auto target = vlm::desks::targetOf (sq, 1, pickByName (sq, "Inputs", 3, "Mute"));
    a->writeTargets (2, { target }, false); // writes do not re-check by themselves
    EXPECT_FALSE (a->hasDeskSlots());
    a->runTimerTick();
    EXPECT_TRUE (a->hasDeskSlots());

    // Moves to the next channel and wraps around, so 1 becomes 2 and 16 becomes 1. The result is
    // always a valid channel other than the target's, and the slot no longer matches the console.
    a->setParam (2, vlm::Field::ch, (float) (target.channel % 16 + 1));
    a->runTimerTick();
    EXPECT_FALSE (a->hasDeskSlots());

    // Only main targets count: a console control in a fan does not.
    plainCc (*a, 2, 7);
    a->setTargets (2, { { (uint8_t) vlm::SlotMessage::cc, 1, 7, 0 }, target }, false);
    EXPECT_FALSE (a->hasDeskSlots());
}

// The timer reads the slot-target hash without the state mutex while the host may follow the
// concert from another thread (a state call): the hash must be safe to read there.
TEST_F (ConsoleChoice, FollowingOnAnotherThreadWhileTheTimerTicks)
{
    a->setDesk (deskIndexOf ("ah-sq"));
    std::atomic<bool> done { false };

    std::thread host (
        [&]
        {
            for (int i = 0; i < 200; ++i)
            {
                a->followConcertDesk();
                a->recheckDeskSlots();
            }
            done = true;
        });

    // Runs as long as the other thread does, and at least 50 times in case that thread finishes
    // early.
    for (int i = 0; ! done.load() || i < 50; ++i)
    {
        // Goes round the slots 0 to 15 and the values 0 to 127, so there are changed targets for
        // the ticks to look at.
        a->setParam (i % 16, vlm::Field::cc, (float) (i % 128));
        a->runTimerTick();
    }

    host.join();
    // One more tick with the other thread gone, so the check below sees a settled state.
    a->runTimerTick();
    EXPECT_EQ (a->getDeskIndex(), deskIndexOf ("ah-sq"));
}

// A restore may run off the message thread and offer its console while the editor of another copy
// changes the concert's port: the offered console is kept, whichever lands first.
TEST_F (ConsoleChoice, AnOfferRacingAPortChangeIsKept)
{
    constexpr int kRounds = 4000;
    // Resets the choice under its lock but leaves the revision alone, as no copy has to follow
    // this.
    const auto clear = []
    {
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        vlm::concert::deskChoice = {};
    };
    // Gives "Desk 0" and "Desk 1" in turn, so neighbouring rounds use different names.
    const auto portOf = [] (int round) { return "Desk " + juce::String (round % 2); };

    clear();
    // The first two functions race in each round and the third judges the outcome. If a port
    // change read the choice, and wrote it back after the offer had landed in between, the console
    // would be lost.
    const int failures = vlm::test::interleave (
        kRounds,
        256,
        [&] (int round) { a->setDeskPort (portOf (round), 0); },
        [&] (int) { vlm::concert::offerDesk ({ "qu16", 3, "", 0 }); },
        [&] (int)
        {
            // The choice is copied before clearing. Clearing is needed because an offer is taken
            // only while the concert has no console; without it, later rounds would prove nothing.
            const auto choice = concert();
            clear();
            return choice.desk == "qu16";
        });

    EXPECT_EQ (failures, 0) << "rounds in " << kRounds << " that lost the offered console";
}

} // namespace
