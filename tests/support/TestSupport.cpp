#include "support/TestSupport.h"

#include "platform/Paths.h"

#include <memory>

namespace vlm::test
{

bool runUntil (const std::function<bool()>& done, int timeoutMs)
{
    auto* mm = juce::MessageManager::getInstance();
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;
        mm->runDispatchLoopUntil (2);
    }
    return true;
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);

    // One long message (a poll under a sanitizer on a busy machine) can use up the pause before
    // the rest of the queue is reached; one posted now runs only after everything posted before.
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    runUntil ([&reached] { return *reached; }, 60000);
}

TempFolder::TempFolder()
    // A fresh unique name: tests run in parallel processes, and a "first free name" search
    // lets two of them pick the same folder.
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("velmora-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

ScopedUserFolders::ScopedUserFolders() { vlm::platform::overrideRoot (temp.path()); }
ScopedUserFolders::~ScopedUserFolders() { vlm::platform::overrideRoot ({}); }

juce::File testDataFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("VELMORA_TEST_DATA", {}));
}

} // namespace vlm::test
