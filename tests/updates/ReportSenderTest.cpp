/*
 * Runs report sending against an HTTP server on this machine and checks the request, the message
 * handed to the callback and the line left in the log. A report goes out in the background and its
 * answer arrives on the message thread, so the tests must pump messages before they can look at a
 * result. SenderRig wraps that cycle for tests needing one complete exchange, while the closing
 * tests build their own sender so they can drop it mid-request. The last test covers the sender
 * shared across the process.
 */
#include "updates/ReportSender.h"

#include "model/VlmLog.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using vlm::ReportSender;
using vlm::test::LocalHttpServer;

namespace
{
const juce::String support = "help@example.test";
// The one message expected for a refused connection, an oversized reply and a stalled reply alike.
const juce::String noAnswer = "Couldn't reach Ferrowick's server. Check the internet connection, then try again.";

struct Outcome
{
    bool ok = false;
    juce::String message;
    // Counted rather than flagged, so that a callback made twice shows up.
    int calls = 0;
};

/** A sender aimed at a local server, and what its one report answered. */
struct SenderRig
{
    vlm::test::ScopedUserFolders folders; // the log goes to a folder of its own
    LocalHttpServer server;
    // Has to come after the server, whose address it reads here. Members are destroyed in reverse
    // order, so the sender also closes first, while the server and the log folder still exist.
    std::shared_ptr<ReportSender> sender =
        ReportSender::make (juce::String (server.url ("")), ReportSender::defaultPost, support);

    // Sends one report and blocks until its callback has run, handling messages meanwhile. The
    // callback writes into a local variable by reference, so the wait has to come before the
    // return.
    Outcome send (const juce::String& json)
    {
        Outcome outcome;
        sender->sendReport (json,
                            [&outcome] (bool ok, const juce::String& message)
                            {
                                EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
                                outcome.ok = ok;
                                outcome.message = message;
                                ++outcome.calls;
                            });
        EXPECT_TRUE (vlm::test::runUntil ([&outcome] { return outcome.calls > 0; }, 30000));
        // Gives a second, unwanted callback time to arrive; without this pause the count of 1
        // would be checked too early to mean much.
        vlm::test::pump (50);
        EXPECT_EQ (outcome.calls, 1);
        return outcome;
    }
};

/** A sender whose server answers the report's headers and then stalls until released. */
std::shared_ptr<ReportSender> stalledSender (LocalHttpServer& server)
{
    auto stalled = LocalHttpServer::Reply::text (200, "{\"ok\": true}");
    // Zero holds back the whole body, so a request stays in flight for as long as the test needs
    // it.
    stalled.sendBeforeStall = 0;
    server.serve ("/v1/report", stalled);
    return ReportSender::make (juce::String (server.url ("")), ReportSender::defaultPost, support);
}

// Builds a successful reply with arrays nested to the given depth: 2 gives {"ok": true, "deep":
// [[]]}. The brackets balance, so depth is the only thing that can make it unacceptable.
juce::String nested (int depth)
{
    return "{\"ok\": true, \"deep\": " + juce::String::repeatedString ("[", depth) +
           juce::String::repeatedString ("]", depth) + "}";
}
} // namespace

TEST (ReportSender, PostsTheReportAsJsonToTheReportAddress)
{
    SenderRig rig;
    rig.server.serve ("/v1/report", LocalHttpServer::Reply::text (200, "{\"ok\": true}"));

    const juce::String json = juce::String::fromUTF8 ("{\"kind\":\"bug\",\"text\":\"Stra\xc3\x9f"
                                                      "e \\u0007\"}");
    const auto outcome = rig.send (json);
    EXPECT_TRUE (outcome.ok);
    EXPECT_EQ (outcome.message, "Sent. Thank you.");

    const auto requests = rig.server.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].path, "/v1/report");
    EXPECT_EQ (requests[0].headers.at ("content-type"), "application/json");
    EXPECT_EQ (juce::String::fromUTF8 (requests[0].body.data(), (int) requests[0].body.size()), json);
    EXPECT_TRUE (vlm::log::recent (4096).contains ("a report was sent"));
    // The count of running requests must be back at zero once the callback has been made.
    EXPECT_EQ (rig.sender->running(), 0);
}

