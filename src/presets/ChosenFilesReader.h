#pragma once

#include "presets/ImportReading.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vlm::presets
{

/** Reads the files an import chose on a thread of its own, one after another in their order, and
    hands the readings back through the message loop. A pack of a few hundred presets is tens of
    megabytes of XML whose parse takes seconds; the message thread is the host's UI thread too, so
    it only starts the reading and takes the result.

    One reading at a time: start refuses a second while the first has not been handed back.
    Stopping (or destroying the reader) returns at once: it never waits for the parse under way,
    which finishes on its own thread, starts no further file and hands nothing back; a result
    already on its way is dropped when it arrives. The reading thread owns everything it works
    on, so it may outlive the reader.

    Message thread only; `readOne` runs on the reading thread and must only read files and call
    stateless functions. */
class ChosenFilesReader
{
public:
    using Readings = std::vector<ImportReading>;
    using Done = std::function<void (Readings)>;
    using ReadOne = std::function<ImportReading (const juce::File&)>;

    explicit ChosenFilesReader (ReadOne readOne = readChosenFile);
    ~ChosenFilesReader();

    /** Starts reading `files`; `done` gets their readings, in the same order, from the message
        loop. False, and nothing starts, while a reading is under way. */
    bool start (const juce::Array<juce::File>& files, Done done);

    /** A reading was started and its result has not been handed back yet. */
    bool busy() const noexcept { return job != nullptr; }

    /** Ends the reading under way without handing anything back, without waiting: the reading
        thread looks for the request between files and ends by itself. */
    void stop();

    /** How many reading threads of any reader in the process have not ended yet, stopped ones
        included. Any thread. */
    static int readingsRunning() noexcept;

    /** Waits, at most `timeoutMs`, until no reading thread runs; true if none does. The library
        calls it as it is unloaded (a reading left to finish runs this library's code, which must
        not go away under it); a stopped reading ends with the file it is on. Any thread but a
        reading's own; it waits, so never from the message thread's everyday work. */
    static bool awaitReadings (int timeoutMs) noexcept;

    /** How a file is read; replaceable while no reading is under way. */
    ReadOne readOne;

private:
    struct Job;

    void handBack (Readings readings);

    /** What the reading under way shares with its thread; null when none is. */
    std::shared_ptr<Job> job;
    Done done;
    /** The reading under way's way back to the reader: made anew by each start and dropped by a
        stop or the reader's end, so a result arriving after either finds nothing to hand to. */
    std::shared_ptr<ChosenFilesReader*> current;

    JUCE_DECLARE_NON_COPYABLE (ChosenFilesReader)
};

} // namespace vlm::presets
