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
    juce::File pluginBundle;      // the plug-in's own bundle (its resources lie inside)
};

/** The bundle that holds a plug-in binary: the nearest folder above it named like a plug-in or
    application bundle (".vst3", ".lv2", ".component", ".bundle", ".app"), the binary itself when
    it is such a folder, else the folder the binary lies in. Pure. */
juce::File bundleContaining (const juce::File& binary);

/** The paths in force now. Any thread but the audio thread; takes a short lock and copies. */
Paths paths();

/** The machine's own paths, ignoring any override. */
Paths systemPaths();

/** The same layout as systemPaths() but under `root` (for tests and tools). */
Paths pathsUnder (const juce::File& root);

/** Redirects every path for the whole process; an empty root restores the machine's own paths. */
void overrideRoot (const juce::File& root);

} // namespace vlm::platform
