/*
 * Checks what plugin copies living in one process share, and what happens to it as they close: the
 * list of copies, the watchers, the update service, the report sender, once-only log lines and the
 * concert choice. Copies come from makeCopy() and are closed by resetting their pointer, since
 * much of what is tested happens during closing. Some tests close copies on worker threads while
 * the test's own thread runs messages through runUntil() or pump(). Watchers and the hand-off hook
 * are registered on the class, not on a copy, so a test has to withdraw them before it returns.
 */
#include "model/VlmLog.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"
#include "support/TestSupport.h"
#include "updates/ReportSender.h"
#include "updates/UpdateService.h"

#include <chrono>

#include <gtest/gtest.h>

#include <thread>

namespace
{
using vlm::test::makeCopy;

// Records who closed and which copies were still listed at that moment, then runs an optional
// reaction. A test must keep it alive for as long as it is registered, because registration takes
// its address.
struct RecordingWatcher : VlmProcessor::CopyWatcher
{
    // Addresses for comparison only: the copy behind each one is gone once its closing finishes.
    std::vector<VlmProcessor*> told;
    std::vector<std::vector<VlmProcessor*>> copiesSeen;
    std::function<void (VlmProcessor&)> onGoing;

    void copyGoing (VlmProcessor& closing) override
    {
        told.push_back (&closing);
        // The list is captured during the call, so a test can later tell whether the closing copy
        // had already left it.
        copiesSeen.push_back (VlmProcessor::everyCopy());
        // The reaction runs after the recording, so one that changes the watcher list cannot alter
        // what was noted. An unset function is skipped, as calling it would throw.
        if (onGoing)
            onGoing (closing);
    }
};

/** Counts the host notifications a copy sends. */
struct HostDisplay : juce::AudioProcessorListener
{
    int changes = 0;
    juce::AudioProcessorListener::ChangeDetails last;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++changes;
        last = details;
    }
};

// Counts lines whose whole tail is the message: the two leading spaces keep a longer message that
// merely ends in the same words from matching.
int countLines (const juce::String& text, const juce::String& message)
{
    int n = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.endsWith ("  " + message))
            ++n;
    return n;
}

// The folders are a fixture member, so each test gets its own set, and copies held in a test's
// local variables close before the folders go.
class Copies : public ::testing::Test
{
protected:
    vlm::test::ScopedUserFolders folders;
};
} // namespace

TEST_F (Copies, TwoCopiesSeeEachOtherInRegistrationOrder)
{
    auto a = makeCopy();
    auto b = makeCopy();
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (VlmProcessor::everyCopy(), (std::vector<VlmProcessor*> { a.get(), b.get() }));
    // Closing the older copy first shows that removal keeps the remaining entry, not just that the
    // newest one is dropped.
    a.reset();
    EXPECT_EQ (VlmProcessor::everyCopy(), std::vector<VlmProcessor*> { b.get() });
    b.reset();
    EXPECT_TRUE (VlmProcessor::everyCopy().empty());
}

TEST_F (Copies, TheFirstCopyOfTheProcessWritesTheLoadLineAndLaterCopiesDoNot)
{
    auto a = makeCopy();
    auto b = makeCopy();
    const auto log = vlm::log::file().loadFileAsString();
    EXPECT_EQ (log.length() > 0, true);
    int loads = 0;
    for (const auto& line : juce::StringArray::fromLines (log))
        if (line.contains ("  Velmora 2.1.0 loaded: "))
            ++loads;
    EXPECT_EQ (loads, 1);
}

TEST_F (Copies, TheFrameAnswersTheHostAsAMidiEffect)
{
    auto p = makeCopy();
    EXPECT_EQ (p->getName(), "Velmora");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_TRUE (p->producesMidi());
    EXPECT_TRUE (p->isMidiEffect());
    EXPECT_TRUE (p->hasEditor());
    EXPECT_EQ (p->getBusCount (true), 0);
    EXPECT_EQ (p->getBusCount (false), 0);
    EXPECT_EQ (p->getNumPrograms(), 1);
    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_EQ (p->getProgramName (0), "");
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p->getParameters().size(), 4098);
}

// Slot 0 holds token 1 and slot 255 holds token 256, so no slot starts with token 0. Slots beyond
// the starting count of 16 have their tokens too.
TEST_F (Copies, SlotsStartWithTokensOneTo256InOrder)
{
    auto a = makeCopy();
    for (int slot = 0; slot < 256; ++slot)
        ASSERT_EQ (a->getSlotToken (slot), (uint32_t) slot + 1);
    EXPECT_EQ (a->getSlotCount(), 16);
}

