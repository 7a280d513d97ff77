/*
 * Real HTTP requests go to a server on this machine, first through fetch alone and then through a
 * whole UpdateChecker. The fetch tests fix its contract: a server's status and body are passed on
 * as they come, while no server, or a cancel, gives status 0 and an empty body. The checker tests
 * put the default environment behind the harness's config and key, so a signed reply travels from
 * the socket through the signature check to the listener and the stored file. Stalled replies hold
 * a request open while another thread cancels it or the checker is destroyed.
 */
#include "updates/Fetch.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "updates/CheckerHarness.h"

#include <gtest/gtest.h>

#include <future>

using namespace fwk::updates;
using vlm::test::LocalHttpServer;

TEST (Fetch, SendsTheUpdateHeadersAndPassesAnyStatusOn)
{
    LocalHttpServer server;
    server.serve ("/velmora/latest.json", LocalHttpServer::Reply::text (200, "{\"a\": 1}"));
    server.serve ("/gone", LocalHttpServer::Reply::text (404, "nope"));
    server.serve ("/broken", LocalHttpServer::Reply::text (500, "busy"));

    Cancel cancel;
    const auto reply = fetch (server.url ("/velmora/latest.json"), cancel, 131072);
    EXPECT_EQ (reply.status, 200);
    EXPECT_EQ (reply.body, "{\"a\": 1}");
    EXPECT_EQ (fetch (server.url ("/gone"), cancel, 131072).status, 404);
    const auto broken = fetch (server.url ("/broken"), cancel, 131072);
    EXPECT_EQ (broken.status, 500);
    EXPECT_EQ (broken.body, "busy");

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].path, "/velmora/latest.json");
    EXPECT_EQ (requests[0].headers.at ("user-agent"), "Ferrowick update check");
    EXPECT_EQ (requests[0].headers.at ("accept-language"), "en");
}

TEST (Fetch, FollowsNoRedirect)
{
    LocalHttpServer server;
    server.serve ("/velmora/latest.json", LocalHttpServer::Reply::redirect (server.url ("/elsewhere")));
    server.serve ("/elsewhere", LocalHttpServer::Reply::text (200, "followed"));

    Cancel cancel;
    const auto reply = fetch (server.url ("/velmora/latest.json"), cancel, 131072);
    EXPECT_EQ (reply.status, 302);
    EXPECT_NE (reply.body, "followed");
    // One request proves that the redirect target was not asked at all, rather than asked and its
    // answer dropped.
    ASSERT_EQ (server.requestCount(), 1u);
}

// The one extra byte lets a caller tell a body that is too long from one that just fits: 300000
// bytes come back as 131073, while 131072 come back as 131072.
TEST (Fetch, ReadsTheBodyOnlyUpToOneByteOverTheLimit)
{
    LocalHttpServer server;
    server.serve ("/long", LocalHttpServer::Reply::text (200, std::string (300000, 'x')));
    server.serve ("/exact", LocalHttpServer::Reply::text (200, std::string (131072, 'y')));
    Cancel cancel;
    EXPECT_EQ (fetch (server.url ("/long"), cancel, 131072).body.length(), 131073);
    EXPECT_EQ (fetch (server.url ("/exact"), cancel, 131072).body.length(), 131072);
}

TEST (Fetch, DripsArriveWholeAndACutBodyArrivesCut)
{
    LocalHttpServer server;
    auto drip = LocalHttpServer::Reply::text (200, std::string (200, 'd'));
    // At 16 bytes a piece the 200 bytes need 13 sends, the last of 8 bytes, so a reader that
    // stopped at the first short read would lose most of the body.
    drip.dripBytes = 16;
    drip.dripDelayMs = 10;
    server.serve ("/drip", drip);
    auto cut = LocalHttpServer::Reply::text (200, std::string (1000, 'c'));
    // The connection closes after 500, half of the body. A cut transfer is not turned into an
    // empty reply by contract here, so the test asks only that the body is shorter than the full
    // 1000.
    cut.closeAfter = 500;
    server.serve ("/cut", cut);

    Cancel cancel;
    EXPECT_EQ (fetch (server.url ("/drip"), cancel, 131072).body, juce::String (std::string (200, 'd')));
    const auto reply = fetch (server.url ("/cut"), cancel, 131072);
    EXPECT_LT (reply.body.length(), 1000);
}

TEST (Fetch, NoServerMeansNoAnswer)
{
    // The server is gone at the end of the inner block, which leaves a well-formed address that
    // nobody answers.
    std::string address;
    {
        LocalHttpServer closed;
        address = closed.url ("/velmora/latest.json");
    }
    Cancel cancel;
    const auto reply = fetch (address, cancel, 131072);
    EXPECT_EQ (reply.status, 0);
    EXPECT_TRUE (reply.body.isEmpty());
}

