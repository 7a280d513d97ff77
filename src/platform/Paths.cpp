#include "platform/Paths.h"

#include <mutex>

namespace vlm::platform
{
namespace
{
std::mutex overrideLock;
juce::File overriddenRoot;

Paths layoutUnder (const juce::File& appData, const juce::File& logs, const juce::File& documents,
                   const juce::File& caches, const juce::File& applications)
{
    Paths p;
    p.settingsFile = appData.getChildFile ("Ferrowick/Velmora/settings.xml");
    p.logFile = logs.getChildFile ("Velmora/Velmora.log");
    p.documentsFolder = documents;
    p.cacheFolder = caches.getChildFile ("Ferrowick/Velmora");
    p.applicationsFolder = applications;
    return p;
}
} // namespace

juce::File bundleContaining (const juce::File& binary)
{
    for (auto folder = binary; folder.getFullPathName().isNotEmpty(); folder = folder.getParentDirectory())
    {
        for (const auto* extension : { ".vst3", ".lv2", ".component", ".bundle", ".app" })
            if (folder.getFileName().endsWithIgnoreCase (extension))
                return folder;
        if (folder == folder.getParentDirectory())
            break;
    }
    return binary.isDirectory() ? binary : binary.getParentDirectory();
}

Paths systemPaths()
{
    using F = juce::File;
    const auto home = F::getSpecialLocation (F::userHomeDirectory);
   #if JUCE_MAC
    const auto library = F::getSpecialLocation (F::userApplicationDataDirectory);
    auto p = layoutUnder (library.getChildFile ("Application Support"), library.getChildFile ("Logs"),
                          F::getSpecialLocation (F::userDocumentsDirectory), library.getChildFile ("Caches"),
                          F ("/Applications"));
   #else
    const auto appData = F::getSpecialLocation (F::userApplicationDataDirectory);
    auto p = layoutUnder (appData, appData.getChildFile ("Ferrowick/Logs"),
                          F::getSpecialLocation (F::userDocumentsDirectory), home.getChildFile (".cache"),
                          F ("/Applications"));
   #endif
    // Inside a plug-in the framework names the loaded binary (on Linux the shared library deep in
    // the VST3 bundle, or beside it in the LV2 one).
    p.pluginBundle = bundleContaining (F::getSpecialLocation (F::currentApplicationFile));
    return p;
}

Paths pathsUnder (const juce::File& root)
{
    auto p =
        layoutUnder (root.getChildFile ("Application Support"), root.getChildFile ("Logs"),
                     root.getChildFile ("Documents"), root.getChildFile ("Caches"), root.getChildFile ("Applications"));
    p.pluginBundle = root.getChildFile ("Plug-Ins/Velmora.vst3");
    return p;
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