TEST_F (Copies, EveryWatcherIsToldOnceAndNoLongerSeesTheClosingCopy)
{
    auto a = makeCopy();
    auto b = makeCopy();
    RecordingWatcher first, second, late;
    VlmProcessor::watchCopies (&first);
    VlmProcessor::watchCopies (&first); // listed once
    VlmProcessor::watchCopies (&second);

    // The first watcher withdraws the second one and registers a new one while being told:
    // the withdrawn one is not told, the new one is.
    first.onGoing = [&] (VlmProcessor&)
    {
        VlmProcessor::unwatchCopies (&second);
        VlmProcessor::watchCopies (&late);
    };

    a.reset();
    ASSERT_EQ (first.told.size(), 1u);
    EXPECT_TRUE (second.told.empty());
    ASSERT_EQ (late.told.size(), 1u);
    // Only b is listed while a is closing, so a copy leaves the list before its watchers are told.
    EXPECT_EQ (first.copiesSeen[0], std::vector<VlmProcessor*> { b.get() });

    VlmProcessor::unwatchCopies (&first);
    VlmProcessor::unwatchCopies (&late);
    // Closing b with nobody registered must leave the count at 1. The second watcher needs no
    // withdrawal here, as the reaction already removed it.
    b.reset();
    EXPECT_EQ (first.told.size(), 1u);
}

TEST_F (Copies, AWatcherThatWithdrawsItselfDoesNotStopTheOthers)
{
    auto a = makeCopy();
    RecordingWatcher leaving, staying;
    // Registered first, this watcher removes itself while the list is being worked through. If
    // that shifted the next entry out of reach, the staying watcher would be told 0 times.
    leaving.onGoing = [&] (VlmProcessor&) { VlmProcessor::unwatchCopies (&leaving); };
    VlmProcessor::watchCopies (&leaving);
    VlmProcessor::watchCopies (&staying);
    a.reset();
    EXPECT_EQ (leaving.told.size(), 1u);
    EXPECT_EQ (staying.told.size(), 1u);
    VlmProcessor::unwatchCopies (&staying);
}

TEST_F (Copies, ClosingOffTheMessageThreadTellsWatchersOnceAndLogsOncePerProcess)
{
    RecordingWatcher watcher;
    VlmProcessor::watchCopies (&watcher);

    std::vector<std::unique_ptr<VlmProcessor>> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back (makeCopy());
    // The owning pointers are emptied by the worker, so the addresses are kept here to compare
    // against afterwards.
    std::vector<VlmProcessor*> raw;
    for (auto& c : copies)
        raw.push_back (c.get());

    std::atomic<bool> done { false };
    std::thread worker ([&]
    {
        for (auto& c : copies)
            c.reset();
        done = true;
    });
    // Messages keep running while the worker closes the copies, so a closing that hands work to
    // this thread is not left waiting on a blocked join.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return done.load(); }, 20000));
    worker.join();

    // Comparing whole lists checks both the order and that each of the three copies was reported
    // exactly once.
    EXPECT_EQ (watcher.told, raw);
    VlmProcessor::unwatchCopies (&watcher);
    EXPECT_EQ (countLines (vlm::log::file().loadFileAsString(), "a copy closed off the main thread"), 1);
}

TEST_F (Copies, CopiesClosingOnWorkersWhileTheTimerRunsLeaveNoTickBehind)
{
    // Copies close on worker threads while the message loop runs their 4 Hz timers; a tick
    // that reached a closed copy would be a use after free, which the sanitised build reports.
    for (int round = 0; round < 4; ++round)
    {
        std::vector<std::unique_ptr<VlmProcessor>> copies;
        for (int i = 0; i < 4; ++i)
            copies.push_back (makeCopy());
        // A 4 Hz timer fires every 250 ms, so 260 ms gives each copy's timer time to come due
        // before the closing starts.
        vlm::test::pump (260);

        std::atomic<int> closed { 0 };
        std::vector<std::thread> workers;
        // Each worker takes ownership of its copy, so the destructor runs on that thread. The
        // lambda is mutable because reset() changes the captured pointer.
        for (auto& c : copies)
            workers.emplace_back ([&closed, copy = std::move (c)]() mutable
            {
                copy.reset();
                // Counted only after reset() returns, so a total of 4 means that every destructor
                // has finished.
                ++closed;
            });
        ASSERT_TRUE (vlm::test::runUntil ([&] { return closed.load() == 4; }, 20000));
        for (auto& w : workers)
            w.join();
        // Longer than one 250 ms timer period, so a tick left over from a closed copy would come
        // due within this round.
        vlm::test::pump (300);
    }
    EXPECT_TRUE (VlmProcessor::everyCopy().empty());
}

