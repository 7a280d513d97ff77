#pragma once

#include "updates/Fetch.h"
#include "updates/JobThread.h"
#include "updates/Listeners.h"
#include "updates/Manifest.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

namespace fwk::updates
{

/** Decides when to ask the update site whether a newer release exists, asks on a thread of its
    own, verifies the answer, remembers the outcome in its Store and tells its listeners. One per
    process; always owned by a std::shared_ptr made by create. Everything but the request job
    runs on the message thread. */
class UpdateChecker : public std::enable_shared_from_this<UpdateChecker>, public juce::Timer
{
public:
    enum class Status : int
    {
        idle = 0,
        checking = 1,
        upToDate = 2,
        newerAvailable = 3,
        unreachable = 4, // no answer
        unreadable = 5,  // an answer that was not a usable manifest
        unavailable = 6  // this build has no key
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Message thread, after every change of what the update UI shows. */
        virtual void updateCheckChanged() = 0;
    };

    struct Config
    {
        juce::String manifestUrl;
        ManifestRules rules;
        Version current; // the running version
        PublicKey publicKey {};
    };

    /** The persisted schedule and results (fileStore gives the product's). */
    struct Store
    {
        std::function<bool()> getAutomatic;
        std::function<void (bool)> setAutomatic;
        std::function<int64_t()> getNextCheck;
        std::function<void (int64_t)> setNextCheck;
        std::function<juce::String()> getNewer;
        std::function<void (const juce::String&)> setNewer;
        std::function<int64_t()> getSequence;
        std::function<void (int64_t)> setSequence;
    };

    /** Clock, transport, thread hand-off and timer period, replaceable for tests. */
    struct Env
    {
        std::function<int64_t()> now;                                  // Unix seconds
        std::function<Reply (const juce::String& url, Cancel&)> fetch; // blocking, request thread
        std::function<void (std::function<void()>)> post;              // later, on the message thread
        std::function<bool (std::function<void()>)> spawn;             // optional: run a job elsewhere
        int32_t tickMs = 0;                                            // no timer when 0 or less
    };

    /** The thread named "fwk update check" that runs one request job. */
    class RequestThread : public detail::JobThread
    {
    public:
        explicit RequestThread (std::function<void()> job);
    };

    static std::shared_ptr<UpdateChecker> create (Config config, Store store, Env env);

    /** The product's environment: the system clock, fetch with a 128 KB limit, the framework's
        asynchronous call, no spawn, a 60 s timer. */
    static Env defaultEnv();

    ~UpdateChecker() override;

    /** A manual check: runs at once, and its outcome is reported even when it fails. */
    void checkNow();
    void setAutomatic (bool on);

    /** Begins one request at once; callers make sure none is in flight. */
    void start();

    /** Takes the reply of request `id`; replies of cancelled or replaced requests are ignored. */
    void finish (int id, const Reply& reply);

    /** The periodic step (every tickMs). */
    void tick();
    void timerCallback() override;

    Status status() const noexcept { return currentStatus; }
    const std::optional<Manifest>& newer() const noexcept { return newerRelease; }
    bool isAvailable() const noexcept { return available; }
    /** A request is in flight (whatever the status reads: an automatic one leaves it alone). */
    bool isChecking() const noexcept { return inFlight; }
    bool isAutomatic() const;
    int64_t lastSuccess() const noexcept { return lastSuccessAt; }
    int64_t now() const;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

private:
    UpdateChecker (Config, Store, Env);
    void setUp();
    void notify();
    void cancelRequest();

    Config config;
    Store store;
    Env env;
    detail::Listeners<Listener> listeners;

    bool available = false;
    int64_t createdAt = 0, startedAt = 0, lastSuccessAt = 0;
    Status currentStatus = Status::idle;
    std::optional<Manifest> newerRelease;
    bool inFlight = false, manual = false;
    int32_t requestId = 0;
    std::shared_ptr<Cancel> cancel;
    std::unique_ptr<detail::JobThread> requestThread;

    JUCE_DECLARE_NON_COPYABLE (UpdateChecker)
};

} // namespace fwk::updates
