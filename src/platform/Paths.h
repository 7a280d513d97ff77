#pragma once

#include <juce_core/juce_core.h>

namespace vlm::platform
{

/** Where the product keeps its per-user files. On macOS these are the places a Mac user expects
    (~/Library/Application Support, ~/Library/Logs, ~/Documents); elsewhere the equivalents under
    JUCE's special locations. Tests move all of them into one temporary folder at once. */
struct Paths
{
    juce::File settingsFile;      // per-user settings ("settings.xml")
    juce::File logFile;           // the diagnostic log ("Velmora.log")
    juce::File documentsFolder;   // the user's documents; the preset library lives inside it
    juce::File cacheFolder;       // downloads and other caches
    juce::File applicationsFolder;// where an installed host application is looked for
    juce::File updateStoreFile;   // the update check's state ("updates.xml")
    juce::File bundleResources;   // the plug-in bundle's resources folder (release notes)
};

/** The resources folder of the bundle that holds `module` (the plug-in's binary): "Resources"
    beside the bundle's per-platform binary folder ("Contents/MacOS", "Contents/x86_64-linux"),
    else beside the binary itself (a flat LV2 bundle). Pure. */
juce::File bundleResourcesOf (const juce::File& module);

/** The paths in force now. Any thread but the audio thread; takes a short lock and copies. */
Paths paths();

/** The machine's own paths, ignoring any override. */
Paths systemPaths();

/** The same layout as systemPaths() but under `root` (for tests and tools). */
Paths pathsUnder (const juce::File& root);

/** Redirects every path for the whole process; an empty root restores the machine's own paths. */
void overrideRoot (const juce::File& root);

} // namespace vlm::platform