TEST_F (Copies, TheUpdateServiceIsSharedAndClosesWithTheLastCopy)
{
    {
        auto a = makeCopy();
        auto b = makeCopy();
        EXPECT_EQ (a->updateService(), b->updateService());
        EXPECT_EQ (fwk::update_ui::Service::liveCount(), 1);
    }
    EXPECT_EQ (fwk::update_ui::Service::liveCount(), 0);

    // Closed on a worker, the last release is handed to the message thread.
    auto c = makeCopy();
    // Joining at once keeps this thread from running messages, so the posted release is still
    // pending and the count stays 1 until runUntil() lets it through.
    std::thread ([&] { c.reset(); }).join();
    EXPECT_EQ (fwk::update_ui::Service::liveCount(), 1);
    EXPECT_TRUE (vlm::test::runUntil ([] { return fwk::update_ui::Service::liveCount() == 0; }));
}

TEST_F (Copies, EveryCopyHoldsTheOneReportSenderWhichClosesWithTheLastCopy)
{
    // A weak pointer observes the sender without keeping it alive; a shared one held here would
    // stop it from ever expiring.
    std::weak_ptr<vlm::ReportSender> sender;
    {
        auto a = makeCopy();
        auto b = makeCopy();
        ASSERT_NE (a->reportSender(), nullptr);
        EXPECT_EQ (a->reportSender(), b->reportSender());
        EXPECT_EQ (a->reportSender(), vlm::reports::shared());
        sender = a->reportSender();
    }
    EXPECT_TRUE (sender.expired());

    auto c = makeCopy();
    sender = c->reportSender();
    std::thread ([&] { c.reset(); }).join();
    // Unlike the update service, the sender is gone as soon as the worker is joined, with no
    // messages run in between.
    EXPECT_TRUE (sender.expired());
}

