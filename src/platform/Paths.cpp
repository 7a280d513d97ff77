/*
 * Works out where settings, logs, caches and bundle resources live, either in the machine's own
 * folders or all under one override root. paths() chooses on each call: it reads the shared
 * override and hands over to systemPaths() or pathsUnder(), which both go through layoutUnder() so
 * that the file names agree. Nothing here creates a folder or caches a result.
 */
#include "platform/Paths.h"

#include <mutex>

namespace vlm::platform
{
namespace
{
// Guards overriddenRoot, which any thread may read while overrideRoot() replaces it.
std::mutex overrideLock;
juce::File overriddenRoot;

// Leaves bundleResources empty, so each caller has to fill it in afterwards.
Paths layoutUnder (const juce::File& appData, const juce::File& logs, const juce::File& documents,
                   const juce::File& caches, const juce::File& applications)
{
    Paths p;
    p.settingsFile = appData.getChildFile ("Ferrowick/Velmora/settings.xml");
    p.logFile = logs.getChildFile ("Velmora/Velmora.log");
    p.documentsFolder = documents;
    p.cacheFolder = caches.getChildFile ("Ferrowick/Velmora");
    p.applicationsFolder = applications;
    p.updateStoreFile = appData.getChildFile ("Ferrowick/Velmora/updates.xml");
    return p;
}
} // namespace

juce::File bundleResourcesOf (const juce::File& module)
{
    const auto folder = module.getParentDirectory();
    if (folder.getParentDirectory().getFileName() == "Contents")
        return folder.getParentDirectory().getChildFile ("Resources");
    return folder.getChildFile ("Resources");
}

Paths systemPaths()
{
    using F = juce::File;
    const auto resources = bundleResourcesOf (F::getSpecialLocation (F::currentExecutableFile));
    const auto home = F::getSpecialLocation (F::userHomeDirectory);
   #if JUCE_MAC
    const auto library = F::getSpecialLocation (F::userApplicationDataDirectory);
    auto p = layoutUnder (library.getChildFile ("Application Support"), library.getChildFile ("Logs"),
                          F::getSpecialLocation (F::userDocumentsDirectory), library.getChildFile ("Caches"),
                          F ("/Applications"));
   #else
    const auto appData = F::getSpecialLocation (F::userApplicationDataDirectory);
    // The log ends up at Ferrowick/Logs/Velmora/Velmora.log under appData, since layoutUnder()
    // adds the last two parts.
    auto p = layoutUnder (appData, appData.getChildFile ("Ferrowick/Logs"),
                          F::getSpecialLocation (F::userDocumentsDirectory), home.getChildFile (".cache"),
                          F ("/Applications"));
   #endif
    p.bundleResources = resources;
    return p;
}

Paths pathsUnder (const juce::File& root)
{
    auto p = layoutUnder (root.getChildFile ("Application Support"), root.getChildFile ("Logs"),
                          root.getChildFile ("Documents"), root.getChildFile ("Caches"),
                          root.getChildFile ("Applications"));
    p.bundleResources = root.getChildFile ("Bundle/Contents/Resources");
    return p;
}

Paths paths()
{
    juce::File root;
    {
        // The lock covers only this copy; the layout is then built from the local root without
        // holding it.
        const std::lock_guard<std::mutex> lock (overrideLock);
        root = overriddenRoot;
    }
    return root == juce::File() ? systemPaths() : pathsUnder (root);
}

void overrideRoot (const juce::File& root)
{
    const std::lock_guard<std::mutex> lock (overrideLock);
    // Affects later calls of paths() only; a Paths already handed out keeps its old locations.
    overriddenRoot = root;
}

} // namespace vlm::platform
