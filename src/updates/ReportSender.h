#pragma once

#include "updates/Fetch.h"
#include "updates/JobThread.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vlm
{

/** Posts bug reports and feature requests to the maker's report service, one thread per report,
    and answers on the message thread with a success flag and one sentence for the user. One per
    process (reports::shared), always owned by a std::shared_ptr so that a late reply can tell
    whether the sender still exists. The sender owns its report threads: destroying it cancels
    their requests and waits for them (at most requestLimitMs); nothing is called afterwards. */
class ReportSender : public std::enable_shared_from_this<ReportSender>
{
public:
    using Done = std::function<void (bool ok, const juce::String& message)>;

    /** The transport: POSTs `json` to `url` and answers (HTTP status, body); status 0 means no
        answer. Runs on a report thread; `cancel` is cancelled when the request runs out of time
        or the sender closes, and the transport must then return soon. */
    using Post = std::function<std::pair<int, juce::String> (const juce::String& url, const juce::String& json,
                                                             fwk::updates::Cancel& cancel)>;

    /** The outcome of one reply, as the card shows it. */
    struct Answer
    {
        bool ok = false;
        juce::String message;
    };

    /** At most this much of a reply is read; a longer one counts as no answer. */
    static constexpr int replyLimit = 65536;
    /** A whole request (connection, sending, reading) ends within this time, else counts as no
        answer; closing the sender waits this long at most for each report thread. */
    static constexpr int requestLimitMs = 20000;
    /** How long the default transport waits for a connection. */
    static constexpr int connectionTimeoutMs = 10000;

    /** A sender for a service base address (empty: no server), a transport (unset: no server)
        and the support address named in some replies. Any thread. */
    static std::shared_ptr<ReportSender> make (juce::String baseUrl, Post postJson, juce::String supportEmail);

    /** Cancels every report in flight and waits for its thread (at most timeLimitMs each). */
    ~ReportSender();

    /** Sends one report. Message thread. `done` is called once on the message thread (at once for
        the two refusals: no server, thread not started), unless the sender is gone when the reply
        comes back. */
    void sendReport (const juce::String& json, Done done);

    /** Reads one reply by the first matching row of the reply table. Pure. */
    static Answer readReply (int status, const juce::String& body, const juce::String& supportEmail);

    /** The product's transport: a POST with "Content-Type: application/json", a 10 s connection
        time-out, no redirects, at most replyLimit bytes read (a longer reply gives (0, "")).
        Blocking; report threads only. */
    static std::pair<int, juce::String> defaultPost (const juce::String& url, const juce::String& json,
                                                     fwk::updates::Cancel& cancel);

    /** Report threads started and not yet collected. Message thread. */
    int running() const noexcept { return (int) jobs.size(); }

    juce::String baseUrl;
    Post postJson;
    juce::String supportEmail;
    /** The time limit of each request and of the wait for it on closing (tests shorten it). */
    int timeLimitMs = requestLimitMs;

private:
    ReportSender() = default;

    struct Job
    {
        int id = 0;
        std::shared_ptr<fwk::updates::Cancel> cancel;
        std::unique_ptr<fwk::updates::detail::JobThread> thread;
    };

    void answer (int id, int status, const juce::String& body, const std::shared_ptr<Done>& done);
    void collect (int id);

    std::vector<Job> jobs;
    int lastId = 0;

    JUCE_DECLARE_NON_COPYABLE (ReportSender)
};

namespace reports
{

/** The process's one report sender, made on first use from the settings below and kept while
    any holder lives. Any thread. */
std::shared_ptr<ReportSender> shared();

/** The report service's base address in force: the build's unless a test or tool replaced it for
    the whole process. Any thread. */
juce::String serviceBase();

/** Replaces the base address for the whole process; an empty text restores the build's. Senders
    made afterwards use it. */
void overrideServiceBase (const juce::String& base);

/** The support e-mail address the build names in replies. */
juce::String supportEmail();

} // namespace reports

} // namespace vlm