TEST_F (Copies, AClosingThreadDelayedAfterTheHandOffKeepsNoReferenceToTheService)
{
    // The closing thread waits after posting the release until the message thread has run it. If
    // it kept a reference of its own, the service would outlive that wait and close on it.
    static std::atomic<bool> closedWhileWaiting;
    // The flag is static because the hook's lambda captures nothing, so it keeps its value if the
    // test is repeated in one process and has to be cleared first.
    closedWhileWaiting = false;
    VlmProcessor::afterServiceHandOff = []
    {
        // The 2 second limit turns a kept reference into a failed expectation instead of a hang.
        // It also ends well before the 10 seconds the test waits for the worker.
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 2000.0;
        while (fwk::update_ui::Service::liveCount() != 0 && juce::Time::getMillisecondCounterHiRes() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        closedWhileWaiting = fwk::update_ui::Service::liveCount() == 0;
    };

    auto c = makeCopy();
    std::atomic<bool> done { false };
    std::thread worker (
        [&]
        {
            c.reset();
            done = true;
        });
    EXPECT_TRUE (vlm::test::runUntil ([&] { return done.load(); }, 10000));
    worker.join();
    // Cleared once the worker has been joined, so copies closed by later tests do not run this
    // wait.
    VlmProcessor::afterServiceHandOff = nullptr;

    EXPECT_TRUE (closedWhileWaiting.load());
    EXPECT_EQ (fwk::update_ui::Service::liveCount(), 0);
}

//==============================================================================
TEST_F (Copies, TrackNamesAreTrimmedCutAndLoggedOncePerProcess)
{
    auto a = makeCopy();
    auto b = makeCopy();
    EXPECT_FALSE (a->hostHasNamedStrip());

    juce::AudioProcessor::TrackProperties props;
    // 254 characters in all: trimming the spaces leaves 250, and the cut leaves 200.
    props.name = "  " + juce::String::repeatedString ("x", 250) + "  ";
    a->updateTrackProperties (props);
    EXPECT_EQ (a->getPlaceName(), juce::String::repeatedString ("x", 200));
    EXPECT_TRUE (a->hostHasNamedStrip());
    // A name from the host does not mark the copy's state as changed, whereas a name given by the
    // user does.
    EXPECT_FALSE (a->isStateChanged());

    // A blank name from the host is ignored, so the earlier 200 characters stay.
    props.name = "   ";
    a->updateTrackProperties (props);
    EXPECT_EQ (a->getPlaceName().length(), 200);

    props.name = juce::String::fromUTF8 ("Keys · Pad");
    b->updateTrackProperties (props);
    EXPECT_EQ (b->getPlaceName(), juce::String::fromUTF8 ("Keys · Pad"));

    EXPECT_EQ (countLines (vlm::log::file().loadFileAsString(), "the host named a copy's strip"), 1);
}

TEST_F (Copies, TheCopyNamePrefersTheGivenNameThenThePlaceName)
{
    auto a = makeCopy();
    EXPECT_EQ (a->getCopyName(), "");

    juce::AudioProcessor::TrackProperties props;
    props.name = "Strip 4";
    a->updateTrackProperties (props);
    EXPECT_EQ (a->getCopyName(), "Strip 4");

    a->setGivenName ("  " + juce::String::repeatedString ("g", 50));
    EXPECT_EQ (a->getGivenName(), juce::String::repeatedString ("g", 40));
    EXPECT_EQ (a->getCopyName(), juce::String::repeatedString ("g", 40));
    EXPECT_TRUE (a->userHasNamedCopy());
    EXPECT_TRUE (a->isStateChanged());

    // A blank given name clears the old one, and the copy name falls back to the host's strip
    // name.
    a->setGivenName ("   ");
    EXPECT_EQ (a->getGivenName(), "");
    EXPECT_EQ (a->getCopyName(), "Strip 4");
}

TEST_F (Copies, FlushTellsTheHostOncePerChangeAndNeverWhileClosing)
{
    auto a = makeCopy();
    HostDisplay host;
    // The listener is never removed, so the copy has to close before this object leaves scope; the
    // reset further down sees to that.
    a->addListener (&host);

    a->flushStateChanged();
    EXPECT_EQ (host.changes, 0);

    a->setGivenName ("Lead");
    a->flushStateChanged();
    ASSERT_EQ (host.changes, 1);
    EXPECT_TRUE (host.last.programChanged);
    EXPECT_TRUE (host.last.nonParameterStateChanged);
    EXPECT_FALSE (host.last.latencyChanged);
    EXPECT_FALSE (host.last.parameterInfoChanged);

    a->flushStateChanged();
    EXPECT_EQ (host.changes, 1);

    // A watcher that flushes while the copy closes must not reach the host.
    RecordingWatcher watcher;
    watcher.onGoing = [] (VlmProcessor& closing) { closing.flushStateChanged(); };
    VlmProcessor::watchCopies (&watcher);
    // Leaves a change pending, so the flush during closing has something to report. Without it the
    // count would stay at 1 whether or not closing blocks the call.
    a->setGivenName ("Bass");
    a.reset();
    EXPECT_EQ (host.changes, 1);
    VlmProcessor::unwatchCopies (&watcher);
}

//==============================================================================
TEST_F (Copies, TheSlotTargetHashFollowsOnlyTargetFields)
{
    auto a = makeCopy();
    const auto base = a->hashSlotTargets();

    struct Case { vlm::Field field; bool moves; };
    const Case cases[] = {
        { vlm::Field::msg, true }, { vlm::Field::cc, true }, { vlm::Field::nrpn, true }, { vlm::Field::ch, true },
        { vlm::Field::on, false }, { vlm::Field::start, false }, { vlm::Field::len, false }, { vlm::Field::grid, false },
    };
    for (const auto& c : cases)
    {
        auto* param = a->slotParameter (3, c.field);
        const auto old = param->getValue();
        // Picks a value at least 0.4 away from the old one: 0.6 becomes 0.1 and 0.5 becomes 0.9.
        // The parameter therefore really moves, whatever its default.
        param->setValueNotifyingHost (old > 0.5f ? 0.1f : 0.9f);
        EXPECT_EQ (a->hashSlotTargets() != base, c.moves) << vlm::kFieldIds[(size_t) c.field];
        // Restoring the value brings the hash back to the base, so each case is judged alone and
        // the hash is shown to depend on values, not on the number of edits.
        param->setValueNotifyingHost (old);
        EXPECT_EQ (a->hashSlotTargets(), base);
    }

    // Slots past the slot count do not count.
    a->slotParameter (200, vlm::Field::msg)->setValueNotifyingHost (1.0f);
    EXPECT_EQ (a->hashSlotTargets(), base);
}

TEST_F (Copies, TheLastCopyToLeaveResetsTheConcertChoice)
{
    auto a = makeCopy();
    {
        // The inner braces release the lock before any copy is made or closed.
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        vlm::concert::deskChoice = { "qu16", 3, "Qu-16 MIDI", 77 };
    }
    const auto revision = vlm::concert::deskRevision.load();
    auto b = makeCopy();
    // With a still open, b's leaving must change neither the choice nor the revision.
    b.reset();
    EXPECT_EQ (vlm::concert::currentChoice().desk, "qu16");
    EXPECT_EQ (vlm::concert::deskRevision.load(), revision);
    a.reset();
    EXPECT_EQ (vlm::concert::currentChoice(), vlm::concert::DeskChoice {});
    EXPECT_EQ (vlm::concert::deskRevision.load(), revision + 1);

    // Leaving a concert that already has the default choice does not raise the revision.
    makeCopy().reset();
    // This copy is the only one, so it is also the last to leave, yet the choice was already reset
    // when a closed.
    EXPECT_EQ (vlm::concert::deskRevision.load(), revision + 1);
}
