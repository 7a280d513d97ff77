/*
 * Carries one package run from the message thread to a worker thread and back. start launches a
 * job that calls fetchAndCheck; its progress, checking step and outcome return through postTo, and
 * finish opens the package. Stage, progress and message change on the message thread alone and so
 * need no lock, while the Cancel slot has one because the worker reads it. A new run and a stop
 * both raise runId, which makes steps queued under an older id drop out.
 */
#include "updates/PackageInstall.h"

#include "platform/Opener.h"
#include "platform/Paths.h"
#include "updates/UpdateSite.h"

#include <mutex>

namespace fwk::updates
{

// Shared with the download step, which holds its own pointer to it, so the slot stays valid for a
// worker that outlives the installer.
struct PackageInstall::CancelSlot
{
    std::mutex lock;
    std::shared_ptr<Cancel> current = std::make_shared<Cancel>();

    std::shared_ptr<Cancel> get()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return current;
    }
    void set (std::shared_ptr<Cancel> c)
    {
        const std::lock_guard<std::mutex> guard (lock);
        current = std::move (c);
    }
};

namespace
{
constexpr int startWaitMs = 2000;
constexpr int destroyWaitMs = 10000;

InstallSteps productSteps (const juce::String& productName)
{
    InstallSteps s;
    // A sibling of the platform's own cache folder: with that at Caches/A and productName B,
    // packages go to Caches/B/Updates.
    s.cacheFolder =
        vlm::platform::paths().cacheFolder.getParentDirectory().getChildFile (productName).getChildFile ("Updates");
    // The Uuid is drawn once per installer, so its runs share one folder name; start lets the
    // previous thread end before another run can use it.
    s.tempFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("fwk-update-" + juce::Uuid().toString());
    s.check = [] (const juce::File& file, const std::function<bool()>& shouldStop)
    { return checkPackageSignature (file, shouldStop, teamIdentifier()); };
    return s;
}
} // namespace

PackageInstall::PackageInstall (const juce::String& productName)
    : PackageInstall (productSteps (productName),
                      [] (const juce::File& f) { return vlm::platform::opener().openFile (f); })
{
    // Replaced here because the slot exists only once the other constructor has run. The slot is
    // read when a download begins, which gives each run its own Cancel, and the pointer returned
    // by get keeps that Cancel alive until downloadPackage returns. The stop function is ignored:
    // stopping goes through the Cancel.
    steps.download = [slot = cancelSlot] (const juce::String& url, const juce::File& file, int64_t size,
                                          const std::function<void (float)>& progress, const std::function<bool()>&)
    { return downloadPackage (url, file, size, progress, *slot->get()); };
}

// Members are initialised in the header's order, so cancelSlot must stay declared before cancel,
// which is read from it.
PackageInstall::PackageInstall (InstallSteps s, OpenFunction o)
    : steps (std::move (s))
    , open (std::move (o))
    , cancelSlot (std::make_shared<CancelSlot>())
    , cancel (cancelSlot->get())
    , alive (std::make_shared<Alive> (Alive { this }))
{
}

PackageInstall::~PackageInstall()
{
    // Goes first so that steps still queued find no owner; the job itself holds copies and never
    // this object.
    alive.reset();
    cancel->cancel();
    detail::JobThread::retire (std::move (thread), destroyWaitMs);
}

bool PackageInstall::start (const Manifest& m)
{
    if (currentStage == Stage::downloading || currentStage == Stage::checking)
        return false;

    // A stopped run may still be winding down; it is never killed, only waited for a little.
    if (thread != nullptr && ! thread->waitForThreadToExit (startWaitMs))
        return false;
    // The old thread has ended by now, so no earlier run can pick up the Cancel put in the slot
    // below.
    thread.reset();

    currentManifest = m;
    currentProgress = 0.0f;
    packagePath.clear();
    cancel = std::make_shared<Cancel>();
    cancelSlot->set (cancel);
    // For example, the first start gives 1 and stopping it gives 2, so a late step carrying 1 is
    // dropped; the next start gives 3.
    const auto id = ++runId;

    auto job = [id, m, runSteps = steps, weak = std::weak_ptr<Alive> (alive)]
    {
        // Asks this thread's own flag, so a step may also ask from a helper thread of its own.
        const auto shouldStop = [self = juce::Thread::getCurrentThread()] { return self->threadShouldExit(); };
        const auto progressStep = [id, weak] (float fraction)
        {
            postTo (weak, id,
                    [fraction] (PackageInstall& p)
                    {
                        p.currentProgress = fraction;
                        p.notify();
                    });
        };
        const auto checkingStep = [id, weak]
        {
            postTo (weak, id,
                    [] (PackageInstall& p)
                    {
                        p.currentStage = Stage::checking;
                        p.notify();
                    });
        };
        auto outcome = fetchAndCheck (m, runSteps, progressStep, checkingStep, shouldStop);
        postTo (weak, id, [outcome = std::move (outcome)] (PackageInstall& p) { p.finish (outcome); });
    };

    thread = std::make_unique<detail::JobThread> ("fwk update download", std::move (job));
    // Setting the stage after the thread has started is not a race: posted steps need the message
    // thread, which is busy here until start returns.
    if (thread->startThread())
    {
        currentStage = Stage::downloading;
        currentMessage.clear();
    }
    else
    {
        thread.reset();
        currentStage = Stage::failed;
        currentMessage = sentences::unfinished();
    }
    notify();
    // Read after notify, so a listener that stops the run from its callback makes this false.
    return currentStage == Stage::downloading;
}

void PackageInstall::stop()
{
    if (currentStage != Stage::downloading && currentStage != Stage::checking)
    {
        reset();
        return;
    }

    // Raised before anything else, so that an outcome already queued cannot reach finish. The
    // Cancel ends the download, and the thread's exit flag is what shouldStop reports to the other
    // steps. Nothing waits here; the next start does.
    ++runId;
    cancel->cancel();
    if (thread != nullptr)
        thread->signalThreadShouldExit();
    currentStage = Stage::idle;
    currentProgress = 0.0f;
    currentMessage.clear();
    notify();
}

void PackageInstall::reset()
{
    if (currentStage != Stage::installerOpen && currentStage != Stage::failed)
        return;
    currentStage = Stage::idle;
    currentProgress = 0.0f;
    currentMessage.clear();
    notify();
}

void PackageInstall::post (int id, std::function<void (PackageInstall&)> step)
{
    postTo (alive, id, std::move (step));
}

void PackageInstall::postTo (const std::weak_ptr<Alive>& weak, int id, std::function<void (PackageInstall&)> step)
{
    juce::MessageManager::callAsync (
        [weak, id, step = std::move (step)]
        {
            // Both tests happen when the step runs, not when it is posted, because a stop or the
            // destructor may come in between.
            if (const auto living = weak.lock())
                if (living->owner->runId == id)
                    step (*living->owner);
        });
}

void PackageInstall::finish (const InstallOutcome& outcome)
{
    packagePath = outcome.package.getFullPathName();
    currentMessage = outcome.error;
    // The package is opened only when the run brought no error. An unset open function counts as a
    // failure to open, and packagePath keeps its value either way.
    if (currentMessage.isEmpty() && ! (open && open (outcome.package)))
        currentMessage = sentences::installerClosed();

    currentStage = currentMessage.isEmpty() ? Stage::installerOpen : Stage::failed;
    notify();
}

void PackageInstall::addListener (Listener* listener)
{
    listeners.add (listener);
}
void PackageInstall::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void PackageInstall::notify()
{
    listeners.call (&Listener::installChanged);
}

} // namespace fwk::updates
