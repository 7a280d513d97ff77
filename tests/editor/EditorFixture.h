#pragma once

#include "model/VlmLog.h"
#include "platform/Displays.h"
#include "platform/WindowLayer.h"
#include "support/Copies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vlm::test
{

/** A display of the given user area, with a 25 px bar above it in its whole area. */
inline platform::DisplayArea screen (int userWidth, int userHeight, int x = 0)
{
    return { { x, 0, userWidth, userHeight + 25 }, { x, 25, userWidth, userHeight } };
}

/** How many times the newest part of the log says `text`. */
inline int linesSaying (const juce::String& text)
{
    const auto log = vlm::log::recent (1 << 20);
    int n = 0;
    for (auto at = log.indexOf (text); at >= 0; at = log.indexOf (at + 1, text))
        ++n;
    return n;
}

/** Writes a slot field (normalised) the way the editor's widgets do. */
inline void writeField (VlmProcessor& copy, int slot, Field field, float normalised)
{
    copy.writeQuietly (*copy.slotParameter (slot, field), normalised);
}

/** The copy's slot names and identity tokens in list order. */
inline std::vector<juce::String> slotNames (const VlmProcessor& copy)
{
    std::vector<juce::String> all;
    for (int i = 0; i < copy.getSlotCount(); ++i)
        all.push_back (copy.getSlotName (i));
    return all;
}
inline std::vector<uint32_t> slotTokens (const VlmProcessor& copy)
{
    std::vector<uint32_t> all;
    for (int i = 0; i < copy.getSlotCount(); ++i)
        all.push_back (copy.getSlotToken (i));
    return all;
}

/** Per-user folders in a temporary place, and displays and a window layer that the test sets. */
class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        screens.screens = { screen (2560, 1415) };
        platform::setDisplays (&screens);
        platform::setWindowLayer (&windows);
    }
    ~EditorTest() override
    {
        platform::setWindowLayer (nullptr);
        platform::setDisplays (nullptr);
    }

    ScopedUserFolders folders;
    platform::InMemoryDisplays screens;
    platform::InMemoryWindowLayer windows;
};

} // namespace vlm::test
