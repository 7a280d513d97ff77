/*
 * Drives an UpdateChecker through a harness that supplies its clock, job queue, replies and store,
 * so that time and answers are plain test data. A test moves h.clock and calls tick() for an
 * automatic check, or calls checkNow() for a manual one; either may queue a job in h.jobs.
 * h.runJobs() then runs the job, which takes its answer from h.replies, so the reply has to be
 * pushed first. Results are read from status(), newer() and the store, while h.told counts the
 * calls the harness receives as a listener.
 */
#include "support/ChildRun.h"
#include "updates/CheckerHarness.h"

#include <gtest/gtest.h>

using namespace fwk::updates;
using Status = UpdateChecker::Status;

namespace
{
// Both are in seconds, the unit of h.clock and of the stored next check.
constexpr int64_t hour = 3600;
constexpr int64_t day = 86400;
} // namespace

TEST (UpdateChecker, FirstAutomaticCheckComesAMinuteAfterCreation)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    EXPECT_EQ (checker->status(), Status::idle);

    // The limit is inclusive: a tick 59 s after creation does nothing, and one at exactly 60 s
    // starts the request.
    h.clock += 59;
    checker->tick();
    EXPECT_TRUE (h.jobs.empty());
    EXPECT_FALSE (checker->isChecking());

    h.clock += 1;
    checker->tick();
    EXPECT_EQ (h.jobs.size(), 1u);
    EXPECT_TRUE (checker->isChecking());
    EXPECT_EQ (checker->status(), Status::idle); // an automatic request shows nothing
}

TEST (UpdateChecker, NextCheckIsAnHourAfterAFailureAndADayAfterASuccess)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    h.clock += 60;

    h.replies.push_back ({ 404, "missing" });
    checker->tick();
    h.runJobs();
    // The clock stands still between tick() and runJobs(), so the retry is exactly 3600 s after
    // the failure.
    EXPECT_EQ (h.store.getNextCheck(), h.clock + hour);
    EXPECT_EQ (checker->status(), Status::idle); // automatic failures are not reported
    EXPECT_EQ (h.told, 0);

    // One second short of the hour, then exactly on it, to pin down the comparison with the stored
    // time.
    h.clock += hour - 1;
    checker->tick();
    EXPECT_TRUE (h.jobs.empty());
    h.clock += 1;
    h.replies.push_back (h.release ("2.2.0", 5));
    checker->tick();
    ASSERT_EQ (h.jobs.size(), 1u);
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::newerAvailable);
    // This one call covers the whole test so far: starting two automatic requests and failing one
    // told nobody, only the release that was found did.
    EXPECT_EQ (h.told, 1);
    EXPECT_EQ (h.store.getNextCheck(), h.clock + day);
    EXPECT_EQ (h.store.getSequence(), 5);
    EXPECT_EQ (checker->lastSuccess(), h.clock);
    ASSERT_TRUE (checker->newer());
    EXPECT_EQ (checker->newer()->version, (Version { 2, 2, 0 }));
    // The store holds the reply body as received, not just the version, because its signature has
    // to be checked again at the next creation.
    EXPECT_EQ (h.store.getNewer(), h.release ("2.2.0", 5).body);

    h.clock += day - 1;
    checker->tick();
    EXPECT_TRUE (h.jobs.empty());
    h.clock += 1;
    checker->tick();
    EXPECT_EQ (h.jobs.size(), 1u);
}

TEST (UpdateChecker, AFarFutureNextCheckCountsAsDue)
{
    struct Case
    {
        int64_t ahead;
        bool due;
    };
    // A day is the longest delay a check sets, so anything further ahead is not believed. With
    // 86400 s ahead the tick waits, with 86401 s it starts a request, and a time 5 s in the past
    // is simply due.
    for (const auto& c : { Case { day, false }, Case { day + 1, true }, Case { 2 * day, true }, Case { -5, true } })
    {
        vlm::test::CheckerHarness h;
        const auto checker = h.make();
        // Goes past the first minute after creation, so that only the stored time decides whether
        // a request starts.
        h.clock += 120;
        // Set after the checker was made: the tick has to read the schedule from the store, not
        // from a copy taken at creation.
        h.store.setNextCheck (h.clock + c.ahead);
        checker->tick();
        EXPECT_EQ (! h.jobs.empty(), c.due) << c.ahead;
    }
}

