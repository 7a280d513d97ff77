#pragma once

#include <juce_core/juce_core.h>

#include <ctime>
#include <string>

/** The diagnostic log: one file per user, shared by every copy in every process. Any thread but
    the audio thread may write; nothing here throws or reports failure.

    Inside a process one mutex orders writers and readers; across processes an advisory lock on
    the log folder does, as far as it can be taken. Rotation and append both happen under the two
    locks, so two processes never rotate the same generation twice. */
namespace vlm::log
{

/** A log file larger than this is moved to its older name before the next line is appended. */
constexpr juce::int64 kRotationBytes = 262144;

/** The folder lock is tried this many times more after the first attempt, 5 ms apart. */
constexpr int kLockRetries = 40;
constexpr int kLockRetryMs = 5;

/** The log file (follows the process-wide path override). */
juce::File file();

/** Appends one timestamped line; line breaks in the message become spaces. Any thread but the
    audio thread; allocates and locks; may wait up to about 200 ms for another process. */
void write (const juce::String& message);

/** The newest part of the log, at most about n bytes, starting at a line start. Any thread but
    the audio thread. */
juce::String recent (int n);

/** The operating system and the host application in one line. */
juce::String where();
juce::String where (const juce::File& host);

//==============================================================================
// Helpers of the functions above, public for tests and tools.

/** One line as it is written: local time "YYYY-MM-DD HH:MM:SS", two spaces, the message with each
    carriage return and line feed turned into one space, then a line feed (UTF-8). */
std::string formatLine (const juce::String& message, std::time_t when);

/** The older generation beside `logFile`: the same name without extension, then ".1.log". */
juce::File older (const juce::File& logFile);

/** The last bytes of one file as text: at most maxBytes, cut to start after the first line feed
    when the cut falls inside the file; empty when maxBytes <= 0 or the file cannot be read. */
juce::String tail (const juce::File& file, int maxBytes);

/** An advisory exclusive lock (flock) on a folder, held for the object's life. Taking it makes
    one attempt plus up to kLockRetries more, kLockRetryMs apart, while the lock is busy or the
    call is interrupted; any other failure gives up at once. Without the lock the caller goes on
    regardless. */
class FolderLock
{
public:
    explicit FolderLock (const juce::File& folder);
    ~FolderLock();

    bool isLocked() const noexcept { return fd >= 0; }

    /** True when the attempts ran out because another holder kept the lock (as opposed to a
        folder that cannot be opened or locked at all). */
    bool gaveUpWhileBusy() const noexcept { return busy; }

private:
    int fd = -1;
    bool busy = false;

    JUCE_DECLARE_NON_COPYABLE (FolderLock)
};

} // namespace vlm::log
