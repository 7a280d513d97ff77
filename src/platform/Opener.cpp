/*
 * Passes files and addresses to the desktop through JUCE, or records them in memory, depending on
 * which opener is in force. SystemOpener checks its input before starting anything, while
 * MemoryOpener records each request even when it answers false.
 */
#include "platform/Opener.h"

#include <atomic>

namespace vlm::platform
{

bool SystemOpener::openFile (const juce::File& file)
{
    return file.exists() && file.startAsProcess();
}

bool SystemOpener::openAddress (const juce::String& address)
{
    const juce::URL url (address);
    return url.isWellFormed() && url.launchInDefaultBrowser();
}

bool SystemOpener::reveal (const juce::File& file)
{
    if (! file.exists())
        return false;
    // revealToUser returns nothing, so true means only that the file existed at the check above.
    file.revealToUser();
    return true;
}

bool MemoryOpener::openFile (const juce::File& file)
{
    const std::lock_guard<std::mutex> guard (lock);
    openedFiles.push_back (file);
    return accepts;
}

bool MemoryOpener::openAddress (const juce::String& address)
{
    const std::lock_guard<std::mutex> guard (lock);
    openedAddresses.push_back (address);
    return accepts;
}

bool MemoryOpener::reveal (const juce::File& file)
{
    const std::lock_guard<std::mutex> guard (lock);
    revealedFiles.push_back (file);
    return accepts;
}

std::vector<juce::File> MemoryOpener::revealed() const
{
    // The returned copy is made before the guard lets go, so the caller can walk it while other
    // threads record.
    const std::lock_guard<std::mutex> guard (lock);
    return revealedFiles;
}

std::vector<juce::File> MemoryOpener::files() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return openedFiles;
}

std::vector<juce::String> MemoryOpener::addresses() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return openedAddresses;
}

namespace
{
std::atomic<Opener*> current { nullptr };
}

Opener& opener()
{
    static SystemOpener system;
    // Pairs with the release store in setOpener: a thread that sees the new pointer also sees the
    // object's state from before it was set.
    auto* set = current.load (std::memory_order_acquire);
    return set != nullptr ? *set : system;
}

void setOpener (Opener* replacement)
{
    current.store (replacement, std::memory_order_release);
}

} // namespace vlm::platform
