#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

namespace vlm::platform
{

/** The system's opener: hands a file to its default application (an installer package to the
    system installer) or an address to the default browser, or shows a file in the file manager. It only reports whether the system
    accepted the request. Message thread. */
class Opener
{
public:
    virtual ~Opener() = default;

    virtual bool openFile (const juce::File& file) = 0;
    virtual bool openAddress (const juce::String& address) = 0;
    /** Shows the file or folder in the system's file manager; false when it is missing or the
        system refused. */
    virtual bool reveal (const juce::File& file) = 0;
};

/** The machine's opener (on Linux through xdg-open, as the framework starts files and addresses). */
class SystemOpener : public Opener
{
public:
    bool openFile (const juce::File& file) override;
    bool openAddress (const juce::String& address) override;
    bool reveal (const juce::File& file) override;
};

/** An opener that tests drive: it records every request and answers with `accepts`. */
class MemoryOpener : public Opener
{
public:
    bool accepts = true;

    bool openFile (const juce::File& file) override;
    bool openAddress (const juce::String& address) override;
    bool reveal (const juce::File& file) override;

    std::vector<juce::File> files() const;
    std::vector<juce::String> addresses() const;
    std::vector<juce::File> revealed() const;

private:
    mutable std::mutex lock;
    std::vector<juce::File> openedFiles;
    std::vector<juce::String> openedAddresses;
    std::vector<juce::File> revealedFiles;
};

/** The opener in force (the system one unless a test set another). Any thread. */
Opener& opener();

/** Replaces the opener for the whole process; nullptr restores the system one. The caller keeps
    the object alive while it is set. */
void setOpener (Opener* replacement);

} // namespace vlm::platform
