/*
 * Answers questions about the host application, from the running process and bundle files or from
 * values filled in beforehand. The environment in force is one atomic pointer, with null standing
 * for the built-in system object.
 */
#include "platform/HostEnvironment.h"

#include "platform/Paths.h"

#include <atomic>

namespace vlm::platform
{

juce::File SystemHostEnvironment::hostExecutable() const
{
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath);
}

juce::String SystemHostEnvironment::bundleShortVersion (const juce::File& bundle) const
{
    return readShortVersion (bundle);
}

juce::File SystemHostEnvironment::installedHostBundle() const
{
    return paths().applicationsFolder.getChildFile ("MainStage.app");
}

juce::String SystemHostEnvironment::readShortVersion (const juce::File& bundle)
{
    const auto plist = bundle.getChildFile ("Contents/Info.plist");
    if (! plist.existsAsFile())
        return {};

    // Text that does not parse as XML, such as a binary plist, yields null and so an empty
    // version.
    const auto xml = juce::XmlDocument::parse (plist);
    if (xml == nullptr)
        return {};

    // A plist dictionary alternates <key> elements with their values.
    const auto* dict = xml->hasTagName ("plist") ? xml->getChildByName ("dict") : nullptr;
    if (dict == nullptr)
        return {};

    // Only direct children of the top dictionary are visited, so the same key inside a nested
    // dictionary is not found.
    for (const auto* child = dict->getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->hasTagName ("key") && child->getAllSubText() == "CFBundleShortVersionString")
        {
            // The element right after the key is its value: a string element holding 3.6 returns
            // "3.6", while any other element type ends the search with an empty result.
            const auto* value = child->getNextElement();
            return value != nullptr && value->hasTagName ("string") ? value->getAllSubText() : juce::String();
        }
    }
    return {};
}

juce::String FakeHostEnvironment::bundleShortVersion (const juce::File& bundle) const
{
    const auto found = versions.find (bundle.getFullPathName());
    return found != versions.end() ? found->second : juce::String();
}

namespace
{
std::atomic<const HostEnvironment*> current { nullptr };
}

const HostEnvironment& hostEnvironment()
{
    static const SystemHostEnvironment system;
    // The acquire load pairs with the release store in setHostEnvironment, so a thread that sees
    // the new pointer also sees the object as it was filled in beforehand.
    const auto* set = current.load (std::memory_order_acquire);
    return set != nullptr ? *set : system;
}

void setHostEnvironment (const HostEnvironment* environment)
{
    current.store (environment, std::memory_order_release);
}

} // namespace vlm::platform
