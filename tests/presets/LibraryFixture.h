/*
 * Gives library tests a temporary user folder and the texts and files to fill it with. A test
 * builds a preset or automation text, writes it to disk, makes or refreshes a Library and looks
 * entries up by id.
 */
#pragma once

#include "presets/AutomationFiles.h"
#include "presets/Library.h"
#include "presets/PresetFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vlm::test
{

/** A library in a temporary documents folder, with helpers that write files into it. */
class LibraryFixture : public ::testing::Test
{
protected:
    ScopedUserFolders folders;

    juce::File root() const { return presets::libraryRoot(); }
    juce::File presetsFolder() const { return root().getChildFile ("Presets"); }
    juce::File automationsFolder() const { return root().getChildFile ("Automations"); }

    static juce::String presetText (const juce::String& name, const juce::String& content = "Velmora")
    {
        fwk::params::preset::Meta meta;
        meta.name = name;
        meta.author = "Me";
        return fwk::params::preset::wrap (juce::ValueTree (content), meta, "Velmora", 3);
    }

    static juce::String automationText (const juce::String& name, int points = 2)
    {
        presets::Automation a;
        a.mode = 2;
        a.duration = 4.0f;
        a.signature = 2;
        // Points are spread evenly from 0 to 1, so three stand at 0, 0.5 and 1. A single point is
        // put at 0, which avoids dividing by zero.
        for (int i = 0; i < points; ++i)
            a.clip.add ({ points > 1 ? (float) i / (float) (points - 1) : 0.0f, 64.0f });
        fwk::params::preset::Meta meta;
        meta.name = name;
        return fwk::params::preset::wrap (presets::automationTree (a), meta, "Velmora", 3);
    }

    // Returns the file so that a call can be passed straight to install.
    static juce::File write (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    static std::vector<juce::String> idsOf (const presets::Library& library)
    {
        std::vector<juce::String> ids;
        for (const auto& e : library.entries)
            ids.push_back (e.id);
        return ids;
    }

    // The pointer leads into library.entries, so it must not be used after the library changes or
    // refreshes. A missing id gives null.
    static const presets::Library::Entry* entryOf (const presets::Library& library, const juce::String& id)
    {
        for (const auto& e : library.entries)
            if (e.id == id)
                return &e;
        return nullptr;
    }
};

} // namespace vlm::test
