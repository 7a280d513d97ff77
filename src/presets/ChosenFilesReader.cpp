#include "presets/ChosenFilesReader.h"

namespace vlm::presets
{

class ChosenFilesReader::Job : public juce::Thread
{
public:
    Job (juce::Array<juce::File> filesToRead, ReadOne readFile, std::weak_ptr<ChosenFilesReader*> reader, int number)
        : juce::Thread ("Import reading")
        , files (std::move (filesToRead))
        , readOne (std::move (readFile))
        , owner (std::move (reader))
        , jobNumber (number)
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
            [weak = owner, number = jobNumber, result = std::move (readings)]() mutable
            {
                if (const auto reader = weak.lock())
                    (*reader)->handBack (number, std::move (result));
            });
    }

private:
    const juce::Array<juce::File> files;
    const ReadOne readOne;
    const std::weak_ptr<ChosenFilesReader*> owner;
    const int jobNumber;
};

ChosenFilesReader::ChosenFilesReader (ReadOne read)
    : readOne (std::move (read))
    , self (std::make_shared<ChosenFilesReader*> (this))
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
    job = std::make_unique<Job> (files, readOne, self, ++jobsStarted);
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
    ++jobsStarted;
}

void ChosenFilesReader::handBack (int jobNumber, Readings readings)
{
    if (job == nullptr || jobNumber != jobsStarted)
        return;
    // The job posted its result as its last step, so its thread is ending or has ended.
    job.reset();
    auto whenDone = std::move (done);
    done = nullptr;
    if (whenDone)
        whenDone (std::move (readings));
}

} // namespace vlm::presets
