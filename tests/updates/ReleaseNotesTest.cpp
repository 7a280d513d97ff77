/*
 * Checks how release notes text becomes sections with headings and items, and how headings are
 * read as versions. Parsing works line by line: a heading line opens a section, item lines go to
 * the section opened last, and inline marks are removed from what is kept. headingVersion and
 * plainText are also checked alone, so a failure in the parser test can be traced to one of those
 * steps or to the line rules.
 */
#include "updates/ReleaseNotes.h"

#include <gtest/gtest.h>

using namespace fwk::updates;

TEST (ReleaseNotes, ReadsSectionsAndItemsOfTheSubset)
{
    // A section opens only on "## " at the very start of a line, so "### 2.0.9", "##2.0.8" and the
    // indented "## 2.0.7" are passed over and add no item. Items follow the same strictness with
    // "- ", and an item ahead of the first section is dropped because no section exists to hold
    // it.
    const juce::String text = juce::String::fromUTF8 ("- before any section\n"
                                                      "# Release notes\n"
                                                      "## 2.1.0, 3 March 2026\n"
                                                      "Some paragraph.\n"
                                                      "- Uses `MIDI Thru` now\n"
                                                      "- See [the guide](https://example.com/guide) for more   \n"
                                                      "* starred bullet\n"
                                                      "  - indented item\n"
                                                      "-no space\n"
                                                      "### 2.0.9\n"
                                                      "##2.0.8\n"
                                                      "  ## 2.0.7\n"
                                                      "## **2.1**, later\n"
                                                      "- *kept* asterisks and **bold**\n"
                                                      "## Empty section\n"
                                                      "## \n"
                                                      "- \n"
                                                      "## , no version\n"
                                                      "- **\n");
    const auto sections = parseReleaseNotes (text);
    ASSERT_EQ (sections.size(), 4u);
    EXPECT_EQ (sections[0].heading, "2.1.0");
    EXPECT_EQ (sections[0].items, juce::StringArray ({ "Uses MIDI Thru now", "See the guide for more" }));
    EXPECT_EQ (sections[1].heading, "2.1");
    EXPECT_EQ (sections[1].items, juce::StringArray ({ "*kept* asterisks and bold" }));
    EXPECT_EQ (sections[2].heading, "Empty section");
    EXPECT_TRUE (sections[2].items.isEmpty());
    // This section comes from "## , no version": the heading is cut at the comma, which leaves
    // nothing, yet the section still opens. Its "- **" line counts as an item first and loses its
    // marks afterwards, so an empty string stays in the list.
    EXPECT_EQ (sections[3].heading, ""); // "## " trimmed is no heading; "- " trimmed no item
    EXPECT_EQ (sections[3].items, juce::StringArray ({ "" }));

    EXPECT_EQ (detail::headingVersion (sections[1].heading), (Version { 2, 1, 0 }));
}

TEST (ReleaseNotes, LineEndsOfEveryKindGiveTheSameSections)
{
    const juce::String lf = "## 2.1.0, today\n- one\n- two\n## 2.0.0\n- three\n";
    for (const auto& other : { lf.replace ("\n", "\r\n"), lf.replace ("\n", "\r") })
    {
        const auto a = parseReleaseNotes (lf);
        const auto b = parseReleaseNotes (other);
        // Must stop the test on a mismatch, because the loop indexes b by the size of a.
        ASSERT_EQ (a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_EQ (a[i].heading, b[i].heading);
            EXPECT_EQ (a[i].items, b[i].items);
        }
    }
}

TEST (ReleaseNotes, HeadingVersions)
{
    struct Case
    {
        const char* heading;
        std::optional<Version> version;
    };
    // Missing parts count as zero, so "2.1" gives 2.1.0 and "2" gives 2.0.0. This is looser than
    // parseVersion, which refuses anything but three parts.
    const Case cases[] = {
        { "2.1.0", Version { 2, 1, 0 } }, { "2.1", Version { 2, 1, 0 } }, { "2", Version { 2, 0, 0 } },
        { "v2.1", std::nullopt },         { "2.1.0 beta", std::nullopt }, { "2..1", std::nullopt },
        { "2.1.0.1", std::nullopt },      { "", std::nullopt },           { "2.", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (detail::headingVersion (c.heading), c.version) << c.heading;
}

TEST (ReleaseNotes, PlainTextRemovesOnlyItsMarks)
{
    struct Case
    {
        const char* line;
        const char* plain;
    };
    // An opening bracket pairs with the first "](" after it, even past another bracket. In the
    // third case the text kept is "broken link then [real", so the inner bracket survives. Without
    // a closing parenthesis nothing is removed.
    const Case cases[] = {
        { "**bold** and `code`", "bold and code" },
        { "a [link](http://x) b [two](y) c", "a link b two c" },
        { "[broken link then [real](x) end", "broken link then [real end" },
        { "no close [a](b", "no close [a](b" },
        { "*single* _under_ #hash <b>html</b>", "*single* _under_ #hash <b>html</b>" },
        { "  spaced  ", "spaced" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (detail::plainText (c.line), c.plain) << c.line;
}