TEST (UpdateChecker, ManualChecksReportFailuresAndAutomaticOnesDoNot)
{
    struct Case
    {
        fwk::updates::Reply reply;
        Status manual;
    };
    // Used only to sign releases. The checkers made in the loop belong to other harnesses and
    // still accept them, so the harnesses must agree on the key.
    vlm::test::CheckerHarness keys;
    // Code 0 stands for no answer at all and gives unreachable; an answer that cannot be used
    // gives unreadable, whether the code is 404 or the body lacks its members. The releases are
    // compared with the running version 2.1.0: equal and lower are up to date, and 2.1.1 is newer.
    const Case cases[] = {
        { { 0, {} }, Status::unreachable },
        { { 404, "no" }, Status::unreadable },
        { { 200, "{\"format\": 1}" }, Status::unreadable },
        { keys.release ("2.1.0", 1), Status::upToDate },
        { keys.release ("2.0.5", 1), Status::upToDate },
        { keys.release ("2.1.1", 1), Status::newerAvailable },
    };
    for (const auto& c : cases)
    {
        vlm::test::CheckerHarness h;
        const auto checker = h.make();
        h.replies.push_back (c.reply);
        checker->checkNow();
        // A manual check tells listeners twice, once on entering checking and once with the
        // outcome.
        EXPECT_EQ (checker->status(), Status::checking);
        EXPECT_EQ (h.told, 1);
        h.runJobs();
        EXPECT_EQ (checker->status(), c.manual) << c.reply.body;
        EXPECT_EQ (h.told, 2);
        EXPECT_FALSE (checker->isChecking());
    }
}

TEST (UpdateChecker, AnAutomaticRequestRunningWhenTheUserChecksReportsAsManual)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    h.clock += 60;
    checker->tick();
    ASSERT_EQ (h.jobs.size(), 1u);
    EXPECT_TRUE (checker->isChecking());

    checker->checkNow(); // no second request: the running one finishes as a manual one
    checker->checkNow();
    EXPECT_EQ (h.jobs.size(), 1u);
    EXPECT_EQ (checker->status(), Status::checking);

    // A request that was still automatic would leave the status idle after this failure, so
    // unreadable shows that checkNow() took it over.
    h.replies.push_back ({ 500, "busy" });
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::unreadable);
    EXPECT_EQ (h.store.getNextCheck(), h.clock + hour);
}

TEST (UpdateChecker, OlderSequenceIsRefusedAndNeverLowersTheStoredOne)
{
    vlm::test::CheckerHarness h;
    h.store.setSequence (10);
    const auto checker = h.make();

    // Properly signed and newer than the running version, so only its sequence, 9 against the
    // stored 10, can make it fail. It counts as a failure in full: nothing is offered, and the
    // retry comes after an hour instead of a day.
    h.replies.push_back (h.release ("2.3.0", 9));
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::unreadable);
    EXPECT_FALSE (checker->newer());
    EXPECT_EQ (h.store.getSequence(), 10);
    EXPECT_EQ (h.store.getNextCheck(), h.clock + hour);

    h.replies.push_back (h.release ("2.3.0", 10)); // the same sequence again is fine
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::newerAvailable);
    EXPECT_EQ (h.store.getSequence(), 10);
}

TEST (UpdateChecker, UpToDateDropsTheOfferedRelease)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    h.replies.push_back (h.release ("2.2.0", 3));
    checker->checkNow();
    h.runJobs();
    ASSERT_TRUE (checker->newer());

    // Names the running version under a higher sequence, 4 after 3. It is accepted, so it
    // withdraws the 2.2.0 offered before, from the checker and from the store.
    h.replies.push_back (h.release ("2.1.0", 4));
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::upToDate);
    EXPECT_FALSE (checker->newer());
    EXPECT_EQ (h.store.getNewer(), "");
    EXPECT_EQ (h.store.getSequence(), 4);
    EXPECT_EQ (h.store.getNextCheck(), h.clock + day);

    // A later failure keeps what was known and only moves the schedule.
    h.replies.push_back ({ 0, {} });
    // Sequence 4 must survive this failure, or a manifest with sequence 3 would be accepted again.
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::unreachable);
    EXPECT_EQ (h.store.getSequence(), 4);
}

