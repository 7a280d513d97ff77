#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** The settings menu's labels and the settings block of a bug report or feature request, as
    pure functions over plain values, so the texts can be checked without a window. */
namespace vlm::settings
{

/** The labels of Key Released (0..2) and Key Pressed Again (0..2), in value order. */
const juce::StringArray& keyReleasedLabels();
const juce::StringArray& keyPressedAgainLabels();

/** The Window Size rows: one percentage every 25 from the least zoom to the greatest, inclusive. */
std::vector<int> zoomPercents (float least, float greatest);

/** What a report says about the copy and the user's settings. */
struct ReportFacts
{
    int slots = 0;
    int slotsOn = 0;
    double sampleRate = 0.0;
    int blockSize = 0;
    int output = 0;          // 0 PORT, 1 STRIP, 2 BOTH
    juce::String outputPort; // empty: the shared Velmora port
    int thru = 0;            // 0 ALL BUT TRIGGERS, 1 ALL, 2 NONE
    juce::String consoleChip;
    juce::String outputStatus;
    int keyReleased = 0;
    int keyPressedAgain = 0;
    int middleCOctave = 4;
    bool selectOnTrigger = false;
    std::optional<float> zoom; // only when the view has a window to size
};

/** "Velmora " + version + " · " + where the plug-in runs. */
juce::String reportVersions (const juce::String& version, const juce::String& where);

/** Four lines (five with a zoom) joined by line feeds. */
juce::String reportSettings (const ReportFacts& facts);

/** An address without its scheme ("https://a.b/c" gives "a.b/c"). */
juce::String withoutScheme (const juce::String& address);

/** The log line of a guide that did not open from the bundle. */
juce::String guideLogLine (bool pdfExisted, bool browserOpened, const juce::String& address);

} // namespace vlm::settings
