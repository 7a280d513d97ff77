/*
 * Drives the update check from three sides: the timer, manual checks and replies. tick or checkNow
 * leads to start, whose job fetches the manifest away from the message thread and posts the reply
 * to finish. There the reply is verified, the next check time is stored, and listeners are told
 * unless an automatic check failed. inFlight keeps the two callers from overlapping requests, and
 * requestId tells finish which reply is still awaited.
 */
#include "updates/UpdateChecker.h"

#include <algorithm>

namespace fwk::updates
{
namespace
{
constexpr int64_t firstCheckAfter = 60; // seconds after creation
constexpr int64_t hungAfter = 60;       // a request running longer is abandoned at a tick
constexpr int64_t retryAfter = 3600;    // after any failure
constexpr int64_t recheckAfter = 86400; // after a success
constexpr int stopWaitMs = 10000;
constexpr int manifestLimit = 131072;
} // namespace

UpdateChecker::RequestThread::RequestThread (std::function<void()> request)
    : detail::JobThread ("fwk update check", std::move (request))
{
}

std::shared_ptr<UpdateChecker> UpdateChecker::create (Config config, Store store, Env env)
{
    std::shared_ptr<UpdateChecker> made (new UpdateChecker (std::move (config), std::move (store), std::move (env)));
    made->setUp();
    return made;
}

UpdateChecker::Env UpdateChecker::defaultEnv()
{
    Env e;
    e.now = [] { return (int64_t) (juce::Time::currentTimeMillis() / 1000); };
    e.fetch = [] (const juce::String& url, Cancel& c) { return fetch (url, c, manifestLimit); };
    e.post = [] (std::function<void()> f) { juce::MessageManager::callAsync (std::move (f)); };
    e.tickMs = 60000;
    return e;
}

UpdateChecker::UpdateChecker (Config c, Store s, Env e)
    : config (std::move (c))
    , store (std::move (s))
    , env (std::move (e))
{
}

void UpdateChecker::setUp()
{
    createdAt = env.now();

    if (std::all_of (config.publicKey.begin(), config.publicKey.end(), [] (uint8_t b) { return b == 0; }))
    {
        currentStatus = Status::unavailable;
        return;
    }
    available = true;

    // A release offered before stays offered only while it still verifies, is still newer than
    // what runs (an installed update drops it) and is not older than a manifest already seen.
    const auto stored = store.getNewer();
    if (stored.isNotEmpty())
    {
        const auto result = readLatest (stored, config.publicKey, config.rules);
        if (result.manifest && config.current < result.manifest->version &&
            result.manifest->sequence >= store.getSequence())
        {
            newerRelease = result.manifest;
            currentStatus = Status::newerAvailable;
        }
        else
        {
            store.setNewer ({});
        }
    }

    if (env.tickMs > 0)
        startTimer (env.tickMs);
}

UpdateChecker::~UpdateChecker()
{
    stopTimer();
    if (cancel != nullptr)
        cancel->cancel();
    detail::JobThread::retire (std::move (requestThread), stopWaitMs);
}

void UpdateChecker::checkNow()
{
    if (available)
    {
        manual = true;
        currentStatus = Status::checking;
        notify();
        // A request already under way is not repeated: with manual set, finish reports its outcome
        // even if the timer started it.
        if (! inFlight)
            start();
    }
    else
    {
        notify();
    }
}

void UpdateChecker::setAutomatic (bool on)
{
    store.setAutomatic (on);
    notify();
}

bool UpdateChecker::isAutomatic() const
{
    return store.getAutomatic();
}
int64_t UpdateChecker::now() const
{
    return env.now();
}

void UpdateChecker::start()
{
    inFlight = true;
    startedAt = env.now();
    const auto id = ++requestId;

    detail::JobThread::retire (std::move (requestThread), stopWaitMs);

    cancel = std::make_shared<Cancel>();

    std::weak_ptr<UpdateChecker> weak = weak_from_this();
    // The job holds copies and a weak pointer instead of `this`, so it reads no member from the
    // other thread and does not keep the checker alive.
    auto job = [weak, id, c = cancel, fetchReply = env.fetch, post = env.post, url = config.manifestUrl]
    {
        auto reply = fetchReply (url, *c);
        if (c->isCancelled())
            return;
        post (
            [weak, id, reply = std::move (reply)]
            {
                // Locked only here, in the posted call, so the request thread never holds a
                // reference that could turn out to be the last one.
                if (auto checker = weak.lock())
                    checker->finish (id, reply);
            });
    };

    if (env.spawn)
    {
        if (! env.spawn (std::move (job)))
            finish (id, {});
        return;
    }

    requestThread = std::make_unique<RequestThread> (std::move (job));
    if (! requestThread->startThread())
        finish (id, {});
}

void UpdateChecker::finish (int id, const Reply& reply)
{
    if (id != requestId || ! inFlight)
        return;

    const auto wasManual = manual;
    // Both flags are cleared before notify, so a listener that calls checkNow from its callback
    // can start a new request.
    inFlight = false;
    manual = false;
    const auto t = env.now();

    std::optional<Manifest> manifest;
    if (reply.status == 200)
        manifest = readLatest (reply.body, config.publicKey, config.rules).manifest;

    const auto stored = store.getSequence();
    // A lower sequence counts as a failure, an equal one does not: with 7 stored, 6 is refused, 7
    // passes and 8 is stored.
    if (! manifest || manifest->sequence < stored)
    {
        store.setNextCheck (t + retryAfter);
        if (wasManual)
        {
            currentStatus = reply.status != 0 ? Status::unreadable : Status::unreachable;
            notify();
        }
        return;
    }

    if (manifest->sequence > stored)
        store.setSequence (manifest->sequence);
    store.setNextCheck (t + recheckAfter);
    lastSuccessAt = t;

    if (config.current < manifest->version)
    {
        newerRelease = manifest;
        // The reply text is stored as received, because setUp verifies it again at the next
        // launch.
        store.setNewer (reply.body);
        currentStatus = Status::newerAvailable;
    }
    else
    {
        newerRelease.reset();
        store.setNewer ({});
        currentStatus = Status::upToDate;
    }
    notify();
}

void UpdateChecker::cancelRequest()
{
    if (cancel != nullptr)
        cancel->cancel();
    // The new id makes this call pass finish's test and shuts out the old reply: if request 4
    // hangs, finish (5, {}) records the failure and a late reply 4 is ignored.
    finish (++requestId, {});
}

void UpdateChecker::tick()
{
    if (! available)
        return;

    const auto t = env.now();
    if (inFlight)
    {
        // Exactly 60 seconds is still allowed, so with a 60 s timer a request may last until the
        // following tick.
        if (t - startedAt <= hungAfter)
            return;
        cancelRequest();
    }

    if (! store.getAutomatic())
        return;

    const auto nextCheck = store.getNextCheck();
    const auto sinceCreation = t - createdAt;
    const bool settled = sinceCreation >= firstCheckAfter || sinceCreation < 0;
    // No schedule set here lies more than 86400 seconds ahead, so a larger gap means the clock was
    // moved back. With t = 1000000, a stored 1090000 is 90000 away and the check runs now.
    const bool due = t >= nextCheck || nextCheck - t > recheckAfter;
    if (settled && due)
        start();
}

void UpdateChecker::timerCallback()
{
    tick();
}

void UpdateChecker::addListener (Listener* listener)
{
    listeners.add (listener);
}
void UpdateChecker::removeListener (Listener* listener)
{
    listeners.remove (listener);
}
void UpdateChecker::notify()
{
    listeners.call (&Listener::updateCheckChanged);
}

} // namespace fwk::updates