TEST (UpdateChecker, AStaleReplyIsDroppedByItsId)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    checker->checkNow();
    ASSERT_EQ (h.jobs.size(), 1u);

    // The request hangs; a tick more than 60 s after its start abandons it.
    h.clock += 60;
    // The request was started at 0 s, and the limit is exclusive: it survives the tick at 60 s and
    // is given up at 61 s.
    checker->tick();
    EXPECT_TRUE (checker->isChecking());
    h.clock += 1;
    checker->tick();
    EXPECT_FALSE (checker->isChecking());
    EXPECT_EQ (checker->status(), Status::unreachable);
    EXPECT_EQ (h.store.getNextCheck(), h.clock + hour);
    // Kept so that the late answer can be shown to cause no further listener call.
    const auto told = h.told;

    // The abandoned job finally gets its answer: it was cancelled, so it posts nothing.
    h.replies.push_back (h.release ("2.2.0", 8));
    // Giving up did not take the job out of the queue. Running it here also empties the queue,
    // which the count of one further down depends on.
    h.runJobs();
    EXPECT_EQ (checker->status(), Status::unreachable);
    EXPECT_EQ (h.told, told);

    // A reply carrying an old id changes nothing either.
    checker->checkNow();
    ASSERT_EQ (h.jobs.size(), 1u);
    // The release itself is valid, so the id is the only ground for refusing it. Had it been
    // accepted, the stored sequence would be 8 instead of 0.
    checker->finish (1, h.release ("2.2.0", 8));
    EXPECT_TRUE (checker->isChecking());
    EXPECT_EQ (checker->status(), Status::checking);
    EXPECT_EQ (h.store.getSequence(), 0);
}

TEST (UpdateChecker, ARequestStartedShortlyBeforeATickSurvivesIt)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    checker->checkNow();
    // Age is measured from the start of the request, not in ticks: at the first tick it is 30 s
    // old and stays, at the second it is 90 s old and is dropped.
    h.clock += 30;
    checker->tick();
    EXPECT_TRUE (checker->isChecking());
    h.clock += 60;
    checker->tick();
    EXPECT_FALSE (checker->isChecking());
    EXPECT_EQ (checker->status(), Status::unreachable);
}

TEST (UpdateChecker, AJobThatCannotBeSpawnedFailsAtOnce)
{
    vlm::test::CheckerHarness h;
    // With no job to wait for, checkNow() itself has to end the check, so the result is there
    // without runJobs().
    h.spawnWorks = false;
    const auto checker = h.make();
    checker->checkNow();
    EXPECT_FALSE (checker->isChecking());
    EXPECT_EQ (checker->status(), Status::unreachable);
}

TEST (UpdateChecker, AutomaticOffStartsNothingButManualChecksStillMoveTheSchedule)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    checker->setAutomatic (false);
    // Switching tells listeners once and reaches the store at once, without waiting for a tick.
    EXPECT_EQ (h.told, 1);
    EXPECT_FALSE (checker->isAutomatic());
    EXPECT_FALSE (h.store.getAutomatic());

    // Far beyond the first check's due time, so only the switch can be holding the request back.
    h.clock += 2 * day;
    checker->tick();
    EXPECT_TRUE (h.jobs.empty());

    h.replies.push_back ({ 404, {} });
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (h.store.getNextCheck(), h.clock + hour);
}

