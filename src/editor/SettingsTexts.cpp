/*
 * Builds the settings menu's labels and the plain text of a report from values handed in.
 * reportSettings turns the numbers in ReportFacts into words by using them as positions in the
 * label lists, two of which come from the panel's texts, so menu and report share one wording. The
 * other functions stand alone: they list zoom percentages and word the version and guide lines.
 */
#include "editor/SettingsTexts.h"

#include "editor/PanelTexts.h"

#include <cmath>

namespace vlm::settings
{
namespace
{
const juce::String kDot = juce::String::fromUTF8 (" \xc2\xb7 ");
} // namespace

const juce::StringArray& keyReleasedLabels()
{
    // The order is the meaning of the stored value; reportSettings looks the label up by that
    // number.
    static const juce::StringArray labels { "Keeps Going", "Stops", "Stops and Resets" };
    return labels;
}

const juce::StringArray& keyPressedAgainLabels()
{
    static const juce::StringArray labels { "Restarts", "Keeps Going", "Stops" };
    return labels;
}

std::vector<int> zoomPercents (float least, float greatest)
{
    std::vector<int> percents;
    // Rounding rather than truncating keeps a float product just under a whole percent from losing
    // one.
    const auto last = (int) std::lround (greatest * 100.0f);
    // Steps count from the least zoom: 0.75 to 1.5 gives 75, 100, 125, 150, while 0.8 to 1.5 gives
    // 80, 105, 130 and doesn't reach the greatest. A least above the greatest gives an empty list.
    for (auto p = (int) std::lround (least * 100.0f); p <= last; p += 25)
        percents.push_back (p);
    return percents;
}

juce::String reportVersions (const juce::String& version, const juce::String& where)
{
    return "Velmora " + version + kDot + where;
}

juce::String reportSettings (const ReportFacts& f)
{
    const auto& outputs = vlm::panel::outputLabels();
    const auto& thrus = vlm::panel::thruLabels();

    juce::StringArray lines;
    lines.add ("Slots: " + juce::String (f.slots) + ", " + juce::String (f.slotsOn) + " on" + kDot +
               juce::String (f.sampleRate) + " Hz, blocks of up to " + juce::String (f.blockSize));
    // juce::StringArray returns an empty string for a position outside the list, so an unknown
    // output or thru value leaves a gap in the line.
    lines.add ("OUTPUT: " + outputs[f.output] + ", PORT to " +
               (f.outputPort.isNotEmpty() ? f.outputPort : juce::String ("the Velmora port")) + kDot +
               "MIDI THRU: " + thrus[f.thru]);
    lines.add ("Console: " + f.consoleChip + kDot + f.outputStatus);
    lines.add ("Key Released: " + keyReleasedLabels()[f.keyReleased] + kDot +
               "Key Pressed Again: " + keyPressedAgainLabels()[f.keyPressedAgain] + kDot + "Middle C: C" +
               juce::String (f.middleCOctave) + kDot + "Select on Trigger: " + (f.selectOnTrigger ? "On" : "Off"));
    // The line is left out entirely without a zoom; 1.25 is written as "125%".
    if (f.zoom.has_value())
        lines.add ("Window: " + juce::String ((int) std::lround (*f.zoom * 100.0f)) + "%");
    return lines.joinIntoString ("\n");
}

juce::String withoutScheme (const juce::String& address)
{
    // The check is needed because fromFirstOccurrenceOf returns an empty string when the separator
    // is not found, which would drop an address that has no scheme.
    return address.contains ("://") ? address.fromFirstOccurrenceOf ("://", false, false) : address;
}

juce::String guideLogLine (bool pdfExisted, bool browserOpened, const juce::String& address)
{
    // The address loses its scheme only when the browser opened; after a failure it is written in
    // full.
    return juce::String ("Help: ") + (pdfExisted ? "the guide's PDF didn't open" : "the plug-in has no guide PDF") +
           (browserOpened ? ", so it opened " + withoutScheme (address) : ", and " + address + " didn't open either");
}

} // namespace vlm::settings
