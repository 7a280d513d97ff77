#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** The five per-user preferences, shared by every copy in the process and read without a lock
    from any thread (the audio thread and the port's send thread read sendsToDesk). */
namespace vlm::mac
{

enum class PencilMode : int32_t { freehand = 0, smooth = 1, linesOnGrid = 2, stepsOnGrid = 3 };

extern std::atomic<int32_t> middleCOctave;   // 3 or 4: the octave shown for note 60
extern std::atomic<PencilMode> pencilMode;
extern std::atomic<bool> sendsToDesk;
extern std::atomic<bool> everyValue;
extern std::atomic<bool> selectOnTrigger;
extern std::atomic<int32_t> revision;        // moves with middle C, pencil mode and sends-to-console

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
