#include "platform/FileDialogs.h"
#include "platform/Opener.h"

#include <gtest/gtest.h>

namespace vlm::platform
{

TEST (ScriptedFileDialogs, AnswersTheOldestDialogWithItsRequestRecorded)
{
    ScriptedFileDialogs dialogs;
    juce::Array<juce::File> opened;
    // A start value that no answer gives: a cancelled save delivers an empty file, so the two
    // cases stay distinguishable.
    juce::File saved { "/untouched" };
    OpenRequest open { "Open", juce::File ("/a"), "*.x;*.y", true };
    SaveRequest save { "Save", juce::File ("/b/c.x"), "*.x", true };
    dialogs.open (open, [&] (const juce::Array<juce::File>& files) { opened = files; });
    dialogs.save (save, [&] (const juce::File& file) { saved = file; });

    ASSERT_EQ (dialogs.asked().size(), 2u);
    EXPECT_FALSE (dialogs.asked()[0].save);
    EXPECT_EQ (dialogs.asked()[0].open.patterns, "*.x;*.y");
    EXPECT_TRUE (dialogs.asked()[1].save);
    EXPECT_EQ (dialogs.asked()[1].saveRequest.proposed, juce::File ("/b/c.x"));
    EXPECT_EQ (dialogs.waiting(), 2);

    EXPECT_TRUE (dialogs.answer ({ juce::File ("/one"), juce::File ("/two") }));
    EXPECT_EQ (opened.size(), 2);
    EXPECT_EQ (saved, juce::File ("/untouched")) << "only the oldest dialog answers";

    EXPECT_TRUE (dialogs.cancel());
    EXPECT_EQ (saved, juce::File()) << "a cancelled save answers with no file";
    EXPECT_FALSE (dialogs.cancel()) << "nothing waits any more";
}

TEST (ScriptedFileDialogs, AnswersAfterItsLauncherDroppedTheHandle)
{
    ScriptedFileDialogs dialogs;
    bool answered = false;
    {
        auto handle = dialogs.save ({ "Save", {}, "*.x", true }, [&] (const juce::File&) { answered = true; });
        // Dropping the handle must not withdraw the dialog; its callback stays in the queue until
        // answered.
        handle.reset();
    }
    EXPECT_TRUE (dialogs.answer ({ juce::File ("/z.x") }));
    EXPECT_TRUE (answered);
}

TEST (ScriptedFileDialogs, AnAnswerMayLaunchTheNextDialog)
{
    ScriptedFileDialogs dialogs;
    int answers = 0;
    dialogs.open ({},
                  [&] (const juce::Array<juce::File>&)
                  {
                      ++answers;
                      // This runs while cancel() is still at work, so the queue must cope with
                      // growing during a callback. Afterwards one dialog waits: the first has left
                      // and the second has joined.
                      dialogs.open ({}, [&] (const juce::Array<juce::File>&) { ++answers; });
                  });
    EXPECT_TRUE (dialogs.cancel());
    EXPECT_EQ (dialogs.waiting(), 1);
    EXPECT_TRUE (dialogs.cancel());
    EXPECT_EQ (answers, 2);
}

TEST (FileDialogsInForce, ATestReplacementIsUsedUntilRemoved)
{
    ScriptedFileDialogs dialogs;
    setFileDialogs (&dialogs);
    EXPECT_EQ (&fileDialogs(), &dialogs);
    // The replacement is held by address and must be removed before the local object goes away.
    // The check above is an EXPECT, so this line runs even if it fails.
    setFileDialogs (nullptr);
    EXPECT_NE (&fileDialogs(), &dialogs);
}

TEST (Reveal, TheMemoryOpenerRecordsAndAnswersAsTold)
{
    MemoryOpener opener;
    EXPECT_TRUE (opener.reveal (juce::File ("/some/folder")));
    opener.accepts = false;
    EXPECT_FALSE (opener.reveal (juce::File ("/other")));
    // A refused request is recorded as well, and reveals are kept apart from files().
    ASSERT_EQ (opener.revealed().size(), 2u);
    EXPECT_EQ (opener.revealed()[1], juce::File ("/other"));
    EXPECT_TRUE (opener.files().empty());
}

TEST (Reveal, TheSystemOpenerRefusesAMissingFile)
{
    SystemOpener opener;
    EXPECT_FALSE (opener.reveal (
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-folder-for-reveal-4711")));
}

} // namespace vlm::platform
