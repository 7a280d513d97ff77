#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace vlm::platform
{

/** What the product may learn about the application that hosts it: the host executable, the
    version of an application bundle, and where the usual host would be installed. */
class HostEnvironment
{
public:
    virtual ~HostEnvironment() = default;

    /** The executable of the process that loaded the plug-in. */
    virtual juce::File hostExecutable() const = 0;

    /** The "CFBundleShortVersionString" of an application bundle; empty when the bundle, the key
        or a text value is missing. */
    virtual juce::String bundleShortVersion (const juce::File& bundle) const = 0;

    /** The installed MainStage bundle, whether or not it exists. */
    virtual juce::File installedHostBundle() const = 0;
};

/** The real environment: the running process, bundles read from their Contents/Info.plist. */
class SystemHostEnvironment : public HostEnvironment
{
public:
    juce::File hostExecutable() const override;
    juce::String bundleShortVersion (const juce::File& bundle) const override;
    juce::File installedHostBundle() const override;

    /** Reads the short version from a bundle's Contents/Info.plist (XML form). */
    static juce::String readShortVersion (const juce::File& bundle);
};

/** An environment that tests fill in. */
class FakeHostEnvironment : public HostEnvironment
{
public:
    juce::File executable;
    juce::File installed;
    std::map<juce::String, juce::String> versions; // full bundle path -> version

    juce::File hostExecutable() const override { return executable; }
    juce::String bundleShortVersion (const juce::File& bundle) const override;
    juce::File installedHostBundle() const override { return installed; }
};

/** The environment in force (the system one unless a test set another). */
const HostEnvironment& hostEnvironment();

/** Replaces the environment for the whole process; nullptr restores the system one. The caller
    keeps ownership and keeps the object alive while it is set. */
void setHostEnvironment (const HostEnvironment* environment);

} // namespace vlm::platform
