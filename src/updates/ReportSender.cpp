/*
 * Sends each report on a thread of its own and brings the answer back to the message thread.
 * sendReport starts a job that runs the transport under a Deadline, then queues answer, which
 * collects the thread, turns the reply into a sentence and calls the caller's function. The job
 * list is touched on the message thread only, so it has no lock. Jobs hold the sender weakly, so a
 * request in flight does not keep it alive.
 */
#include "updates/ReportSender.h"

#include "model/VlmLog.h"
#include "platform/PlainJson.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#ifndef VLM_REPORT_SERVICE
#define VLM_REPORT_SERVICE "https://reports.ferrowick.com"
#endif
#ifndef VLM_SUPPORT_EMAIL
#define VLM_SUPPORT_EMAIL "support@ferrowick.com"
#endif

namespace vlm
{
namespace
{
/** Cancels a request that is still running when its time is up; ends at once when the request
    ends first. */
class Deadline
{
public:
    Deadline (fwk::updates::Cancel& c, int limitMs)
        : watch (
              [this, &c, limitMs]
              {
                  // The condition is tested before waiting, so a request that ends before this
                  // thread gets going is not missed.
                  std::unique_lock<std::mutex> held (lock);
                  if (! changed.wait_for (held, std::chrono::milliseconds (limitMs), [this] { return over; }))
                      c.cancel();
              })
    {
    }

