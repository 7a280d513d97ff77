#pragma once

#include "model/Preferences.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** The settings file behind the per-user preferences (model/Preferences.h): reading it once per
    process and writing each change back. */
namespace vlm::mac
{

/** Reads the settings file into the values, once per process; later calls return at once.
    Message thread. */
void load();

/** Reads `file` into the values now, without the once-flag (tests and tools). A missing,
    unreadable or foreign file leaves every value as it is. */
void loadFrom (const juce::File& file);

/** Setters: message thread; each rewrites the settings file when the value changes. A file that
    cannot be written leaves the new value in force for this process and writes one log line. */
void setMiddleCOctave (int octave);
void setPencilMode (PencilMode mode);
void setSendsToDesk (bool on);
void setEveryValue (bool on);
void setSelectOnTrigger (bool on);

/** Merges one attribute into the settings file (dropping the earlier version's console
    attributes) through a temporary file that is read back before it replaces the target; true
    when the file was replaced. Any thread but the audio thread; serialised within the process. */
bool writeSetting (const juce::File& file, const juce::String& name, int value);

/** The settings file in force (follows the process-wide path override). */
juce::File settingsFile();

} // namespace vlm::mac
