// Stored destinations against the listed ones: labels, menu order, resolution and keys.

#include "engine/Destinations.h"

#include <gtest/gtest.h>

using vlm::PortRef;

// The numbers go by rising unique id, not by list position: -5 gives "N (1)", and the two entries
// with id 30 tie, so the earlier one takes 2 and the later 3. A name that occurs once gets no
// number.
TEST (Destinations, SameNamedDestinationsAreNumberedByUniqueId)
{
    const std::vector<PortRef> refs { { "N", 30 }, { "N", -5 }, { "N", 30 }, { "Solo", 7 } };

    EXPECT_EQ (vlm::labelsFor (refs), (std::vector<juce::String> { "N (2)", "N (1)", "N (3)", "Solo" }));
    EXPECT_EQ (vlm::menuOrderOf (refs), (std::vector<int> { 1, 0, 2, 3 }));
}

TEST (Destinations, MenuOrderKeepsFirstAppearanceOfEachName)
{
    // B comes before A because it appears first in the list. Within B, id 2 goes ahead of id 3, so
    // index 2 leads.
    const std::vector<PortRef> refs { { "B", 3 }, { "A", 1 }, { "B", 2 } };
    EXPECT_EQ (vlm::menuOrderOf (refs), (std::vector<int> { 2, 0, 1 }));
}

TEST (Destinations, PickFollowsTheResolutionRule)
{
    const std::vector<PortRef> refs { { "Desk", 10 }, { "Twin", 0 }, { "Twin", 0 }, { "Renamed", 99 } };

    struct Case
    {
        PortRef ref;
        // Passed on as the third argument: whether the id still exists somewhere, even if the list
        // lacks it. It decides if a missing id may fall back to the name.
        bool live;
        int expected;
        const char* what;
    };

    const Case cases[] = {
        { { "", 10 }, false, -1, "an empty name is no destination" },
        { { "Old name", 99 }, true, 3, "the unique id wins whatever the name" },
        { { "Desk", 55 }, true, -1, "an id that exists but isn't listed" },
        { { "Desk", 55 }, false, 0, "a dead id falls back to the name" },
        { { "Desk", 0 }, false, 0, "no id: the only entry with the name" },
        { { "Twin", 0 }, false, -1, "two entries with the name" },
        { { "Nobody", 0 }, false, -1, "no entry with the name" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vlm::pickDestination (refs, c.ref, c.live), c.expected) << c.what;

    // An empty list gives -1 with and without an id.
    EXPECT_EQ (vlm::pickDestination ({}, { "Desk", 0 }, false), -1);
    EXPECT_EQ (vlm::pickDestination ({}, { "Desk", 4 }, false), -1);
}

TEST (Destinations, KeysAreFnv1aOfTheirTexts)
{
    EXPECT_EQ (vlm::nameKeyOf ({}), 0u);

    // FNV-1a 64 of the eight bytes "name:abc", worked by hand.
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : std::string ("name:abc"))
        h = (h ^ (uint8_t) c) * 0x100000001B3ull;

    // The id 5 leaves no trace in the name's key.
    EXPECT_EQ (vlm::nameKeyOf ({ "abc", 5 }), h);
    EXPECT_EQ (vlm::idKeyOf (-12), vlm::fnv1a64 ("id:-12"));
    EXPECT_NE (vlm::idKeyOf (12), vlm::idKeyOf (-12));
}