TEST (ReportSender, EveryReplyReadsAsItsRowAndLeavesItsLogLine)
{
    struct Row
    {
        int status;
        std::string body;
        bool ok;
        juce::String message;
    };
    // A readable body outranks the status: {"ok": true} succeeds even with 500, and "busy" reads
    // the same with 503 and 404. The status matters when the body says nothing usable, where 404
    // means reports are not available yet and 200 gives the general failure. Only a boolean true
    // counts as ok, not the string "true". Nesting of 10 is read, while 200 is refused although
    // the reply says ok.
    const std::vector<Row> rows {
        { 200, "{\"ok\": true}", true, "Sent. Thank you." },
        { 500, "{\"ok\": true}", true, "Sent. Thank you." },
        { 429, "{\"error\": \"rate_limited\"}", false,
          "Too many reports from this network in the last hour. Try again later." },
        { 503, "{\"error\": \"busy\"}", false,
          "Too many reports are coming in right now. Try again in an hour, or email " + support + "." },
        { 404, "{\"error\": \"busy\"}", false,
          "Too many reports are coming in right now. Try again in an hour, or email " + support + "." },
        { 413, "{\"error\": \"too_large\"}", false, "The report is too long. Shorten it, then try again." },
        { 400, "{\"error\": \"bad_report\"}", false,
          "The report wasn't accepted. Shorten it, then try again, or email " + support + "." },
        { 200, "{\"error\": \"reports_off\"}", false, "Reports can't be sent yet. Email " + support + " instead." },
        { 404, "", false, "Reports can't be sent yet. Email " + support + " instead." },
        { 404, "not json", false, "Reports can't be sent yet. Email " + support + " instead." },
        { 200, "not json", false, "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, "{}", false, "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, "{\"ok\": false}", false, "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, "{\"ok\": \"true\"}", false, "Couldn't send the report. Try again later, or email " + support + "." },
        { 500, "{\"error\": \"melted\"}", false,
          "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, "[true]", false, "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, nested (200).toStdString(), false,
          "Couldn't send the report. Try again later, or email " + support + "." },
        { 200, nested (10).toStdString(), true, "Sent. Thank you." },
    };

    SenderRig rig;
    // The rows share one rig, so the log grows from row to row and only its last line belongs to
    // the current one.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::to_string (row.status) + " " + row.body.substr (0, 40));
        rig.server.serve ("/v1/report", LocalHttpServer::Reply::text (row.status, row.body));
        const auto outcome = rig.send ("{}");
        EXPECT_EQ (outcome.ok, row.ok);
        EXPECT_EQ (outcome.message, row.message);

        // Trimming the end matters: a trailing line break could otherwise make the last line
        // empty.
        const auto lines = juce::StringArray::fromLines (vlm::log::recent (1024).trimEnd());
        const auto expected = row.ok ? juce::String ("a report was sent") : "a report wasn't sent: " + row.message;
        EXPECT_TRUE (lines[lines.size() - 1].endsWith (expected)) << lines[lines.size() - 1];
    }
}

TEST (ReportSender, NoAnswerReadsAsUnreachable)
{
    // A port nobody listens on: the server is made and closed again.
    juce::String closed;
    {
        LocalHttpServer gone;
        closed = gone.url ("");
    }
    vlm::test::ScopedUserFolders folders;
    auto sender = ReportSender::make (closed, ReportSender::defaultPost, support);
    std::optional<std::pair<bool, juce::String>> got;
    sender->sendReport ("{}", [&got] (bool ok, const juce::String& m) { got.emplace (ok, m); });
    ASSERT_TRUE (vlm::test::runUntil ([&got] { return got.has_value(); }, 30000));
    EXPECT_FALSE (got->first);
    EXPECT_EQ (got->second, noAnswer);
    EXPECT_TRUE (vlm::log::recent (4096).contains ("a report wasn't sent: " + noAnswer));
}

TEST (ReportSender, WithoutAServerItRefusesAtOnceAndLogsNothing)
{
    vlm::test::ScopedUserFolders folders;
    // Returns the answer given during the sendReport call itself. If none came, the fallback says
    // true, so the check that the first answer is a refusal fails too.
    const auto refused = [] (std::shared_ptr<ReportSender> sender)
    {
        std::optional<std::pair<bool, juce::String>> got;
        sender->sendReport ("{}", [&got] (bool ok, const juce::String& m) { got.emplace (ok, m); });
        EXPECT_TRUE (got.has_value()); // at once, before any message is handled
        EXPECT_EQ (sender->running(), 0);
        return got.value_or (std::pair<bool, juce::String> { true, {} });
    };

    // Two separate causes give the same refusal: an empty address with a working transport, then a
    // usable address with no transport function.
    const auto noBase = refused (ReportSender::make ({}, ReportSender::defaultPost, support));
    EXPECT_FALSE (noBase.first);
    EXPECT_EQ (noBase.second, "This build has no server to send reports to.");
    const auto noTransport = refused (ReportSender::make ("http://127.0.0.1:1", {}, support));
    EXPECT_EQ (noTransport.second, "This build has no server to send reports to.");
    // The log file may not exist at all here, so its text is only looked at when it does.
    EXPECT_FALSE (vlm::log::file().existsAsFile() && vlm::log::recent (4096).contains ("report"));
}

TEST (ReportSender, AnOversizedReplyCountsAsNoAnswer)
{
    SenderRig rig;
    // The padding alone is as long as the limit, so the JSON around it pushes the reply over. The
    // reply is otherwise a valid success, which leaves its size as the only reason to fail.
    const auto padded = "{\"ok\": true, \"pad\": \"" + std::string (ReportSender::replyLimit, 'x') + "\"}";
    rig.server.serve ("/v1/report", LocalHttpServer::Reply::text (200, padded));
    const auto cut = rig.send ("{}");
    EXPECT_FALSE (cut.ok);
    EXPECT_EQ (cut.message, noAnswer);

    // Right at the limit is still read.
    auto exact = "{\"ok\": true, \"pad\": \"\"}";
    // The reply with empty padding is 23 bytes long, so the fill is the limit less 23 and the
    // whole body lands exactly on the limit. With a limit of 1000 it would be 977.
    const auto fill = ReportSender::replyLimit - (int) std::strlen (exact);
    rig.server.serve ("/v1/report", LocalHttpServer::Reply::text (200, "{\"ok\": true, \"pad\": \"" +
                                                                           std::string ((size_t) fill, 'x') + "\"}"));
    EXPECT_TRUE (rig.send ("{}").ok);
}

