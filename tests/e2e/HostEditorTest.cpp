#include "HostRun.h"
#include "support/TestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
using vlm::test::e2e::Run;

/** velmora-host under a virtual display with a window manager (the editor needs a window). */
Run runHostWithDisplay (const juce::StringArray& args, const juce::File& home)
{
    return vlm::test::e2e::runHost (args, home, VELMORA_WITH_DISPLAY);
}

/** How many distinct colours a picture holds (a blank window has one). */
size_t coloursIn (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return colours.size();
}
} // namespace

TEST (HostEditor, OpensTheEditorOfBothFormatsPlaysATriggerNoteAndClosesIt)
{
    for (const auto& plugin : vlm::test::e2e::plugins())
    {
        SCOPED_TRACE (plugin.toStdString());
        const vlm::test::TempFolder home;
        const auto shot = home / "editor.png";
        const auto run = runHostWithDisplay (
            { plugin, "--set", "output=1", "--editor", "--screenshot", shot.getFullPathName(), "--note", "36,0,0.5" },
            home.path());
        ASSERT_EQ (run.exitCode, 0) << run.output;

        EXPECT_TRUE (run.output.contains ("editor: ")) << run.output;
        EXPECT_TRUE (run.output.contains ("editor closed")) << run.output;
        // Slot 1 starts on note 36 (C1) and ramps its CC down the strip while the editor is open.
        EXPECT_FALSE (run.output.contains ("sent down the strip: 0 messages")) << run.output;
        EXPECT_TRUE (run.output.contains ("sent down the strip: ")) << run.output;

        const auto image = juce::ImageFileFormat::loadFrom (shot);
        ASSERT_TRUE (image.isValid()) << "no screenshot";
        EXPECT_GT (image.getWidth(), 100);
        EXPECT_GT (coloursIn (image), 10u) << "the screenshot shows a blank window";
    }
}

TEST (HostEditor, APictureWithNothingToPlayEndsTheRunOnceItIsTaken)
{
    // An editor with nothing to play stays open until its window is closed; a picture is an end
    // of its own, as the README's picture command relies on.
    const vlm::test::TempFolder home;
    const auto shot = home / "editor.png";
    const auto run = runHostWithDisplay (
        { vlm::test::e2e::plugins().front(), "--editor", "--screenshot", shot.getFullPathName() }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("editor closed")) << run.output;
    EXPECT_TRUE (juce::ImageFileFormat::loadFrom (shot).isValid()) << "no screenshot";
}

TEST (HostEditor, AScreenshotWithoutTheEditorIsRefused)
{
    const vlm::test::TempFolder home;
    const auto run = vlm::test::e2e::runHost (
        { vlm::test::e2e::plugins().front(), "--screenshot", (home / "x.png").getFullPathName() }, home.path());
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("--screenshot needs --editor")) << run.output;
}