TEST (UpdateChecker, AStoredNewerReleaseIsVerifiedAgainAtCreation)
{
    vlm::test::CheckerHarness signer;
    const auto newer = signer.release ("2.2.0", 6).body;
    struct Case
    {
        juce::String stored;
        Version current;
        int64_t sequence;
        bool kept;
    };
    // The stored release has sequence 6, so a stored sequence of 6 or 0 keeps it and 7 rejects it.
    // The row with the extra letter changes the signed text, so the signature no longer fits.
    const Case cases[] = {
        { newer, { 2, 1, 0 }, 6, true },
        { newer, { 2, 1, 0 }, 0, true },
        { newer, { 2, 2, 0 }, 0, false }, // installed meanwhile
        { newer, { 2, 1, 0 }, 7, false }, // a later manifest was seen
        { newer.replace ("\"manifest\": \"", "\"manifest\": \"A"), { 2, 1, 0 }, 0, false },
        { "garbage", { 2, 1, 0 }, 0, false },
    };
    for (const auto& c : cases)
    {
        vlm::test::CheckerHarness h;
        // Version, release and sequence must be in place before make(), because the stored release
        // is judged during creation.
        h.config.current = c.current;
        h.store.setNewer (c.stored);
        h.store.setSequence (c.sequence);
        const auto checker = h.make();
        EXPECT_EQ (checker->status(), c.kept ? Status::newerAvailable : Status::idle);
        EXPECT_EQ ((bool) checker->newer(), c.kept);
        // A rejected release is also erased, so the next start does not meet it again.
        EXPECT_EQ (h.store.getNewer(), c.kept ? c.stored : juce::String());
        EXPECT_EQ (h.told, 0);
    }
}

TEST (UpdateChecker, AStoredNewerTextThatOnceCrashedEveryStartIsCleared)
{
    // Whoever answered the update address once could store this, and it was parsed again at
    // every start: an overlong "[" that the framework's parser reads as nesting.
    std::string bytes = "{\"format\":";
    for (int i = 0; i < 65000; ++i)
        bytes += "\xc1\x9b";
    const auto stored = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    // Runs in a child process, so that a crash in the parser fails this test and does not end the
    // whole test run.
    const auto end = vlm::test::runInChild (
        [&]
        {
            vlm::test::CheckerHarness h;
            h.store.setNewer (stored);
            const auto checker = h.make();
            if (checker->newer() || h.store.getNewer().isNotEmpty())
                ::_exit (3);
        });
    EXPECT_TRUE (end.finished) << end.describe();
}

TEST (UpdateChecker, AnAllZeroKeyMakesEverythingUnavailable)
{
    vlm::test::CheckerHarness h;
    h.config.publicKey = {};
    int storeCalls = 0;
    // Counts each access. Its answers, automatic on and next check 0, would make a check due, so a
    // checker that consulted it would also show up in h.jobs.
    UpdateChecker::Store counting;
    counting.getAutomatic = [&]
    {
        ++storeCalls;
        return true;
    };
    counting.setAutomatic = [&] (bool) { ++storeCalls; };
    counting.getNextCheck = [&]
    {
        ++storeCalls;
        return (int64_t) 0;
    };
    counting.setNextCheck = [&] (int64_t) { ++storeCalls; };
    counting.getNewer = [&]
    {
        ++storeCalls;
        return juce::String ("x");
    };
    counting.setNewer = [&] (const juce::String&) { ++storeCalls; };
    counting.getSequence = [&]
    {
        ++storeCalls;
        return (int64_t) 0;
    };
    counting.setSequence = [&] (int64_t) { ++storeCalls; };
    h.store = counting;

    auto env = h.env();
    // Asks for a real tick interval, so that the check for a stopped timer below means something.
    env.tickMs = 60000;
    const auto checker = UpdateChecker::create (h.config, h.store, env);
    // Built directly and not through h.make(), to pass the altered environment; the listener is
    // therefore added and removed by hand.
    checker->addListener (&h);
    EXPECT_FALSE (checker->isAvailable());
    EXPECT_EQ (checker->status(), Status::unavailable);
    EXPECT_FALSE (checker->isTimerRunning());

    checker->checkNow();
    // The user's request is still answered with a notification, although no job starts.
    EXPECT_EQ (h.told, 1);
    h.clock += 2 * day;
    checker->tick();
    EXPECT_EQ (checker->status(), Status::unavailable);
    EXPECT_TRUE (h.jobs.empty());
    EXPECT_EQ (storeCalls, 0);
    checker->removeListener (&h);
}

TEST (UpdateChecker, NoListenerIsToldAfterItLeft)
{
    vlm::test::CheckerHarness h;
    const auto checker = h.make();
    checker->removeListener (&h);
    // A manual check normally tells listeners twice, so a count of 0 shows that the removal took
    // effect.
    checker->checkNow();
    h.runJobs();
    EXPECT_EQ (h.told, 0);
}