TEST (ReportSender, AStalledReplyEndsWithinTheTimeLimit)
{
    SenderRig rig;
    // Set before sending, so that the request runs under the short limit.
    rig.sender->timeLimitMs = 800;
    auto stalled = LocalHttpServer::Reply::text (200, "{\"ok\": true}");
    // Lets the reply begin before it stalls, so the limit has to cover reading the body and not
    // just waiting for an answer.
    stalled.sendBeforeStall = 3;
    rig.server.serve ("/v1/report", stalled);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto outcome = rig.send ("{}");
    const auto took = juce::Time::getMillisecondCounterHiRes() - started;
    // Released only after the time is taken, so the release cannot be what ended the request.
    rig.server.releaseStalls();

    EXPECT_FALSE (outcome.ok);
    EXPECT_EQ (outcome.message, noAnswer);
    // The lower bound shows that the limit ended the request and not some earlier failure. It sits
    // 100 ms under the 800 set above to allow for timer differences.
    EXPECT_GE (took, 700.0);
    EXPECT_LT (took, 10000.0); // far below the connection time-out that alone would end it
}

TEST (ReportSender, ClosingWithAReportInFlightWaitsForItAndCallsNothing)
{
    vlm::test::ScopedUserFolders folders;
    LocalHttpServer server;
    auto sender = stalledSender (server);
    int calls = 0;
    sender->sendReport ("{}", [&calls] (bool, const juce::String&) { ++calls; });
    sender->sendReport ("{}", [&calls] (bool, const juce::String&) { ++calls; });
    // Both requests must have reached the server before the sender goes, or the test would not be
    // closing with reports in flight.
    ASSERT_TRUE (vlm::test::runUntil ([&server] { return server.requestCount() == 2; }));
    EXPECT_EQ (sender->running(), 2);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // Drops the only reference, so the destructor runs here. The server is still stalling, so the
    // requests have to be ended from the sender's side, and the abandoned count of 0 shows that no
    // job thread was left running behind it.
    sender.reset();
    const auto took = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_LT (took, (double) ReportSender::requestLimitMs);
    EXPECT_EQ (fwk::updates::detail::JobThread::abandonedCount(), 0);

    server.releaseStalls();
    // Any callback still queued for the message thread would run now and raise the count. The log
    // is checked afterwards for the same reason: a report cut short by closing leaves no line.
    vlm::test::pump (300);
    EXPECT_EQ (calls, 0);
    EXPECT_FALSE (vlm::log::recent (4096).contains ("report"));
}

TEST (ReportSender, ClosingOnAnotherThreadWhileARequestRunsIsClean)
{
    vlm::test::ScopedUserFolders folders;
    LocalHttpServer server;
    auto sender = stalledSender (server);
    int calls = 0;
    sender->sendReport ("{}", [&calls] (bool, const juce::String&) { ++calls; });
    ASSERT_TRUE (vlm::test::runUntil ([&server] { return server.requestCount() == 1; }));

    // Moving the pointer into the lambda makes this thread the last holder, so the destructor runs
    // here. The lambda is mutable because reset changes its captured copy.
    std::thread closer ([held = std::move (sender)]() mutable { held.reset(); });
    // The message thread is blocked in this join and handles nothing, so a destructor that waited
    // for it would hang the test.
    closer.join();
    server.releaseStalls();
    vlm::test::pump (300);
    EXPECT_EQ (calls, 0);
}

TEST (ReportSender, TheProcessHasOneSenderWhileAnyHolderLives)
{
    // Comes before the first shared call because the sender takes its address when it is made.
    vlm::reports::overrideServiceBase ("http://127.0.0.1:9");
    auto first = vlm::reports::shared();
    auto second = vlm::reports::shared();
    EXPECT_EQ (first, second);
    EXPECT_EQ (first->baseUrl, "http://127.0.0.1:9");
    EXPECT_EQ (first->supportEmail, vlm::reports::supportEmail());

    // A weak pointer watches the sender without keeping it alive. That it expires once both
    // holders let go shows that shared keeps no owning reference of its own.
    const std::weak_ptr<ReportSender> weak = first;
    first.reset();
    second.reset();
    EXPECT_TRUE (weak.expired());
    // Clears the override, which would otherwise stay in force for the rest of the process. The
    // next shared call has to build a new sender, so it picks up the normal address.
    vlm::reports::overrideServiceBase ({});
    EXPECT_EQ (vlm::reports::shared()->baseUrl, vlm::reports::serviceBase());
    EXPECT_NE (vlm::reports::serviceBase(), "http://127.0.0.1:9");
}
