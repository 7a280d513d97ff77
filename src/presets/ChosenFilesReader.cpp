#include "presets/ChosenFilesReader.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace vlm::presets
{
namespace
{
std::atomic<int> running { 0 };

// A stopped reading is left to finish its file on its own, running this library's code: when the
// host unloads the plug-in (or the process ends) the library's statics go first, and this one
// holds the unloading until such a reading has ended. A reading is bounded by the largest file
// the readers take, so the limit is only a backstop.
struct AwaitReadingsAtUnload
{
    ~AwaitReadingsAtUnload() { ChosenFilesReader::awaitReadings (30000); }
} awaitReadingsAtUnload;
} // namespace

/** One reading: what its thread reads with, and the stop request. The thread holds it to its
    end, so a stopped reading needs nobody to wait for it. */
struct ChosenFilesReader::Job
{
    const juce::Array<juce::File> files;
    const ReadOne readOne;
    const std::weak_ptr<ChosenFilesReader*> owner;
    std::atomic<bool> stopped { false };

    void run()
    {
        Readings readings;
        readings.reserve ((size_t) files.size());
        for (const auto& file : files)
        {
            if (stopped.load())
                return;
            readings.push_back (readOne (file));
        }
        if (stopped.load())
            return;

        // The readings now belong to the message: this thread touches nothing after posting.
        juce::MessageManager::callAsync (
            [weak = owner, result = std::move (readings)]() mutable
            {
                if (const auto reader = weak.lock())
                    (*reader)->handBack (std::move (result));
            });
    }
};

ChosenFilesReader::ChosenFilesReader (ReadOne read)
    : readOne (std::move (read))
{
}

ChosenFilesReader::~ChosenFilesReader()
{
    stop();
}

int ChosenFilesReader::readingsRunning() noexcept
{
    return running.load();
}

bool ChosenFilesReader::awaitReadings (int timeoutMs) noexcept
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (running.load() > 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

bool ChosenFilesReader::start (const juce::Array<juce::File>& files, Done whenDone)
{
    if (busy())
        return false;
    current = std::make_shared<ChosenFilesReader*> (this);
    auto next = std::shared_ptr<Job> (new Job { files, readOne, current });

    ++running;
    // The thread is never joined: it ends by itself, holding its job to the end. (The framework's
    // self-deleting thread is not used: it can free its own lock while its starter still holds
    // it.)
    try
    {
        std::thread (
            [next]() mutable
            {
                juce::Thread::setCurrentThreadName ("Import reading");
                next->run();
                // Counted out only once everything the reading held is gone.
                next.reset();
                --running;
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        --running;
        current.reset();
        return false;
    }
    done = std::move (whenDone);
    job = std::move (next);
    return true;
}

void ChosenFilesReader::stop()
{
    if (job == nullptr)
        return;
    job->stopped = true;
    job.reset();
    done = nullptr;
    // A result this job already posted must not pass for the next one's.
    current.reset();
}

void ChosenFilesReader::handBack (Readings readings)
{
    // Only the reading under way can get here: a stopped one's way back was dropped.
    current.reset();
    job.reset();
    auto whenDone = std::move (done);
    done = nullptr;
    if (whenDone)
        whenDone (std::move (readings));
}

} // namespace vlm::presets
