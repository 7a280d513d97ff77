#pragma once

#include "updates/JobThread.h"
#include "updates/Listeners.h"
#include "updates/PackageFetch.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>

namespace fwk::updates
{

/** Downloads a verified release's installer package on the "fwk update download" thread, checks
    it and opens it with the system installer. One per process. `start`, `stop`, `reset`,
    `finish`, the accessors and the listeners belong to the message thread; the thread reports
    only through `post`, and a run id drops what a stopped run still sends. */
class PackageInstall
{
public:
    enum class Stage : int
    {
        idle = 0,
        downloading = 1,
        checking = 2,
        installerOpen = 3,
        failed = 4
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Message thread, after every stage, progress or message change. */
        virtual void installChanged() = 0;
    };

    using OpenFunction = std::function<bool (const juce::File&)>;

    /** The product's installer: caches under the user's cache folder, a temporary folder of its
        own, the real download and assessment, and the system's opener. */
    explicit PackageInstall (const juce::String& productName);

    /** An installer with the given steps and open function (stage idle, no manifest). */
    PackageInstall (InstallSteps steps, OpenFunction open);

    /** Closes a running download and waits up to 10 s for its thread; one that does not end is
        left running, its posts dropped. */
    ~PackageInstall();

    /** Begins a run; false when one is still running (or a stopped one has not wound down within
        2 s). */
    bool start (const Manifest& manifest);

    /** Abandons a running run at once, or returns a finished one to idle. */
    void stop();

    /** Returns an installerOpen or failed installer to idle. */
    void reset();

    /** Queues `step` on the message thread; it runs only if the installer still exists and
        `runId` is still its current run. Any thread. */
    void post (int runId, std::function<void (PackageInstall&)> step);

    /** Takes a run's outcome: opens the package, or keeps the failure sentence. */
    void finish (const InstallOutcome& outcome);

    Stage stage() const noexcept { return currentStage; }
    float progress() const noexcept { return currentProgress; }
    const juce::String& message() const noexcept { return currentMessage; }
    const juce::String& package() const noexcept { return packagePath; }
    const std::optional<Manifest>& manifest() const noexcept { return currentManifest; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

private:
    /** What posted steps hold: it dies with the installer, so late steps find it empty. */
    struct Alive
    {
        PackageInstall* owner;
    };
    /** The product's download reads the run's Cancel from here when it starts. */
    struct CancelSlot;

    static void postTo (const std::weak_ptr<Alive>& alive, int runId, std::function<void (PackageInstall&)> step);
    void notify();

    InstallSteps steps;
    OpenFunction open;
    std::shared_ptr<CancelSlot> cancelSlot;
    std::shared_ptr<Cancel> cancel;
    std::optional<Manifest> currentManifest;
    int32_t runId = 0;
    Stage currentStage = Stage::idle;
    float currentProgress = 0.0f;
    juce::String currentMessage;
    juce::String packagePath;
    detail::Listeners<Listener> listeners;
    std::shared_ptr<Alive> alive;
    std::unique_ptr<detail::JobThread> thread;

    JUCE_DECLARE_NON_COPYABLE (PackageInstall)
};

} // namespace fwk::updates