    ~Deadline()
    {
        {
            // Set under the lock, or the change could fall between the watcher's test and its
            // wait, and the notification would be lost.
            const std::lock_guard<std::mutex> held (lock);
            over = true;
        }
        changed.notify_all();
        // Joining keeps the members and the Cancel valid for as long as the watcher can use them.
        watch.join();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool over = false;
    std::thread watch; // last, so that it starts after the members it reads
};

const char* const noAnswer = "Couldn't reach Ferrowick's server. Check the internet connection, then try again.";
} // namespace

std::shared_ptr<ReportSender> ReportSender::make (juce::String baseUrl, Post postJson, juce::String supportEmail)
{
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<ReportSender> sender (new ReportSender());
    sender->baseUrl = std::move (baseUrl);
    sender->postJson = std::move (postJson);
    sender->supportEmail = std::move (supportEmail);
    return sender;
}

ReportSender::~ReportSender()
{
    // Every request is told to stop first, so that the waits below overlap.
    for (auto& job : jobs)
        job.cancel->cancel();
    for (auto& job : jobs)
        fwk::updates::detail::JobThread::retire (std::move (job.thread), timeLimitMs);
}

void ReportSender::sendReport (const juce::String& json, Done done)
{
    if (baseUrl.isEmpty() || ! postJson)
    {
        if (done)
            done (false, "This build has no server to send reports to.");
        return;
    }

    // Shared so that the job and the failure branch below can both reach the one callback.
    auto holder = std::make_shared<Done> (std::move (done));
    auto cancel = std::make_shared<fwk::updates::Cancel>();
    const auto id = ++lastId;
    const std::weak_ptr<ReportSender> weak = weak_from_this();

    // The address, transport and limit are copied, so later changes to the sender's fields do not
    // affect a request under way.
    auto job = [weak, holder, cancel, id, post = postJson, url = baseUrl + "/v1/report", json, limit = timeLimitMs]
    {
        // The inner scope ends the Deadline, joining its watcher, before the Cancel is read; the
        // timer can then no longer turn a finished reply into a cancelled one.
        std::pair<int, juce::String> reply;
        {
            const Deadline deadline (*cancel, limit);
            reply = post (url, json, *cancel);
        }
        // A request cut short by its time limit or by the sender closing has no answer.
        if (cancel->isCancelled())
            reply = { 0, {} };

        juce::MessageManager::callAsync (
            [weak, holder, id, reply]
            {
                if (const auto sender = weak.lock())
                    sender->answer (id, reply.first, reply.second, holder);
            });
    };

    auto thread = std::make_unique<fwk::updates::detail::JobThread> ("vlm report", std::move (job));
    if (! thread->startThread())
    {
        if (*holder)
            (*holder) (false, "Couldn't start sending. Try again.");
        return;
    }
    // Adding the job after its thread has started is fine: answer needs the message thread, which
    // is still here, so it cannot look for the job too early.
    jobs.push_back ({ id, std::move (cancel), std::move (thread) });
}

void ReportSender::answer (int id, int status, const juce::String& body, const std::shared_ptr<Done>& done)
{
    // Collected before the callback runs, so the callback sees running() without this report and
    // may send another.
    collect (id);

    const auto outcome = readReply (status, body, supportEmail);
    vlm::log::write (outcome.ok ? juce::String ("a report was sent") : "a report wasn't sent: " + outcome.message);
    if (*done)
        (*done) (outcome.ok, outcome.message);
}

void ReportSender::collect (int id)
{
    for (auto it = jobs.begin(); it != jobs.end(); ++it)
    {
        if (it->id != id)
            continue;
        // The thread posted its reply as its last step, so it ends at once.
        auto thread = std::move (it->thread);
        // The thread was moved out first, so erasing the entry does not destroy it before retire
        // gets it.
        jobs.erase (it);
        fwk::updates::detail::JobThread::retire (std::move (thread), timeLimitMs);
        return;
    }
}

// Rows are tried from top to bottom, so order decides: a 404 whose error is "busy" gets the busy
// sentence, and a 404 without a known error gets the one for reports being off.
ReportSender::Answer ReportSender::readReply (int status, const juce::String& body, const juce::String& email)
{
    if (status == 0)
        return { false, noAnswer };

    // A body that does not parse leaves this void, so there is no object and the reply falls
    // through to the status and general rows.
    juce::var reply;
    if (const auto parsed = vlm::platform::parsePlainJson (body))
        reply = *parsed;
    const auto* object = reply.getDynamicObject();

    // Success rests on a real Boolean true in "ok", whatever non-zero status came with it; a
    // number 1 does not count.
    if (object != nullptr && object->getProperty ("ok").isBool() && (bool) object->getProperty ("ok"))
        return { true, "Sent. Thank you." };

    const auto error = object != nullptr && object->getProperty ("error").isString()
                           ? object->getProperty ("error").toString()
                           : juce::String();
    if (error == "rate_limited")
        return { false, "Too many reports from this network in the last hour. Try again later." };
    if (error == "busy")
        return { false, "Too many reports are coming in right now. Try again in an hour, or email " + email + "." };
    if (error == "too_large")
        return { false, "The report is too long. Shorten it, then try again." };
    if (error == "bad_report")
        return { false, "The report wasn't accepted. Shorten it, then try again, or email " + email + "." };
    if (error == "reports_off" || status == 404)
        return { false, "Reports can't be sent yet. Email " + email + " instead." };
    return { false, "Couldn't send the report. Try again later, or email " + email + "." };
}

std::pair<int, juce::String> ReportSender::defaultPost (const juce::String& url, const juce::String& json,
                                                        fwk::updates::Cancel& cancel)
{
    juce::WebInputStream stream (juce::URL (url).withPOSTData (json), true);
    stream.withExtraHeaders ("Content-Type: application/json")
        .withConnectionTimeout (connectionTimeoutMs)
        .withNumRedirectsToFollow (0);

    const fwk::updates::Cancel::Using registered (cancel, stream);
    // Tested after registering, so a cancel that came earlier is noticed before any connection is
    // made.
    if (cancel.isCancelled() || ! stream.connect (nullptr))
        return { 0, {} };

    const auto status = stream.getStatusCode();
    juce::MemoryBlock body;
    char piece[8192];
    // The loop may go past the limit by up to one piece, which is how a long reply is told from
    // one that just fits: 65536 bytes are accepted, 65537 are refused below, and the buffer never
    // exceeds 73728.
    while (! cancel.isCancelled() && body.getSize() <= (size_t) replyLimit)
    {
        const auto got = stream.read (piece, (int) sizeof (piece));
        if (got <= 0)
            break;
        body.append (piece, (size_t) got);
    }

    if (cancel.isCancelled() || body.getSize() > (size_t) replyLimit)
        return { 0, {} };
    return { status, juce::String::fromUTF8 (static_cast<const char*> (body.getData()), (int) body.getSize()) };
}

namespace reports
{
namespace
{
// Guards overriddenBase, which any thread may read or replace.
std::mutex settingsLock;
juce::String overriddenBase;
} // namespace

juce::String serviceBase()
{
    const std::lock_guard<std::mutex> guard (settingsLock);
    return overriddenBase.isNotEmpty() ? overriddenBase : juce::String (VLM_REPORT_SERVICE);
}

void overrideServiceBase (const juce::String& base)
{
    const std::lock_guard<std::mutex> guard (settingsLock);
    overriddenBase = base;
}

juce::String supportEmail()
{
    return VLM_SUPPORT_EMAIL;
}

std::shared_ptr<ReportSender> shared()
{
    static std::mutex lock;
    // Weak, so the sender goes away with its last holder and the next call makes a new one.
    static std::weak_ptr<ReportSender> current;

    // Held until the new sender is stored, so two first callers cannot each make one. serviceBase
    // takes settingsLock inside this lock; taking them in the opposite order elsewhere could
    // deadlock.
    const std::lock_guard<std::mutex> guard (lock);
    if (auto living = current.lock())
        return living;

    // The base address is read only here, so an override does not change a sender that is still
    // alive.
    auto made = ReportSender::make (serviceBase(), ReportSender::defaultPost, supportEmail());
    current = made;
    return made;
}

} // namespace reports

} // namespace vlm
