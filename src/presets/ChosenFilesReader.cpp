#include "presets/ChosenFilesReader.h"

namespace vlm::presets
{

class ChosenFilesReader::Job : public juce::Thread
{
public:
    Job (juce::Array<juce::File> filesToRead, ReadOne readFile, std::weak_ptr<ChosenFilesReader*> reader)
        : juce::Thread ("Import reading")
        , files (std::move (filesToRead))
        , readOne (std::move (readFile))
        , owner (std::move (reader))
    {
    }

    ~Job() override { stopThread (-1); }

    void run() override
    {
        Readings readings;
        readings.reserve ((size_t) files.size());
        for (const auto& file : files)
        {
            if (threadShouldExit())
                return;
            readings.push_back (readOne (file));
        }
        if (threadShouldExit())
            return;

        // The readings now belong to the message: this thread touches nothing after posting.
        juce::MessageManager::callAsync (
            [weak = owner, result = std::move (readings)]() mutable
            {
                if (const auto reader = weak.lock())
                    (*reader)->handBack (std::move (result));
            });
    }

private:
    const juce::Array<juce::File> files;
    const ReadOne readOne;
    const std::weak_ptr<ChosenFilesReader*> owner;
};

ChosenFilesReader::ChosenFilesReader (ReadOne read)
    : readOne (std::move (read))
{
}

ChosenFilesReader::~ChosenFilesReader()
{
    stop();
}

bool ChosenFilesReader::start (const juce::Array<juce::File>& files, Done whenDone)
{
    if (busy())
        return false;
    done = std::move (whenDone);
    current = std::make_shared<ChosenFilesReader*> (this);
    job = std::make_unique<Job> (files, readOne, current);
    job->startThread();
    return true;
}

void ChosenFilesReader::stop()
{
    if (job == nullptr)
        return;
    job->signalThreadShouldExit();
    job.reset();
    done = nullptr;
    // A result this job already posted must not pass for the next one's.
    current.reset();
}

void ChosenFilesReader::handBack (Readings readings)
{
    // Only the reading under way can get here: a stopped one's way back was dropped.
    current.reset();
    // The job posted its result as its last step, so its thread is ending or has ended.
    job.reset();
    auto whenDone = std::move (done);
    done = nullptr;
    if (whenDone)
        whenDone (std::move (readings));
}

} // namespace vlm::presets
