/*
 * Release notes are written to the file in the bundle resources folder, the card is opened through
 * Ui, and the view it built is compared with what the text should yield. The file outlives a
 * single test, so the tests that open the card put their own content in place first. The last test
 * skips the card and parses the notes kept in the source tree, so a release whose notes have too
 * little for the running version fails here.
 */
#include "update_ui/UpdateUi.h"

#include "platform/Paths.h"
#include "update_ui/UiRig.h"

#include <gtest/gtest.h>

using fwk::update_ui::Ui;

namespace
{
juce::File notesFile()
{
    return vlm::platform::paths().bundleResources.getChildFile ("release-notes.md");
}

void writeNotes (const juce::String& text)
{
    notesFile().getParentDirectory().createDirectory();
    // ASSERT_TRUE returns from this helper only: a failed write is recorded as a failure, but the
    // calling test goes on.
    ASSERT_TRUE (notesFile().replaceWithText (text));
}
} // namespace

TEST (WhatsNew, TheCardShowsTheSectionOfTheRunningVersion)
{
    vlm::test::UiRig rig;
    // The heading 2.1 matches the running 2.1.0, and its section ends at the next heading. The
    // later 2.1.0 section would match too, so this also shows that the first match wins.
    writeNotes ("# Velmora\n\n## 2.2, not yet\n- Later thing\n\n## 2.1, December 2026\n- **Bold** start\n"
                "- Second `item`\nplain text ignored\n\n## 2.1.0\n- A second 2.1 section is not read\n");
    Ui ui (rig.service);
    int closed = 0;
    // Another panel would add 100, so a total of 1 proves one close, of this card.
    ui.onPanelClosed = [&] (juce::Component& c) { closed += &c == &ui.whatsNewPanel ? 1 : 100; };

    ui.openWhatsNew();
    EXPECT_TRUE (ui.whatsNewPanel.isVisible());
    const auto& v = ui.whatsNewPanel.view;
    EXPECT_EQ (v.product, "Velmora");
    EXPECT_EQ (v.version, "2.1.0");
    EXPECT_EQ (v.notes, juce::StringArray ({ "Bold start", "Second item" }));
    EXPECT_EQ (ui.whatsNewPanel.notes.items, v.notes);
    EXPECT_EQ (v.link, "updates.example.com/velmora/whats-new");
    EXPECT_EQ (ui.whatsNewPanel.status(), juce::String::fromUTF8 ("VELMORA 2.1.0 \xc2\xb7 THE VERSION ON THIS DEVICE"));

    ui.whatsNewPanel.onClose();
    EXPECT_FALSE (ui.whatsNewPanel.isVisible());
    EXPECT_EQ (closed, 1);
}

TEST (WhatsNew, AMissingOrUnfittingFileOpensTheCardWithNoItems)
{
    vlm::test::UiRig rig;
    Ui ui (rig.service);
    const std::vector<std::pair<const char*, juce::String>> cases {
        { "missing", {} },
        { "no section for this version", "## 2.0\n- Old\n## 3\n- New\n" },
        { "not notes at all", juce::String::fromUTF8 ("\xff\xfe\x00garbage\n-- \n##\n") },
        { "empty", "" },
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        // The first case writes nothing, so a file left by another test has to go before the card
        // opens.
        notesFile().deleteFile();
        if (std::string (name) != "missing")
            writeNotes (text);
        ui.openWhatsNew();
        EXPECT_TRUE (ui.whatsNewPanel.isVisible());
        EXPECT_TRUE (ui.whatsNewPanel.view.notes.isEmpty());
        EXPECT_EQ (ui.whatsNewPanel.notes.getHeight(), 0);
        ui.whatsNewPanel.onClose();
    }
}

TEST (WhatsNew, TheBundledNotesHaveASectionForThisVersion)
{
    const auto bundled = vlm::test::testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
        "resources/release-notes.md");
    ASSERT_TRUE (bundled.existsAsFile()) << bundled.getFullPathName();
    auto product = vlm::updates::product();
    product.releaseNotes = bundled;
    const auto view = fwk::update_ui::whatsNewFor (product);
    EXPECT_GE (view.notes.size(), 3);
}
