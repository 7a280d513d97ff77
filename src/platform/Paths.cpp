#include "platform/Paths.h"

#include <mutex>

namespace vlm::platform
{
namespace
{
std::mutex overrideLock;
juce::File overriddenRoot;

Paths layoutUnder (const juce::File& appData, const juce::File& logs, const juce::File& documents,
                   const juce::File& caches, const juce::File& applications, const juce::File& desktop)
{
    Paths p;
    p.settingsFile = appData.getChildFile ("Ferrowick/Velmora/settings.xml");
    p.logFile = logs.getChildFile ("Velmora/Velmora.log");
    p.documentsFolder = documents;
    p.cacheFolder = caches.getChildFile ("Ferrowick/Velmora");
    p.applicationsFolder = applications;
    p.desktopFolder = desktop;
    return p;
}
} // namespace

Paths systemPaths()
{
    using F = juce::File;
    const auto home = F::getSpecialLocation (F::userHomeDirectory);
   #if JUCE_MAC
    const auto library = F::getSpecialLocation (F::userApplicationDataDirectory);
    return layoutUnder (library.getChildFile ("Application Support"), library.getChildFile ("Logs"),
                        F::getSpecialLocation (F::userDocumentsDirectory), library.getChildFile ("Caches"),
                        F ("/Applications"), F::getSpecialLocation (F::userDesktopDirectory));
   #else
    const auto appData = F::getSpecialLocation (F::userApplicationDataDirectory);
    return layoutUnder (appData, appData.getChildFile ("Ferrowick/Logs"),
                        F::getSpecialLocation (F::userDocumentsDirectory), home.getChildFile (".cache"),
                        F ("/Applications"), F::getSpecialLocation (F::userDesktopDirectory));
   #endif
}

Paths pathsUnder (const juce::File& root)
{
    return layoutUnder (root.getChildFile ("Application Support"), root.getChildFile ("Logs"),
                        root.getChildFile ("Documents"), root.getChildFile ("Caches"),
                        root.getChildFile ("Applications"), root.getChildFile ("Desktop"));
}

Paths paths()
{
    juce::File root;
    {
        const std::lock_guard<std::mutex> lock (overrideLock);
        root = overriddenRoot;
    }
    return root == juce::File() ? systemPaths() : pathsUnder (root);
}

void overrideRoot (const juce::File& root)
{
    const std::lock_guard<std::mutex> lock (overrideLock);
    overriddenRoot = root;
}

} // namespace vlm::platform
