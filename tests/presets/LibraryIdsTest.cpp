/*
 * Checks which strings count as library ids: an f: or u: prefix, then a plain relative path with
 * no empty or dot parts, within a length limit.
 */
#include "presets/LibraryIds.h"

#include <gtest/gtest.h>

TEST (LibraryIds, OnlyTheLibrarysOwnFormIsAnId)
{
    // The limit counts the prefix: u: and two characters fewer than the limit just fits, while u:
    // and the full limit is two over.
    const std::vector<std::pair<juce::String, bool>> cases {
        { "f:Init", true },
        { "u:Pad", true },
        { "u:Live/Pad", true },
        { "u:Live/Set 2/Pad", true },
        { "u:Live/../../X", false },
        { "u:../X", false },
        { "u:/etc/passwd", false },
        { "u:Live//Pad", false },
        { "u:./Pad", false },
        { "u:Live/.", false },
        { "u:", false },
        { "f:", false },
        { "", false },
        { "x:Pad", false },
        { "/tmp/Pad", false },
        { "u:" + juce::String::repeatedString ("a", vlm::presets::kMaxLibraryIdLength), false },
        { "u:" + juce::String::repeatedString ("a", vlm::presets::kMaxLibraryIdLength - 2), true },
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ (vlm::presets::isLibraryId (id), expected) << id;
}