TEST (Fetch, AStalledReadIsClosedFromAnotherThread)
{
    LocalHttpServer server;
    auto stall = LocalHttpServer::Reply::text (200, std::string (1000, 's'));
    // Ten bytes go out before the stall, so the request has been accepted and the reader is
    // waiting for the rest of the body.
    stall.sendBeforeStall = 10;
    server.serve ("/stall", stall);

    Cancel cancel;
    auto reading = std::async (std::launch::async, [&] { return fetch (server.url ("/stall"), cancel, 131072); });
    while (server.requestCount() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    // The server counts a request before the client has necessarily begun to read the answer; the
    // pause gives the other thread time to block in the read.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    cancel.cancel();

    // The read ends because the stream was closed, long before the transfer's own time-outs.
    ASSERT_EQ (reading.wait_for (std::chrono::seconds (5)), std::future_status::ready);
    const auto reply = reading.get();
    // The ten bytes that did arrive are dropped, so a cancelled request looks the same as one that
    // got no answer.
    EXPECT_EQ (reply.status, 0);
    EXPECT_TRUE (reply.body.isEmpty());
}

TEST (Fetch, AnAlreadyCancelledRequestAsksNothing)
{
    LocalHttpServer server;
    Cancel cancel;
    cancel.cancel();
    EXPECT_EQ (fetch (server.url ("/x"), cancel, 131072).status, 0);
    EXPECT_EQ (server.requestCount(), 0u);
}

namespace
{
struct Counter : UpdateChecker::Listener
{
    std::atomic<int> told { 0 };
    void updateCheckChanged() override { ++told; }
};

UpdateChecker::Env serverEnv()
{
    // Unlike the harness's own env(), which hands out canned replies and holds jobs back, this
    // keeps the default environment apart from its tick.
    auto env = UpdateChecker::defaultEnv();
    env.tickMs = 0;
    return env;
}
} // namespace

TEST (UpdateCheckerOnline, ReachesNewerAvailableAndKeepsTheEnvelope)
{
    LocalHttpServer server;
    vlm::test::TempFolder temp;
    vlm::test::CheckerHarness h;
    // The harness signs with the key whose public half is in h.config, and 2.2.0 is above the
    // current 2.1.0, so the envelope passes its checks and counts as newer.
    const auto reply = h.release ("2.2.0", 12);
    server.serve ("/velmora/latest.json", LocalHttpServer::Reply::text (200, reply.body.toStdString()));

    h.config.manifestUrl = server.url ("/velmora/latest.json");
    const auto file = temp / "Ferrowick/Velmora/updates.xml";
    const auto checker = UpdateChecker::create (h.config, fileStore (file), serverEnv());
    Counter counter;
    checker->addListener (&counter);
    checker->checkNow();
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! checker->isChecking(); }, 20000));
    EXPECT_EQ (checker->status(), UpdateChecker::Status::newerAvailable);
    // One call comes when the check starts, as the next test sees right after checkNow, and one
    // when it ends.
    EXPECT_EQ (counter.told, 2);

    const auto root = juce::XmlDocument::parse (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("sequence"), "12");
    // The envelope is stored as it was received, signature included, not as the manifest taken out
    // of it.
    EXPECT_EQ (root->getStringAttribute ("newer"), reply.body);
    // The counter is declared after the checker and so is destroyed first; without this the
    // checker would be left with a pointer to a dead listener.
    checker->removeListener (&counter);
}

TEST (UpdateCheckerOnline, DestroyingTheCheckerDuringARequestReturnsAndTellsNoOne)
{
    LocalHttpServer server;
    auto stall = LocalHttpServer::Reply::text (200, std::string (1000, 's'));
    stall.sendBeforeStall = 10;
    server.serve ("/velmora/latest.json", stall);

    vlm::test::CheckerHarness h;
    h.config.manifestUrl = server.url ("/velmora/latest.json");
    auto checker = UpdateChecker::create (h.config, fileStore ({}), serverEnv());
    Counter counter;
    checker->addListener (&counter);
    checker->checkNow();
    EXPECT_EQ (counter.told, 1);
    ASSERT_TRUE (vlm::test::runUntil ([&] { return server.requestCount() > 0; }));

    checker.reset(); // closes the stream and waits for the request thread
    EXPECT_EQ (detail::JobThread::abandonedCount(), 0);
    server.releaseStalls();
    // Running the loop after the checker is gone gives a late post its chance to arrive, so the
    // unchanged count means something.
    vlm::test::pump (100);
    EXPECT_EQ (counter.told, 1);
}
