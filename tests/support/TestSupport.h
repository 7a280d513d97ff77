#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace vlm::test
{

/** How long a test waits for something that must happen (a window placed or focused, a menu
    open, a click's effect) before calling it a failure: long enough for a machine loaded many
    times over under a sanitizer, and spent only when the thing never happens. */
inline constexpr int kPatienceMs = 30000;

/** Dispatches messages on the calling (message) thread until `done` is true or the time is up.
    Returns whether `done` became true. */
bool runUntil (const std::function<bool()>& done, int timeoutMs = 5000);

/** Dispatches messages for a while, and on until every message posted before the call has run. */
void pump (int milliseconds);

/** A fresh temporary folder, deleted with the object. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    const juce::File& path() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relative) const { return folder.getChildFile (relative); }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};

/** Moves every per-user path of the product into a temporary folder for the object's life. */
class ScopedUserFolders
{
public:
    ScopedUserFolders();
    ~ScopedUserFolders();

    const juce::File& root() const noexcept { return temp.path(); }

private:
    TempFolder temp;
};

/** Where the test sources (and fixtures) are. */
juce::File testDataFolder();

} // namespace vlm::test
