#pragma once

#include <juce_core/juce_core.h>

/** The diagnostic log: one file per user, shared by every copy in every process. Any thread but
    the audio thread may write; nothing here throws or reports failure. */
namespace vlm::log
{

/** The log file (follows the process-wide path override). */
juce::File file();

/** Appends one timestamped line; line breaks in the message become spaces. */
void write (const juce::String& message);

/** The newest part of the log, at most about n bytes, starting at a line start. */
juce::String recent (int n);

/** The operating system and the host application in one line. */
juce::String where();
juce::String where (const juce::File& host);

} // namespace vlm::log
